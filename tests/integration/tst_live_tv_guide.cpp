// The live screen against the provider stand-in: the selected channel's guide arrives once,
// answers for a channel no longer selected are dropped, and the guide grid shows the cached
// programmes, replaying past ones through the catch-up address.
#include <QSignalSpy>
#include <QTest>

#include "local_services.h"
#include "provider_emulator.h"
#include "screens/live_tv/live_tv_screen.h"
#include "services/parental_control_service.h"
#include "utils/clock.h"

using namespace orbit;

class LiveTvGuideTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::ProviderEmulator> m_provider;
  std::unique_ptr<test::LocalServices> m_services;

  int guideRequests() { return m_provider->stats().value(QStringLiteral("player_api:get_short_epg")).toInt(); }

  std::unique_ptr<LiveTvScreenState> open() {
    auto screen = std::make_unique<LiveTvScreenState>(m_services->iptv, m_services->storage, 100);
    screen->start();
    return screen;
  }

  static QString detailTitle(const LiveTvScreenState& screen) {
    return screen.detail().value(QStringLiteral("title")).toString();
  }

 private Q_SLOTS:
  void initTestCase() {
    m_provider = std::make_unique<test::ProviderEmulator>(QStringList{QStringLiteral("--live"), QStringLiteral("40")});
    QVERIFY(m_provider->ok());
    m_services = std::make_unique<test::LocalServices>();
    ParentalControlService::useStorage(&m_services->storage);
    IptvPlaylist playlist;
    playlist.id = QStringLiteral("pl_1");
    playlist.serverUrl = m_provider->base();
    playlist.username = QStringLiteral("demo");
    playlist.password = QStringLiteral("demo123");
    QCoro::waitFor(m_services->iptv.setPlaylist(playlist));
    QVERIFY(!m_services->iptv.liveChannels().isEmpty());
  }

  void init() {
    LiveTvScreenState::rememberedCategoryId().reset();
    LiveTvScreenState::rememberedChannel().reset();
    QVERIFY(m_provider->command("fault none"));
  }

  void cleanup() { clock::setForTesting(nullptr); }

  void cleanupTestCase() {
    ParentalControlService::useStorage(nullptr);
    m_services.reset();
  }

  // The guide of the selected channel is asked for once; choosing it again asks nothing.
  void guideOnce() {
    auto screen = open();
    QCOMPARE(screen->selectedCategoryId(), QStringLiteral("1"));  // "Eventos"
    const LiveChannel first = *screen->selectedChannel();
    QTRY_VERIFY(!screen->isEpgLoading());
    QCOMPARE(detailTitle(*screen), QStringLiteral("Programa 1 do canal ") + first.streamId);
    QCOMPARE(screen->nextPrograms().size(), 5);
    QVERIFY(screen->detail().value(QStringLiteral("canReplay")).toBool());
    m_provider->resetStats();
    screen->selectChannelAt(0);
    QVERIFY(!screen->isEpgLoading());
    QCOMPARE(guideRequests(), 0);
  }

  // A slow answer for a channel the viewer has left does not land in the panel.
  void staleAnswersDropped() {
    auto screen = open();
    QTRY_VERIFY(!screen->isEpgLoading());
    QVERIFY(m_provider->command("fault slow"));
    const LiveChannel second = screen->channels()->channelAt(1);
    const LiveChannel third = screen->channels()->channelAt(2);
    screen->selectChannelAt(1);
    QTest::qWait(300);
    screen->selectChannelAt(2);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isEpgLoading(), 10000);
    QCOMPARE(screen->selectedChannelId(), third.id);
    QCOMPARE(detailTitle(*screen), QStringLiteral("Programa 1 do canal ") + third.streamId);
    // The earlier answer still fills the service's cache, which the grid reads.
    QTRY_VERIFY_WITH_TIMEOUT(m_services->iptv.getCachedEpg(second.streamId).has_value(), 10000);
  }

  // The grid: half-hour programmes are 180 wide; once aired they replay as films.
  void gridAndReplay() {
    auto screen = open();
    QTRY_VERIFY(!screen->isEpgLoading());
    screen->setGridMode(true);
    QCOMPARE(screen->gridSlots().size(), 8);
    QVERIFY(screen->gridNowX() >= 360 && screen->gridNowX() <= 534);
    const int row = screen->channels()->rowOf(screen->selectedChannelId());
    QVariantList blocks = screen->timelineBlocks(row);
    QCOMPARE(blocks.size(), 6);
    for (const QVariant& block : blocks) QCOMPARE(block.toMap()[QStringLiteral("width")].toInt(), 180);
    QVERIFY(blocks[0].toMap()[QStringLiteral("onAir")].toBool());
    QVERIFY(!blocks[1].toMap()[QStringLiteral("past")].toBool());

    // Two hours later the first four have aired.
    const qint64 later = QDateTime::currentSecsSinceEpoch() + 2 * 3600;
    clock::setForTesting([later] { return later; });
    blocks = screen->timelineBlocks(row);
    QVERIFY(blocks[3].toMap()[QStringLiteral("past")].toBool());
    QVERIFY(!blocks[4].toMap()[QStringLiteral("past")].toBool());

    QSignalSpy plays(screen.get(), &LiveTvScreenState::playRequested);
    screen->tapTimelineBlock(row, 0);
    screen->tapTimelineBlock(row, 5);
    QCOMPARE(plays.size(), 2);
    const LiveChannel channel = *screen->selectedChannel();
    QCOMPARE(plays[0][0].toString(), channel.name + QStringLiteral(" • Programa 1 do canal ") + channel.streamId +
                                         QStringLiteral(" (Replay)"));
    QVERIFY(plays[0][1].toString().startsWith(m_provider->base() + QStringLiteral("/timeshift/demo/demo123/30/")));
    QCOMPARE(plays[0][2].toString(), QStringLiteral("movie"));
    QCOMPARE(plays[0][5].toString(), QStringLiteral("Replay: ") + channel.name);
    QCOMPARE(plays[1][1].toString(), channel.url);  // not aired yet: live
    QCOMPARE(plays[1][2].toString(), QStringLiteral("live"));
    QCOMPARE(plays[1][4].toString(), channel.categoryId);
  }
};

QTEST_GUILESS_MAIN(LiveTvGuideTest)
#include "tst_live_tv_guide.moc"
