// What a build or a deployment chooses: backend project, TMDB, image proxy, stock photos, web
// portal, the default parental PIN and the program's version. Each has a default, which an
// orbit.ini in the per-user config folder and then an ORBIT_<KEY> environment variable override.
#pragma once

#include <QHash>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace orbit {

class AppSettings {
 public:
  enum class Key {
    BackendProjectUrl,
    BackendAnonKey,
    TmdbApiBaseUrl,
    TmdbImageBaseUrl,
    TmdbApiKey,
    ImageProxyBaseUrl,
    StockPhotoBaseUrl,
    WebPortalUrl,
    DefaultParentalPin,
    AppVersion,
  };

  // Reads iniPath (missing file: defaults) and the environment.
  AppSettings(const QString& iniPath, const QProcessEnvironment& environment);

  // The process-wide settings, from the config folder and the process environment.
  static const AppSettings& instance();

  // ORBIT_CONFIG_DIR, else <user config>/OrbitPlayer. Holds orbit.ini and the preferences.
  static QString configDirectory();
  static QString preferencesFilePath();

  // "backendProjectUrl" in orbit.ini, ORBIT_BACKEND_PROJECT_URL in the environment.
  static QString iniName(Key key);
  static QString environmentName(Key key);

  QString value(Key key) const;

  QString backendProjectUrl() const { return value(Key::BackendProjectUrl); }
  QString backendAnonKey() const { return value(Key::BackendAnonKey); }
  QString tmdbApiBaseUrl() const { return value(Key::TmdbApiBaseUrl); }
  QString tmdbImageBaseUrl() const { return value(Key::TmdbImageBaseUrl); }
  QString tmdbApiKey() const { return value(Key::TmdbApiKey); }
  QString imageProxyBaseUrl() const { return value(Key::ImageProxyBaseUrl); }
  QString stockPhotoBaseUrl() const { return value(Key::StockPhotoBaseUrl); }
  QString webPortalUrl() const { return value(Key::WebPortalUrl); }
  QString defaultParentalPin() const { return value(Key::DefaultParentalPin); }
  QString appVersion() const { return value(Key::AppVersion); }

  // Values that must never reach the log.
  QStringList secrets() const;

 private:
  QHash<Key, QString> m_values;
};

}  // namespace orbit
