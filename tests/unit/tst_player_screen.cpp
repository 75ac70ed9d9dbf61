// The player screen's rules over a scripted back end: the recovery chain, overlapping attempts,
// runtime container swaps, resume, progress, the display timer, keys and controls, numeric entry
// and the provider broadcast.
#include <QSignalSpy>
#include <QTest>

#include "models/channel_lookup.h"
#include "scripted_video.h"
#include "screens/player/player_screen.h"
#include "local_services.h"

using namespace orbit;
using test::ScriptedBackend;

namespace {

// The stream addresses below use the same u/p credentials as the playlist from usePlaylist, under
// /live/ and /movie/ paths.
const QString kServer = QStringLiteral("http://127.0.0.1:9");
const QString kBackup = QStringLiteral("http://127.0.0.1:8");
const QString kLiveTs = kServer + QStringLiteral("/live/u/p/7.ts");
const QString kFilm = kServer + QStringLiteral("/movie/u/p/5.mp4");

// All durations are short so the timed reconnects, the OSD hide, the keypad wait and the broadcast
// run in test time; the tests read retryStepMs, osdHideMs and broadcastMs from it.
constexpr PlayerScreenState::Timing kTiming{30, 60, 50, 80, 30, 30};

LiveChannelList channelsOf(const QList<std::pair<QString, QString>>& nameAndNumber) {
  LiveChannelList list;
  using C = CatalogueColumns<LiveChannel>;
  int n = 0;
  for (const auto& [name, number] : nameAndNumber) {
    const qsizetype row = list.addRow();
    list.setText(row, C::Id, QString::number(++n));
    list.setText(row, C::Name, name);
    list.setText(row, C::Url, QStringLiteral("http://h/%1.ts").arg(n));
    list.setText(row, C::Number, number);
  }
  return list;
}

}  // namespace

