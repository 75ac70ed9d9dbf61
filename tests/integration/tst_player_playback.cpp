// The player on real libmpv, headless, against the local provider's media: opening HLS, MPEG-TS
// and MP4 with their tracks, refusing what is not a network address, and the recovery, resume
// and progress rules on real streams.
#include <QSignalSpy>
#include <QTest>

#include <clocale>

#include "main.h"
#include "mpv_backend.h"
#include "provider_emulator.h"
#include "screens/player/player_screen.h"
#include "local_services.h"

using namespace orbit;

namespace {

// Builds the provider path with the account fixed as demo/demo123, the same credentials
// usePlaylist stores; for example ("live", "1.ts") gives "/live/demo/demo123/1.ts".
QString streamPath(const QString& kind, const QString& file) {
  return QStringLiteral("/%1/demo/demo123/%2").arg(kind, file);
}

}  // namespace

// One libmpv backend serves the whole run and is created once in initTestCase. The provider, the
// local services and the player state are rebuilt for each test function in init and dropped in
// cleanup.
class PlayerPlaybackTest : public QObject {
  Q_OBJECT

  std::unique_ptr<video::MpvBackend> m_backend;
  // A new emulator comes up for each test function, so a media-fault command sent by one test does
  // not carry into the next.
  std::unique_ptr<test::ProviderEmulator> m_provider;
  std::unique_ptr<test::LocalServices> m_services;
  // m_storage and m_iptv point into m_services. They dangle between cleanup and the next init,
  // which sets them again.
  StorageService* m_storage = nullptr;
  IptvService* m_iptv = nullptr;
  std::unique_ptr<PlayerScreenState> m_state;

  // Starts another emulator with the same media arguments plus any extra ones. It serves as the
  // per-test primary and as the backup in deadPrimaryRecoversThroughBackup.
  std::unique_ptr<test::ProviderEmulator> provider(QStringList extra = {}) {
    return std::make_unique<test::ProviderEmulator>(test::mediaProviderArguments(6) + extra);
  }

  // Makes an xtream playlist with a backup address current and waits for it. The player then knows
  // both hosts before start runs.
  void usePlaylist(const QString& server, const QString& backup) {
    IptvPlaylist playlist;
    playlist.id = QStringLiteral("pl_1");
    playlist.type = PlaylistType::xtream;
    playlist.serverUrl = server;
    playlist.backupUrl = backup;
    playlist.username = QStringLiteral("demo");
    playlist.password = QStringLiteral("demo123");
    QCoro::waitFor(m_iptv->setPlaylist(playlist));
  }

  // Replaces any earlier state, which destroys the old one. Title, address and media type are set
  // before start(). The player is headless, has no cloud service (nullptr) and uses default
  // timing. The returned reference stays valid until the next start or cleanup.
  PlayerScreenState& start(const QString& url, MediaType type) {
    m_state = std::make_unique<PlayerScreenState>(m_backend.get(), video::VideoOutput::Headless, *m_iptv,
                                                  *m_storage, nullptr, PlayerScreenState::Timing{});
    m_state->setProperty("title", QStringLiteral("Teste"));
    m_state->setProperty("streamUrl", url);
    m_state->setMediaTypeName(toName(type));
    m_state->start();
    return *m_state;
  }

  // Returns false while the player state has no controller yet or the controller is not
  // initialised. This lets QTRY poll it while a recovery is still building the next controller.
  bool playingAt(double seconds) const {
    VideoController* c = m_state->controller();
    return c && c->isInitialized() && c->isPlaying() && c->position() >= seconds;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(test::ensureTestMedia());
    std::setlocale(LC_NUMERIC, "C");  // libmpv's condition, as the plug-in sets it
    m_backend = std::make_unique<video::MpvBackend>();
    QString error;
    // The global options are applied once for the whole run; on failure, the error text the
    // backend filled in is printed.
    QVERIFY2(m_backend->setGlobalOptions(app::videoBackendOptions(), &error), qPrintable(error));
  }

  void init() {
    m_services = std::make_unique<test::LocalServices>();
    m_storage = &m_services->storage;
    m_iptv = &m_services->iptv;
    m_provider = provider();
    QVERIFY(m_provider->ok());
  }

