// A process killed while it writes the store leaves a file that still reads: the old content or
// the new, never a torn one.
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include "services/storage_service.h"
#include "wait.h"

using namespace orbit;

class StoreCrashTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void killedWriterLeavesAReadableFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    for (int attempt = 0; attempt < 6; ++attempt) {
      QProcess writer;
      writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      writer.start(QStringLiteral(STORE_WRITER), {path});
      QVERIFY(writer.waitForStarted());
      QVERIFY(writer.waitForReadyRead(15000));
      QTest::qWait(int(QRandomGenerator::global()->bounded(20, 250)));
      ::kill(pid_t(writer.processId()), SIGKILL);
      QVERIFY(writer.waitForFinished());

      QSettings raw(path, QSettings::IniFormat);
      QCOMPARE(raw.status(), QSettings::NoError);
      const Json playlists = parseJsonOrDiscarded(raw.value(QStringLiteral("zx_playlists")).toString());
      QVERIFY2(playlists.is_array() && playlists.size() >= 20, "playlists torn or missing");

      StorageService store(path, QStringLiteral("0000"));
      QCoro::waitFor(store.init());
      QVERIFY(store.getPlaylists().size() >= 20);
      QVERIFY(!store.getDeviceId().isEmpty());
    }
  }

  // A writer killed while creating the write lock leaves it empty; the next start must not wait
  // the half minute QSettings would give such a lock.
  void abandonedLockDoesNotStallWrites() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.ini"));
    QFile lock(path + QStringLiteral(".lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.close();
    StorageService store(path, QStringLiteral("0000"));
    QCoro::waitFor(store.init());
    QVERIFY(test::waitFor(store.savePlaylist(IptvPlaylist{}), 10000));
  }
};

QTEST_GUILESS_MAIN(StoreCrashTest)
#include "tst_store_crash.moc"
