// Deployment settings: defaults, orbit.ini, then the environment.
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "services/app_settings.h"

using namespace orbit;
using Key = AppSettings::Key;

// Settings are layered: built-in defaults, then values from orbit.ini, then the given environment,
// with each layer overriding the one before.
class AppSettingsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void layering() {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("orbit.ini"));
    {
      QSettings file(ini, QSettings::IniFormat);
      file.setValue(QStringLiteral("tmdbApiKey"), QStringLiteral("from-file"));
      file.setValue(QStringLiteral("webPortalUrl"), QStringLiteral("https://portal.example"));
    }
    // The environment starts empty rather than from the process, so the real environment cannot
    // affect the result.
    QProcessEnvironment env;
    env.insert(QStringLiteral("ORBIT_TMDB_API_KEY"), QStringLiteral("from-env-0123456789"));
    env.insert(QStringLiteral("ORBIT_BACKEND_PROJECT_URL"), QStringLiteral("http://127.0.0.1:5"));

    const AppSettings settings(ini, env);
    // The TMDB key is set in both layers and the environment wins; the portal URL comes only from
    // the file, and the backend URL only from the environment.
    QCOMPARE(settings.tmdbApiKey(), QStringLiteral("from-env-0123456789"));
    QCOMPARE(settings.webPortalUrl(), QStringLiteral("https://portal.example"));
    QCOMPARE(settings.backendProjectUrl(), QStringLiteral("http://127.0.0.1:5"));
    QCOMPARE(settings.backendAnonKey(), QString());  // no key: the cloud link stays off
    // Neither layer sets the version or the PIN, so both come from the defaults.
    QCOMPARE(settings.appVersion(), QStringLiteral("1.0.0"));
    QCOMPARE(settings.defaultParentalPin().size(), 4);
    // Only the TMDB key counts as a secret here, because the anon key was never set.
    QCOMPARE(settings.secrets(), QStringList{"from-env-0123456789"});
  }

  // Each key has a camelCase name in the ini file and an upper-case ORBIT_ name in the
  // environment.
  void names_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("env");
    QTest::newRow("backend url") << int(Key::BackendProjectUrl) << "backendProjectUrl"
                                 << "ORBIT_BACKEND_PROJECT_URL";
    QTest::newRow("tmdb image") << int(Key::TmdbImageBaseUrl) << "tmdbImageBaseUrl"
                                << "ORBIT_TMDB_IMAGE_BASE_URL";
    QTest::newRow("pin") << int(Key::DefaultParentalPin) << "defaultParentalPin"
                         << "ORBIT_DEFAULT_PARENTAL_PIN";
  }

  void names() {
    QFETCH(int, key);
    QFETCH(QString, ini);
    QFETCH(QString, env);
    QCOMPARE(AppSettings::iniName(Key(key)), ini);
    QCOMPARE(AppSettings::environmentName(Key(key)), env);
  }
};

QTEST_GUILESS_MAIN(AppSettingsTest)
#include "tst_app_settings.moc"
