// The bundle as the viewer starts it: host, engine, plug-ins and data/app.so.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Runs the built executable from the bundle folder as a separate process and judges it by its exit
// code and by the files it leaves behind.
class ProgramStartTest : public QObject {
  Q_OBJECT

  const QString m_bundle = QStringLiteral(ORBIT_BUNDLE_DIR);

  // Keeps the inherited environment but forces Qt's offscreen platform, so no display is needed.
  // It also points the configuration folder into the test's temporary directory, so a run never
  // touches real settings.
  QProcessEnvironment environment(const QString& configDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORBIT_CONFIG_DIR"), configDir);
    return env;
  }

 private Q_SLOTS:
  void startsAndDrawsTheStartPage() {
    QTemporaryDir dir;
    QProcess program;
    program.setProcessEnvironment(environment(dir.filePath(QStringLiteral("config"))));
    program.start(m_bundle + QStringLiteral("/orbit_iptv"),
                  {QStringLiteral("--screenshots"), dir.filePath(QStringLiteral("shots"))});
    // The 150 s cover the whole screenshot tour that --screenshots starts.
    QVERIFY(program.waitForFinished(150000));  // the whole screenshot tour runs
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());

    // The wide and narrow start pages are drawn at 1280x720 and 420x860; pixel (5, 5) sits in the
    // corner, on the background.
    const QImage wide(dir.filePath(QStringLiteral("shots/start_wide.png")));
    QCOMPARE(wide.size(), QSize(1280, 720));
    QCOMPARE(wide.pixelColor(5, 5), QColor(0x06, 0x0F, 0x0B));  // the application background
    const QImage narrow(dir.filePath(QStringLiteral("shots/start_narrow.png")));
    QCOMPARE(narrow.size(), QSize(420, 860));

    // The store was opened and the device identifier kept, in a file only its owner reads.
    const QString prefs = dir.filePath(QStringLiteral("config/preferences.ini"));
    // The device identifier is stored under zx_did and must begin with the fixed prefix checked
    // here.
    QVERIFY(QSettings(prefs, QSettings::IniFormat)
                .value(QStringLiteral("zx_did"))
                .toString()
                .startsWith(QLatin1String("00:1a:79:")));
    // Masking the permissions with the group and other read bits must leave nothing set.
    QCOMPARE(QFile::permissions(prefs) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
  }

  // The executable is copied and each .so is symlinked next to it, so its libraries still load
  // while the data folder is absent.
  void exitsWithOneWithoutTheApplication() {
    QTemporaryDir dir;
    // The program and its libraries, but no data folder.
    QVERIFY(QFile::copy(m_bundle + QStringLiteral("/orbit_iptv"), dir.filePath(QStringLiteral("orbit_iptv"))));
    const QStringList libraries = QDir(m_bundle).entryList({QStringLiteral("*.so")}, QDir::Files);
    for (const QString& library : libraries)
      QVERIFY(QFile::link(QDir(m_bundle).filePath(library), dir.filePath(library)));
    QProcess program;
    program.setProcessEnvironment(environment(dir.filePath(QStringLiteral("config"))));
    program.start(dir.filePath(QStringLiteral("orbit_iptv")));
    QVERIFY(program.waitForFinished(30000));
    // NormalExit tells a deliberate exit code apart from a crash, and the code must be exactly 1.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
  }
};

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "tst_program_start.moc"
