/*
 * Resolves each deployment setting once, at construction, from three layers in rising priority:
 * the built-in default in the entry table, the same key in an INI file, then an ORBIT_ environment
 * variable. The table ties each enum key to its INI name and default, and the environment name is
 * derived from the INI name, so the two stay in step. instance() builds one process-wide copy on
 * first use from the config directory.
 */
#include "app_settings.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <array>

namespace orbit {
namespace {

// One row per key; kEntries must list rows in the enum's order, because entryFor indexes by the
// enum's numeric value.
struct Entry {
  AppSettings::Key key;
  const char* iniName;
  const char* defaultValue;
};

// An empty backend address or key leaves the cloud link off; an empty TMDB key makes every
// artwork lookup a miss.
constexpr std::array kEntries{
    Entry{AppSettings::Key::BackendProjectUrl, "backendProjectUrl", ""},
    Entry{AppSettings::Key::BackendAnonKey, "backendAnonKey", ""},
    Entry{AppSettings::Key::TmdbApiBaseUrl, "tmdbApiBaseUrl", "https://api.themoviedb.org"},
    Entry{AppSettings::Key::TmdbImageBaseUrl, "tmdbImageBaseUrl", "https://image.tmdb.org"},
    Entry{AppSettings::Key::TmdbApiKey, "tmdbApiKey", ""},
    Entry{AppSettings::Key::ImageProxyBaseUrl, "imageProxyBaseUrl", "https://images.weserv.nl/"},
    Entry{AppSettings::Key::StockPhotoBaseUrl, "stockPhotoBaseUrl", "https://images.unsplash.com"},
    Entry{AppSettings::Key::WebPortalUrl, "webPortalUrl", "https://portal.orbitplayer.app"},
    Entry{AppSettings::Key::DefaultParentalPin, "defaultParentalPin", "0000"},
    Entry{AppSettings::Key::AppVersion, "appVersion", "1.0.0"},
};

// Direct array index: Key::TmdbApiKey, value 4, reads kEntries[4].
const Entry& entryFor(AppSettings::Key key) { return kEntries[static_cast<std::size_t>(key)]; }

}  // namespace

AppSettings::AppSettings(const QString& iniPath, const QProcessEnvironment& environment) {
  QSettings ini(iniPath, QSettings::IniFormat);
  for (const Entry& entry : kEntries) {
    QString value = QString::fromUtf8(entry.defaultValue);
    const QString name = QString::fromLatin1(entry.iniName);
    // contains() means a key present but empty in the file still overrides a non-empty default.
    if (ini.contains(name)) value = ini.value(name).toString();
    const QString env = environmentName(entry.key);
    // Likewise a set but empty environment variable wins over both file and default.
    if (environment.contains(env)) value = environment.value(env);
    m_values.insert(entry.key, value);
  }
}

const AppSettings& AppSettings::instance() {
  // Function-local static: built on the first call only, after which the file and environment are
  // not read again.
  static const AppSettings settings(QDir(configDirectory()).filePath(QStringLiteral("orbit.ini")),
                                    QProcessEnvironment::systemEnvironment());
  return settings;
}

QString AppSettings::configDirectory() {
  const QString overridden = qEnvironmentVariable("ORBIT_CONFIG_DIR");
  // An empty ORBIT_CONFIG_DIR counts as unset.
  if (!overridden.isEmpty()) return overridden;
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("OrbitPlayer"));
}

QString AppSettings::preferencesFilePath() {
  return QDir(configDirectory()).filePath(QStringLiteral("preferences.ini"));
}

QString AppSettings::iniName(Key key) { return QString::fromLatin1(entryFor(key).iniName); }

QString AppSettings::environmentName(Key key) {
  // backendProjectUrl -> ORBIT_BACKEND_PROJECT_URL
  static const QRegularExpression wordStart(QStringLiteral("([a-z0-9])([A-Z])"));
  QString name = iniName(key);
  // An underscore goes at each lower-to-upper boundary before upper-casing: tmdbApiBaseUrl becomes
  // tmdb_Api_Base_Url, then ORBIT_TMDB_API_BASE_URL.
  name.replace(wordStart, QStringLiteral("\\1_\\2"));
  return QStringLiteral("ORBIT_") + name.toUpper();
}

QString AppSettings::value(Key key) const { return m_values.value(key); }

QStringList AppSettings::secrets() const {
  QStringList out;
  // Empty values are left out, so an unset key adds nothing to the list.
  for (const Key key : {Key::BackendAnonKey, Key::TmdbApiKey}) {
    if (!value(key).isEmpty()) out << value(key);
  }
  return out;
}

}  // namespace orbit