  void cleanup() {
    // The player state holds references to m_iptv and m_storage taken in start, so it is destroyed
    // before the services that own them.
    m_state.reset();
    m_services.reset();
    m_provider.reset();
  }

  // Three containers, each expected to give the same geometry and track counts below.
  void opensAndReports_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("HLS") << streamPath(QStringLiteral("live"), QStringLiteral("1.m3u8"));
    QTest::newRow("MPEG-TS") << streamPath(QStringLiteral("live"), QStringLiteral("1.ts"));
    QTest::newRow("MP4 film") << streamPath(QStringLiteral("movie"), QStringLiteral("5.mp4"));
  }

  void opensAndReports() {
    QFETCH(QString, path);
    // The controller is built directly rather than through PlayerScreenState, so there is no
    // recovery path: each address has to open as given.
    VideoController controller(m_backend.get(), m_provider->base() + path, video::VideoOutput::Headless);
    // initialize yields an empty optional on success; otherwise it holds the error text, which the
    // next check prints.
    const std::optional<QString> error = QCoro::waitFor(controller.initialize());
    QVERIFY2(!error, qPrintable(error.value_or(QString())));
    controller.play();
    // A position beyond half a second shows that frames are being decoded, not just that the
    // address opened.
    QTRY_VERIFY_WITH_TIMEOUT(controller.position() > 0.5, 10000);
    // A live MPEG-TS over HTTP has an estimated length; on a busy machine the first estimate comes
    // from the first bytes only and grows as more arrive.
    QTRY_VERIFY_WITH_TIMEOUT(controller.value().duration > 3, 8000);
    const video::VideoPlayerState state = controller.value();
    QVERIFY(state.initialized && state.playing);
    // Together with the wait above, the reported length must lie between 3 and 9 seconds; the
    // value is printed if it does not.
    QVERIFY2(state.duration < 9, qPrintable(QString::number(state.duration)));
    // 640 by 360 gives 1.777…, which is the 16/9 the aspect check below expects within 0.01.
    QCOMPARE(state.width, 640);
    QCOMPARE(state.height, 360);
    QVERIFY(qAbs(state.aspectRatio - 16.0 / 9.0) < 0.01);
    QCOMPARE(controller.mediaInfo().audioTracks.size(), 1);
    QCOMPARE(controller.mediaInfo().subtitleTracks.size(), 0);

    // Seeking, volume and speed reach libmpv and come back as reported state.
    QCoro::waitFor(controller.seekTo(5));
    // The check allows the position to land up to half a second before the 5 s target.
    QTRY_VERIFY(controller.position() >= 4.5);
    controller.setVolume(0.25);
    // The volume comes back as reported state, so it is polled until it reads the 0.25 that was
    // set.
    QTRY_COMPARE(controller.volume(), 0.25);
    controller.pause();
    QTRY_VERIFY(!controller.isPlaying());
  }

  void refusesWhatIsNotANetworkAddress_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("local file") << "file:///etc/passwd";
    QTest::newRow("plain path") << "/etc/passwd";
    QTest::newRow("libmpv pseudo protocol") << "av://lavfi:testsrc";
    QTest::newRow("edit list") << "edl://http://127.0.0.1:9/a.ts";
    QTest::newRow("line break") << "http://127.0.0.1:9/a.ts\nfile:///etc/passwd";
  }

  void refusesWhatIsNotANetworkAddress() {
    QFETCH(QString, url);
    VideoController controller(m_backend.get(), url, video::VideoOutput::Headless);
    // No player exists after construction, and initialize must return an error for every row.
    QVERIFY(!controller.player());
    QVERIFY(QCoro::waitFor(controller.initialize()).has_value());
  }

  // Every .ts request on the provider answers 404. The player state must move to the same path
  // with .m3u8, so ".../live/demo/demo123/2.ts" becomes ".../2.m3u8" (chopped(3) drops ".ts").
  void missingTsRecoversThroughM3u8() {
    QVERIFY(m_provider->command("media-fault ts 404"));
    const QString ts = m_provider->base() + streamPath(QStringLiteral("live"), QStringLiteral("2.ts"));
    PlayerScreenState& state = start(ts, MediaType::live);
    // The 15 s allow for the failed first attempt and for opening the second address.
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(0.5), 15000);
    QCOMPARE(state.currentUrl(), ts.chopped(3) + QStringLiteral(".m3u8"));
    // The recovery must not leave the state showing an error.
    QVERIFY(!state.hasError());
  }

  // The primary answers its API but none of its streams: the backup's address plays.
  void deadPrimaryRecoversThroughBackup() {
    // The backup serves the same media from a second emulator, and the playlist below names it as
    // backupUrl.
    auto backup = provider();
    QVERIFY(backup->ok());
    usePlaylist(m_provider->base(), backup->base());
    // Both containers fail on the primary, so switching container alone cannot succeed there.
    QVERIFY(m_provider->command("media-fault ts 404") && m_provider->command("media-fault m3u8 404"));
    const QString url = m_provider->base() + streamPath(QStringLiteral("live"), QStringLiteral("3.ts"));
    PlayerScreenState& state = start(url, MediaType::live);
    // The spy is attached after start and must see exactly one notice by the time playback runs on
    // the backup.
    QSignalSpy notices(&state, &PlayerScreenState::noticeRequested);
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(0.5), 15000);
    // The address that plays has both the backup's host and the .m3u8 container.
    QCOMPARE(state.currentUrl(), backup->base() + streamPath(QStringLiteral("live"), QStringLiteral("3.m3u8")));
    QCOMPARE(notices.size(), 1);
  }

  // The connection drops a third of the way into the stream; playback carries on past that
  // point, by libmpv's own reconnect or by the container swap.
  void droppedConnectionRecovers() {
    const QString ts = m_provider->base() + streamPath(QStringLiteral("live"), QStringLiteral("4.ts"));
    QVERIFY(m_provider->command("media-fault ts cut"));
    PlayerScreenState& state = start(ts, MediaType::live);
    // Playing at 0.2 s shows that the stream had started before the cut.
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(0.2), 15000);
    // Either the same stream plays past 4 s, or the state has switched to .m3u8, where only 1 s is
    // required.
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(4) || (state.currentUrl().endsWith(".m3u8") && playingAt(1)), 25000);
    QVERIFY(!state.hasError());
  }

  // A film resumes at its stored position, then writes its progress at the next 10 s mark.
  void resumesAndWritesProgress() {
    // The history entry is keyed by the stream address (id and streamUrl are the same), stored at
    // 36 s of 90.
    const QString url = m_provider->base() + streamPath(QStringLiteral("movie"), QStringLiteral("long.mp4"));
    WatchHistoryItem entry;
    entry.id = entry.streamUrl = url;
    entry.positionSeconds = 36;
    entry.durationSeconds = 90;
    m_storage->saveWatchHistory(entry);
    PlayerScreenState& state = start(url, MediaType::movie);
    // The spy is attached after start, yet the resume notice is expected on it within 15 s.
    QSignalSpy notices(&state, &PlayerScreenState::noticeRequested);
    QTRY_VERIFY_WITH_TIMEOUT(notices.size() == 1, 15000);
    // The notice shows the stored 36 seconds formatted as 00:36.
    QCOMPARE(notices[0][0].toString(), QStringLiteral("Continuando de onde parou (00:36)"));
    // The check allows the position to sit one second below the stored 36.
    QTRY_VERIFY2(state.controller()->position() >= 35, qPrintable(QString::number(state.controller()->position())));
    // Progress is written at the next 10 s mark after resuming at 36, which is 40; the stored 90 s
    // length stays as it was.
    QTRY_VERIFY_WITH_TIMEOUT(m_storage->getWatchHistory().first().positionSeconds == 40, 15000);
    QCOMPARE(m_storage->getWatchHistory().first().durationSeconds, 90);
  }
};

// Runs without a GUI application object, which fits the headless video output.
QTEST_GUILESS_MAIN(PlayerPlaybackTest)
#include "tst_player_playback.moc"