// Drives PlayerScreenState over a ScriptedBackend that records every opened address, its open time
// and every call made on its players; which addresses open is set per test through the backend's
// opening and held lists.
class PlayerScreenTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;
  StorageService* m_storage = nullptr;
  IptvService* m_iptv = nullptr;
  std::unique_ptr<ScriptedBackend> m_backend;
  std::unique_ptr<PlayerScreenState> m_state;

  // An xtream playlist on kServer with credentials u/p; an empty backup leaves the chain without
  // backup addresses.
  void usePlaylist(const QString& backup) {
    IptvPlaylist playlist;
    playlist.id = QStringLiteral("pl_1");
    playlist.type = PlaylistType::xtream;
    playlist.serverUrl = kServer;
    playlist.backupUrl = backup;
    playlist.username = QStringLiteral("u");
    playlist.password = QStringLiteral("p");
    QCoro::waitFor(m_iptv->setPlaylist(playlist));  // nothing listens there: the load fails
    QVERIFY(m_iptv->activePlaylist().has_value());
  }

  // Replacing m_state destroys any earlier screen first; the title, stream URL and media type are
  // set before start() so the first attempt sees them.
  PlayerScreenState& start(const QString& url, MediaType type = MediaType::live) {
    m_state = std::make_unique<PlayerScreenState>(m_backend.get(), video::VideoOutput::Headless,
                                                  *m_iptv, *m_storage, nullptr, kTiming);
    m_state->setProperty("title", QStringLiteral("Canal"));
    m_state->setProperty("streamUrl", url);
    m_state->setMediaTypeName(toName(type));
    m_state->start();
    return *m_state;
  }

  // True once the screen has a controller and that controller reports it is initialized.
  bool playing() const { return m_state->controller() && m_state->controller()->isInitialized(); }

  // The most recently created scripted player; the assert stops a test that reaches here before
  // any open was attempted.
  test::ScriptedPlayer& openPlayer() {
    auto* player = m_backend->last();
    Q_ASSERT(player);
    return *player;
  }

 private Q_SLOTS:
  // Fresh services and a fresh backend per test, so recorded opens, calls and history start empty.
  void init() {
    m_services = std::make_unique<test::LocalServices>();
    m_storage = &m_services->storage;
    m_iptv = &m_services->iptv;
    m_backend = std::make_unique<ScriptedBackend>();
  }

  // The screen goes first so it never outlives the IptvService and StorageService given to its
  // constructor.
  void cleanup() {
    m_state.reset();
    m_services.reset();
  }

  // --- Recovery chain ---------------------------------------------------------------------------

  void recoveryChain_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<QStringList>("round");  // what one pass of the chain tries

    // Only .ts and .m3u8 live addresses get a container swap; the backup rows repeat the same path
    // on kBackup.
    const QString m3u8 = kServer + QStringLiteral("/live/u/p/7.m3u8");
    const QString backupM3u8 = kBackup + QStringLiteral("/live/u/p/7.m3u8");
    const QString backupTs = kBackup + QStringLiteral("/live/u/p/7.ts");
    QTest::newRow(".ts, then .m3u8, then the backup's .m3u8 and .ts")
        << kLiveTs << kBackup << QStringList{kLiveTs, m3u8, backupM3u8, backupTs};
    QTest::newRow("no backup") << kLiveTs << QString() << QStringList{kLiveTs, m3u8};
    // kServer plus a trailing slash is the server itself once cleaned, so the round does not leave
    // the main server.
    QTest::newRow("backup equal to the server once cleaned")
        << kLiveTs << kServer + QStringLiteral("/") << QStringList{kLiveTs, m3u8};
    const QString plain = kServer + QStringLiteral("/play/7");
    // With no container in the path the swap is a scheme change to https, and the backup is not
    // tried even though one is set.
    QTest::newRow("http without a container tries https")
        << plain << kBackup << QStringList{plain, QStringLiteral("https://127.0.0.1:9/play/7")};
    const QString secure = QStringLiteral("https://cdn.test/play/7");
    QTest::newRow("https tries http") << secure << QString()
                                      << QStringList{secure, QStringLiteral("http://cdn.test/play/7")};
  }

  // Every pass fails: three timed reconnects, each from the first address and each longer, then
  // the error view.
  void recoveryChain() {
    // With nothing in m_backend->opening, every address in every round fails.
    QFETCH(QString, url);
    QFETCH(QString, backup);
    QFETCH(QStringList, round);
    usePlaylist(backup);
    PlayerScreenState& state = start(url);
    QSignalSpy notices(&state, &PlayerScreenState::noticeRequested);

    QStringList expected;
    // Four passes: the first attempt plus three timed reconnects, each repeating the whole round
    // from its first address.
    for (int pass = 0; pass < 4; ++pass) expected += round;
    QTRY_VERIFY_WITH_TIMEOUT(state.hasError(), 5000);
    QCOMPARE(m_backend->opened, expected);
    QCOMPARE(state.retryCount(), 3);
    QVERIFY(!state.isReconnecting());
    QCOMPARE(state.errorMessage(), QStringLiteral("Falha ao carregar o fluxo de vídeo:\nconnection refused"));
    // Only rows whose round reaches the backup raise a notice, one per pass, so 4; rows without
    // the backup raise none.
    QCOMPARE(notices.size(), round.contains(kBackup + QStringLiteral("/live/u/p/7.m3u8")) ? 4 : 0);
    // Reconnect n starts n steps after the failure that caused it.
    for (int pass = 1; pass < 4; ++pass) {
      // The first open of pass n sits at index n times the round size; the open just before it is
      // the last of the previous pass, and 2 ms are allowed for timer slack. With a round of 4 and
      // n = 2 this checks openedAtMs[8] - openedAtMs[7] >= 2 * retryStepMs - 2.
      const qsizetype first = pass * round.size();
      QVERIFY2(m_backend->openedAtMs[first] - m_backend->openedAtMs[first - 1] >= pass * kTiming.retryStepMs - 2,
               qPrintable(QString::number(pass)));
    }
  }

  // Reads the text and the fourth argument of the first notice, raised when the chain moves to the
  // backup.
  void backupNoticeText() {
    usePlaylist(kBackup);
    PlayerScreenState& state = start(kLiveTs);
    QSignalSpy notices(&state, &PlayerScreenState::noticeRequested);
    QTRY_VERIFY(!notices.isEmpty());
    QCOMPARE(notices[0][0].toString(), QStringLiteral("Servidor instável. Conectando via servidor reserva..."));
    QCOMPARE(notices[0][3].toInt(), 380);
  }

  // A count is recorded only while reconnecting and only when it differs from the last one seen,
  // so each timed reconnect appears once, in order.
  void loadingViewCountsReconnects() {
    usePlaylist(QString());
    PlayerScreenState& state = start(kLiveTs);
    QList<int> seen;
    connect(&state, &PlayerScreenState::changed, this, [&] {
      if (state.isReconnecting() && (seen.isEmpty() || seen.last() != state.retryCount()))
        seen << state.retryCount();
    });
    QTRY_VERIFY_WITH_TIMEOUT(state.hasError(), 5000);
    QCOMPARE(seen, (QList<int>{1, 2, 3}));
  }

  // The .ts address fails and the .m3u8 one opens, so the screen keeps the .m3u8 address, the
  // retry count stays at 0 and play is called.
  void openingResetsCounterAndKeepsWorkingAddress() {
    usePlaylist(QString());
    const QString m3u8 = kServer + QStringLiteral("/live/u/p/7.m3u8");
    m_backend->opening = {m3u8};
    PlayerScreenState& state = start(kLiveTs);
    QTRY_VERIFY(playing());
    QCOMPARE(m_backend->opened, (QStringList{kLiveTs, m3u8}));
    QCOMPARE(state.currentUrl(), m3u8);
    QCOMPARE(state.retryCount(), 0);
    QVERIFY(m_backend->calls.contains(QStringLiteral("play")));
  }

  // A live channel that opens joins the recent channels, also through its other container;
  // films do not.
  void liveChannelsJoinRecent() {
    // The channel is started through its .ts URL but opens only as .m3u8; it is still recorded by
    // its catalogue id "2".
    usePlaylist(QString());
    LiveChannelList channels = channelsOf({{"Um", "#1"}, {"Dois", "#2"}});
    m_iptv->applyCatalogue({{}, channels});
    const QString second = QStringLiteral("http://h/2.ts");
    m_backend->opening = {QStringLiteral("http://h/2.m3u8")};
    start(second);
    QTRY_VERIFY(playing());
    QCOMPARE(m_storage->getRecentLiveChannels(), QStringList{"2"});
    m_backend->opening = {kFilm};
    // A film that opens leaves the recent list as it was.
    start(kFilm, MediaType::movie);
    QTRY_VERIFY(playing());
    QCOMPARE(m_storage->getRecentLiveChannels(), QStringList{"2"});
  }

  // The error view's retry keeps the spent counter (no timed reconnects); the OSD's reconnect
  // button starts over.
  void retryKeepsCounterReconnectResetsIt() {
    // The first chain runs to the error view; the recorded opens are cleared so only what retry()
    // and reconnect() open is counted.
    usePlaylist(QString());
    PlayerScreenState& state = start(kLiveTs);
    QTRY_VERIFY_WITH_TIMEOUT(state.hasError(), 5000);
    m_backend->opened.clear();
    state.retry();
    // One round of two addresses, then back to the error view.
    QTRY_VERIFY(state.hasError() && m_backend->opened.size() == 2);
    // Four retry steps pass with no new open, showing retry() started no timed reconnects.
    QTest::qWait(4 * kTiming.retryStepMs);
    QCOMPARE(m_backend->opened.size(), 2);

    m_backend->opened.clear();
    state.reconnect();
    // Eight opens: the two-address round over four passes, so reconnect() gave a fresh budget of
    // three timed reconnects.
    QTRY_VERIFY_WITH_TIMEOUT(state.hasError() && m_backend->opened.size() == 8, 5000);
  }

  // A zap while an attempt is still opening: the old attempt neither replaces the new player
  // nor runs its recovery chain when it finally fails.
  void supersededAttemptStaysOut() {
    // The .ts attempt is held open without an outcome while the zap opens another address.
    usePlaylist(QString());
    m_backend->held = {kLiveTs};
    const QString other = QStringLiteral("http://h/other.m3u8");
    m_backend->opening = {other};
    PlayerScreenState& state = start(kLiveTs);
    QTRY_COMPARE(m_backend->opened, QStringList{kLiveTs});
    test::ScriptedPlayer* first = m_backend->last();
    state.initPlayer(other);
    QTRY_VERIFY(playing());
    VideoController* current = state.controller();
    // Finishes the stale attempt with a failure, if its player still exists, after the new player
    // has taken over.
    if (m_backend->alive.contains(first)) first->finishOpen(QStringLiteral("late failure"));
    // Longer than several retry steps, so a reconnect started by the stale failure would have
    // opened something by now.
    QTest::qWait(3 * kTiming.retryStepMs);
    QCOMPARE(state.controller(), current);
    QCOMPARE(m_backend->opened, (QStringList{kLiveTs, other}));
    QVERIFY(!state.hasError());
    QCOMPARE(state.retryCount(), 0);
  }

  // A timed reconnect pending when the viewer reconnects by hand does not fire over it.
  void manualReconnectCancelsPendingTimedOne() {
    // The first attempt fails and a timed reconnect is scheduled; only then is the address made
    // openable and the reconnect made by hand.
    usePlaylist(QString());
    PlayerScreenState& state = start(kLiveTs);
    QTRY_VERIFY(state.isReconnecting());
    m_backend->opening = {kLiveTs};
    state.reconnect();
    QTRY_VERIFY(playing());
    const qsizetype opens = m_backend->opened.size();
    // Four retry steps with no new open show the scheduled reconnect was dropped.
    QTest::qWait(4 * kTiming.retryStepMs);
    QCOMPARE(m_backend->opened.size(), opens);
    QVERIFY(playing());
  }

  // --- Runtime errors ---------------------------------------------------------------------------

  void runtimeErrorsAlternateContainers() {
    // Both containers open, so each runtime error should reopen the other one without reaching the
    // error view.
    const QString m3u8 = QStringLiteral("http://h/live/1.m3u8");
    const QString ts = QStringLiteral("http://h/live/1.ts");
    m_backend->opening = {m3u8, ts};
    PlayerScreenState& state = start(m3u8);
    QTRY_VERIFY(playing());
    // Each pass breaks the player opened last and waits until the other container is playing,
    // giving the order ts, m3u8, ts.
    for (const QString& next : {ts, m3u8, ts}) {
      test::ScriptedPlayer& player = openPlayer();
      player.value.errorDescription = QStringLiteral("stream broke");
      player.report();
      QTRY_VERIFY(playing() && state.currentUrl() == next);
    }
    QCOMPARE(m_backend->opened, (QStringList{m3u8, ts, m3u8, ts}));
    QVERIFY(!state.hasError());
  }

  // A live stream that ends lost its connection; a film that ends just stays on its last picture.
  void endOfStream_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("reopens");
    QTest::newRow("live") << int(MediaType::live) << true;
    QTest::newRow("film") << int(MediaType::movie) << false;
  }

  // Both containers of the same path can open, so any reopen after the end would succeed and show
  // up as a second entry in opened.
  void endOfStream() {
    QFETCH(int, type);
    QFETCH(bool, reopens);
    const QString url = QStringLiteral("http://h/movie/1.ts");
    m_backend->opening = {url, QStringLiteral("http://h/movie/1.m3u8")};
    PlayerScreenState& state = start(url, MediaType(type));
    QTRY_VERIFY(playing());
    openPlayer().value.ended = true;
    openPlayer().report();
    // Leaves time for a reopen to be attempted before counting opens.
    QTest::qWait(20);
    QCOMPARE(m_backend->opened.size(), reopens ? 2 : 1);
    QVERIFY(!state.hasError());
  }

  // A film with no playlist set: the runtime error is shown at once with the player's own
  // description, and nothing is reopened.
  void runtimeErrorOnOtherAddressShowsIt() {
    m_backend->opening = {kFilm};
    PlayerScreenState& state = start(kFilm, MediaType::movie);
    QTRY_VERIFY(playing());
    openPlayer().value.errorDescription = QStringLiteral("decoder failed");
    openPlayer().report();
    QVERIFY(state.hasError());
    QCOMPARE(state.errorMessage(), QStringLiteral("decoder failed"));
    QCOMPARE(m_backend->opened.size(), 1);
  }

  // --- Resume and progress ----------------------------------------------------------------------

  void resume_data() {
    // Only 40 of 600 and 3725 of 7200 resume; early, near-end and short-duration positions start
    // from the beginning.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("notice");  // empty: starts from the beginning
    QTest::newRow("40 of 600") << 40 << 600 << QStringLiteral("Continuando de onde parou (00:40)");
    QTest::newRow("15 of 600") << 15 << 600 << QString();
    QTest::newRow("580 of 600") << 580 << 600 << QString();
    QTest::newRow("40 of 60") << 40 << 60 << QString();
    // The notice counts minutes past the hour (3725 s = 62 min 5 s gives 62:05), unlike
    // formatDuration, which gives 1:02:05.
    QTest::newRow("minutes past the hour") << 3725 << 7200 << QStringLiteral("Continuando de onde parou (62:05)");
  }

  void resume() {
    QFETCH(int, position);
    QFETCH(int, duration);
    QFETCH(QString, notice);
    WatchHistoryItem entry;
    entry.id = entry.streamUrl = kFilm;
    entry.positionSeconds = position;
    entry.durationSeconds = duration;
    // The history entry is keyed by the film's URL, the same one the screen is started with.
    m_storage->saveWatchHistory(entry);
    m_backend->opening = {kFilm};
    PlayerScreenState& state = start(kFilm, MediaType::movie);
    QSignalSpy notices(&state, &PlayerScreenState::noticeRequested);
    QTRY_VERIFY(playing());
    QTest::qWait(20);
    // The seek call carries the saved position in whole seconds, "seek:40" for the first row.
    const bool seeks = m_backend->calls.contains(QStringLiteral("seek:%1").arg(position));
    QCOMPARE(seeks, !notice.isEmpty());
    QCOMPARE(notices.size(), notice.isEmpty() ? 0 : 1);
    if (!notice.isEmpty()) {
      QCOMPARE(notices[0][0].toString(), notice);
      // The second notice argument names the source as "history"; the fourth is also checked.
      QCOMPARE(notices[0][1].toString(), QStringLiteral("history"));
      QCOMPARE(notices[0][3].toInt(), 320);
    }

    // Once per screen: a reconnect does not seek again.
    m_backend->calls.clear();
    // The recorded calls were cleared, so any seek seen after this reconnect would be a second
    // resume.
    state.reconnect();
    QTRY_VERIFY(playing());
    QTest::qWait(20);
    QVERIFY(!m_backend->calls.join(u',').contains(QStringLiteral("seek")));
  }

  // A live entry with a saved position still never seeks.
  void liveNeverResumes() {
    WatchHistoryItem entry;
    entry.id = entry.streamUrl = kLiveTs;
    entry.positionSeconds = 100;
    entry.durationSeconds = 600;
    m_storage->saveWatchHistory(entry);
    m_backend->opening = {kLiveTs};
    start(kLiveTs);
    QTRY_VERIFY(playing());
    QTest::qWait(20);
    QVERIFY(!m_backend->calls.join(u',').contains(QStringLiteral("seek")));
  }

  // written lists the positions, in seconds, of the entries saved while positions run from 0 to 25
  // s.
  void progress_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("written");
    QTest::newRow("film") << int(MediaType::movie) << QList<int>{10, 20};
    QTest::newRow("episode") << int(MediaType::episode) << QList<int>{10, 20};
    QTest::newRow("live") << int(MediaType::live) << QList<int>{};
  }

  // Several reports a second, 0 to 25 s: entries at 10 and 20 only, with the record's fields.
  void progress() {
    // Each historyChanged appends the position of the first history entry, taken as the latest
    // write.
    QFETCH(int, type);
    QFETCH(QList<int>, written);
    m_backend->opening = {kFilm};
    PlayerScreenState& state = start(kFilm, MediaType(type));
    state.setProperty("artworkUrl", QStringLiteral("http://h/poster.jpg"));
    QTRY_VERIFY(playing());
    QList<int> positions;
    connect(m_storage, &StorageService::historyChanged, this, [&] {
      positions << m_storage->getWatchHistory().first().positionSeconds;
    });
    test::ScriptedPlayer& player = openPlayer();
    // Duration 25.4 s is stored as 25 whole seconds, as checked below.
    player.value.duration = 25.4;
    // 101 reports, four per second; writes still happen only at 10 and 20 s for films and
    // episodes, and never for live.
    for (double at = 0; at <= 25; at += 0.25) {
      player.value.position = at;
      player.report();
    }
    QCOMPARE(positions, written);
    if (!written.isEmpty()) {
      const WatchHistoryItem entry = m_storage->getWatchHistory().first();
      QCOMPARE(entry.id, kFilm);
      QCOMPARE(entry.streamUrl, kFilm);
      QCOMPARE(entry.title, QStringLiteral("Canal"));
      QCOMPARE(entry.durationSeconds, 25);
      QCOMPARE(entry.type, MediaType(type));
    }
  }

  // The spy starts after the stream is playing, so only writes made after the pause are counted.
  void pausedFilmWritesNothing() {
    m_backend->opening = {kFilm};
    PlayerScreenState& state = start(kFilm, MediaType::movie);
    QTRY_VERIFY(playing());
    QSignalSpy writes(m_storage, &StorageService::historyChanged);
    state.togglePlayPause();
    openPlayer().value.position = 30;
    openPlayer().report();
    QCOMPARE(writes.size(), 0);
  }

  // --- Display timer, keys, controls ------------------------------------------------------------

  void osdHidesOnlyWhilePlaying() {
    // resetOsdTimer starts the hide countdown, which hides the OSD while playing.
    m_backend->opening = {kFilm};
    PlayerScreenState& state = start(kFilm, MediaType::movie);
    QTRY_VERIFY(playing());
    state.resetOsdTimer();
    QTRY_VERIFY(!state.osdVisible());
    state.togglePlayPause();  // paused, and the OSD back
    QVERIFY(state.osdVisible());
    // Three hide periods pass while paused and the OSD stays up.
    QTest::qWait(3 * kTiming.osdHideMs);
    QVERIFY(state.osdVisible());
    // toggleOsd hides it by hand even while paused.
    state.toggleOsd();
    QVERIFY(!state.osdVisible());
  }

  // Each row starts from position 100 s and volume 0.5, so seeks land at 90 and 110 and volume
  // steps land at 0.6 and 0.4.
  void keys_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("call");  // the back-end call it makes, if any

    const int film = int(MediaType::movie), live = int(MediaType::live);
    QTest::newRow("space pauses") << film << int(Qt::Key_Space) << false << true << "pause";
    QTest::newRow("select pauses") << film << int(Qt::Key_Select) << false << true << "pause";
    QTest::newRow("left seeks back") << film << int(Qt::Key_Left) << false << true << "seek:90";
    QTest::newRow("right seeks on") << film << int(Qt::Key_Right) << false << true << "seek:110";
    // A held (auto-repeat) key is not handled and makes no call.
    QTest::newRow("held right does nothing") << film << int(Qt::Key_Right) << true << false << "";
    // Left on live is handled but makes no seek.
    QTest::newRow("left on live does nothing") << live << int(Qt::Key_Left) << false << true << "";
    QTest::newRow("up raises volume") << film << int(Qt::Key_Up) << false << true << "volume:0.6";
    QTest::newRow("down lowers volume") << film << int(Qt::Key_Down) << false << true << "volume:0.4";
    QTest::newRow("m mutes") << film << int(Qt::Key_M) << false << true << "volume:0";
    QTest::newRow("enter without digits passes") << live << int(Qt::Key_Return) << false << false << "";
    QTest::newRow("other keys pass") << film << int(Qt::Key_Q) << false << false << "";
  }

  // calls.value(0) is an empty QString when no call was made, which is what the rows with ""
  // expect.
  void keys() {
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, handled);
    QFETCH(QString, call);
    const QString url = MediaType(type) == MediaType::live ? kLiveTs : kFilm;
    m_backend->opening = {url};
    PlayerScreenState& state = start(url, MediaType(type));
    QTRY_VERIFY(playing());
    openPlayer().value.position = 100;
    openPlayer().value.volume = 0.5;
    m_backend->calls.clear();
    // Waits until the OSD is hidden so the last check shows the key itself brought it back; an
    // auto-repeat key leaves it hidden.
    QTRY_VERIFY(!state.osdVisible());
    QCOMPARE(state.handleKey(key, autoRepeat), handled);
    QCOMPARE(m_backend->calls.value(0), call);
    QCOMPARE(state.osdVisible(), !autoRepeat);  // every key-down shows the OSD
  }

  // No open is needed: Escape and Backspace are each handled and each emits closeRequested.
  void escapeAndBackspaceClose() {
    PlayerScreenState& state = start(kFilm, MediaType::movie);
    QSignalSpy closes(&state, &PlayerScreenState::closeRequested);
    QVERIFY(state.handleKey(Qt::Key_Escape, false));
    QVERIFY(state.handleKey(Qt::Key_Backspace, false));
    QCOMPARE(closes.size(), 2);
  }

  // Volume is clamped to 0..1: 0.95 + 0.1 gives 1.0 and 0.05 - 0.1 gives 0.0.
  void volumeAndMute() {
    m_backend->opening = {kFilm};
    PlayerScreenState& state = start(kFilm, MediaType::movie);
    QTRY_VERIFY(playing());
    test::ScriptedPlayer& player = openPlayer();
    player.value.volume = 0.95;
    state.adjustVolume(0.1);
    QCOMPARE(player.value.volume, 1.0);
    player.value.volume = 0.05;
    state.adjustVolume(-0.1);
    QCOMPARE(player.value.volume, 0.0);
    player.value.volume = 0.5;
    // Muting from 0.5 sets 0; unmuting then sets 1.0 rather than restoring 0.5.
    state.toggleMute();
    QCOMPARE(player.value.volume, 0.0);
    state.toggleMute();
    QCOMPARE(player.value.volume, 1.0);
  }

  // Aspect labels are read before the stream opens and run through five values back to AUTO.
  void aspectAndSpeedCycles() {
    m_backend->opening = {kFilm};
    PlayerScreenState& state = start(kFilm, MediaType::movie);
    QStringList aspects{state.aspectLabel()};
    for (int i = 0; i < 5; ++i) {
      state.cycleAspectRatio();
      aspects << state.aspectLabel();
    }
    QCOMPARE(aspects, (QStringList{"AUTO", "SIXTEENNINE", "FOURTHREE", "FILL", "FIT", "AUTO"}));

    QTRY_VERIFY(playing());
    // Speeds run 1.0, 1.25, 1.5, 2.0, 0.75 and back to 1.0.
    QStringList speeds{state.speedLabel()};
    for (int i = 0; i < 5; ++i) {
      state.cyclePlaybackSpeed();
      speeds << state.speedLabel();
    }
    QCOMPARE(speeds, (QStringList{"1.0x", "1.25x", "1.5x", "2.0x", "0.75x", "1.0x"}));

    // The chosen speed is applied again by the next opening.
    state.cyclePlaybackSpeed();
    m_backend->calls.clear();
    state.reconnect();
    QTRY_VERIFY(m_backend->calls.contains(QStringLiteral("speed:1.25")));
  }

  // On live, cycling the speed leaves it at 1.0x.
  void liveHasNoSpeed() {
    m_backend->opening = {kLiveTs};
    PlayerScreenState& state = start(kLiveTs);
    QTRY_VERIFY(playing());
    state.cyclePlaybackSpeed();
    QCOMPARE(state.speedLabel(), QStringLiteral("1.0x"));
  }

  // Under an hour it is mm:ss, from an hour it is h:mm:ss; fractions are dropped, so 307.9 gives
  // 05:07.
  void formatDuration_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << "00:00";
    QTest::newRow("65") << 65.0 << "01:05";
    QTest::newRow("307.9") << 307.9 << "05:07";
    QTest::newRow("3725") << 3725.0 << "1:02:05";
    QTest::newRow("3907") << 3907.0 << "1:05:07";
  }

  void formatDuration() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(PlayerScreenState::formatDuration(seconds), text);
  }

  // Tracks are set on the player after it exists but before it reports initialized, so they are in
  // place when the screen reads them.
  void tracks() {
    m_backend->opening = {kFilm};
    PlayerScreenState& state = start(kFilm, MediaType::movie);
    // Tracks are read once the stream opened.
    QTRY_VERIFY(m_backend->last());
    openPlayer().info.audioTracks = {{QStringLiteral("Dublado"), QStringLiteral("por"), {}, true},
                                     {QString(), QStringLiteral("eng"), {}, false}};
    openPlayer().info.subtitleTracks = {{QString(), QStringLiteral("por"), {}, false}};
    QTRY_VERIFY(playing());
    // A track with a title shows it with the language in upper case; one without shows "Faixa" and
    // its 1-based position.
    QTRY_COMPARE(state.audioTracks(), (QStringList{"Dublado (POR)", "Faixa 2 (ENG)"}));
    QCOMPARE(state.subtitleTracks(), QStringList{"Faixa 1 (POR)"});
    state.changeAudioTrack(1);
    state.changeSubtitleTrack(0);
    state.changeSubtitleTrack(-1);
    // Only the calls from "audio:1" onward are compared, so calls made during the opening do not
    // matter.
    QCOMPARE(m_backend->calls.mid(m_backend->calls.indexOf("audio:1")),
             (QStringList{"audio:1", "subtitle:0", "subtitle:-1"}));
    QCOMPARE(state.selectedAudioTrack(), 1);
    QCOMPARE(state.selectedSubtitleTrack(), -1);
  }

  // --- Numeric entry ----------------------------------------------------------------------------

  void channelLookup_data() {
    // The six rows are listed in channelLookup; the ones not named in the existing comment are
    // "Band" and "SBT" with no number and "  7 Mares " with no number.
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("row");  // -1: none
    // Rows: 0 "Globo" #12, 1 "12 Esportes", 2 "Record" 3, then 3 more.
    QTest::newRow("numbered #12") << 12 << 0;
    QTest::newRow("numbered plain 3") << 3 << 2;
    // Nothing is numbered 5 and no name starts with 5, so the fifth row (index 4) is expected.
    QTest::newRow("fifth of the list") << 5 << 4;
    // Row 5's name "  7 Mares " starts with 7 once the surrounding spaces are ignored.
    QTest::newRow("007 is 7: name prefix") << 7 << 5;
    QTest::newRow("nothing") << 99 << -1;
  }

  // findChannelByNumber returns an optional row index; an empty result is compared as -1.
  void channelLookup() {
    QFETCH(int, number);
    QFETCH(int, row);
    const LiveChannelList list = channelsOf({{"Globo", "#12"},
                                             {"12 Esportes", ""},
                                             {"Record", "3"},
                                             {"Band", ""},
                                             {"SBT", ""},
                                             {"  7 Mares ", ""}});
    const auto found = findChannelByNumber(list, number);
    QCOMPARE(found ? int(*found) : -1, row);
  }

  // The buffer holds at most four digits: a fifth digit starts a new buffer with only that digit.
  void keypadBufferAndJump() {
    m_backend->opening = {kLiveTs};
    PlayerScreenState& state = start(kLiveTs);
    for (int digit : {1, 2, 3, 4}) state.onDigitPressed(digit);
    QCOMPARE(state.keypadBuffer(), QStringLiteral("1234"));
    state.onDigitPressed(5);
    QCOMPARE(state.keypadBuffer(), QStringLiteral("5"));
    QVERIFY(state.keypadActive());
    QVERIFY(!state.keypadCandidate());  // no channels loaded
    QCOMPARE(state.keypadCandidateName(), QString());
    // The box closes by itself after the wait; nothing was found, nothing opens.
    const qsizetype opens = m_backend->opened.size();
    // The box closes after its wait and clears the buffer; with no candidate, nothing new is
    // opened.
    QTRY_VERIFY(!state.keypadActive());
    QCOMPARE(state.keypadBuffer(), QString());
    QCOMPARE(m_backend->opened.size(), opens);
  }

  // Digits on a film open no keypad box.
  void filmsIgnoreDigits() {
    PlayerScreenState& state = start(kFilm, MediaType::movie);
    state.onDigitPressed(4);
    QVERIFY(!state.keypadActive());
  }

  // --- Broadcast --------------------------------------------------------------------------------

  // A newer message stays its own full time; the older timer does not clear it.
  void broadcastTiming() {
    // The second message arrives halfway through the first one's time; three quarters later the
    // first timer would already have run out, yet the second is still shown.
    PlayerScreenState& state = start(kLiveTs);
    state.onBroadcastMessage(QStringLiteral("Comunicado do Provedor"), QStringLiteral("primeiro"));
    QTest::qWait(kTiming.broadcastMs / 2);
    state.onBroadcastMessage(QStringLiteral("Comunicado do Provedor"), QStringLiteral("segundo"));
    QTest::qWait(kTiming.broadcastMs * 3 / 4);
    QCOMPARE(state.broadcastMessage(), QStringLiteral("segundo"));
    // The second message clears only after its own full time.
    QTRY_COMPARE(state.broadcastMessage(), QString());
    // A message with an empty title is cleared by dismissBroadcast at once.
    state.onBroadcastMessage(QString(), QStringLiteral("terceiro"));
    state.dismissBroadcast();
    QCOMPARE(state.broadcastMessage(), QString());
  }
};

QTEST_GUILESS_MAIN(PlayerScreenTest)
#include "tst_player_screen.moc"
