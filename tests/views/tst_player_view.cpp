// The player's view offscreen: loading and error views with their texts and buttons, the OSD's
// parts per media type and its fading, the channel list with its chips, the channel-entry box,
// the broadcast banner, and real pictures through the software renderer.
#include <QSignalSpy>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <clocale>

#include "app_view.h"
#include "main.h"
#include "mpv_backend.h"
#include "provider_emulator.h"
#include "scripted_video.h"
#include "screens/player/player_screen.h"
#include "local_services.h"

using namespace orbit;

namespace {

// Passed to every PlayerScreenState that open() builds, so all tests here run with the same
// timing.
constexpr PlayerScreenState::Timing kTiming{300, 300, 200, 2000, 200, 200};

}  // namespace

// Services, storage and a playlist from the provider emulator are set up once for the whole case;
// each test builds a new state and view through open(), mostly over the scripted backend.
class PlayerViewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;
  // Non-owning pointers into m_services, valid from initTestCase() until cleanupTestCase().
  StorageService* m_storage = nullptr;
  IptvService* m_iptv = nullptr;
  // Shared by every test; its opening, held and opened lists carry over between tests, so each
  // test sets or clears them itself.
  test::ScriptedBackend m_backend;
  std::unique_ptr<test::ProviderEmulator> m_provider;
  // Points at m_ownedState's object; only open() sets it.
  PlayerScreenState* m_state = nullptr;
  std::unique_ptr<PlayerScreenState> m_ownedState;
  std::unique_ptr<QQuickView> m_view;

  QQuickItem* item(const char* name) const {
    // findChild searches recursively, so this finds named items at any depth below the root
    // object.
    return m_view->rootObject()->findChild<QQuickItem*>(QLatin1String(name));
  }
  QString text(const char* name) const { return item(name)->property("text").toString(); }
  // Visible on screen: itself and every parent.
  bool shown(const char* name) const {
    QQuickItem* it = item(name);
    // The opacity check catches the faded OSD, which can stay visible with zero opacity; only the
    // item's own opacity is read.
    return it && it->isVisible() && it->opacity() > 0;
  }

  void open(video::VideoPlayerApi* backend, video::VideoOutput output, const QString& url, MediaType type,
            const QString& categoryId = {}, const QString& categoryName = {}) {
    // The previous view is destroyed before its state is replaced, so it never refers to a freed
    // state.
    m_view.reset();
    m_ownedState = std::make_unique<PlayerScreenState>(backend, output, *m_iptv, *m_storage, nullptr, kTiming);
    m_state = m_ownedState.get();
    // The properties are set before the QML is loaded, so the first bindings already see the
    // title, URL and category.
    m_state->setProperty("title", QStringLiteral("Canal Teste"));
    m_state->setProperty("streamUrl", url);
    m_state->setMediaTypeName(toName(type));
    m_state->setProperty("categoryId", categoryId);
    m_state->setProperty("categoryName", categoryName);
    m_view = test::showModuleView(QStringLiteral("screens/player/PlayerScreen.qml"),
                                  {{QStringLiteral("playerState"), QVariant::fromValue(m_state)}});
    QVERIFY(m_view);
  }

 private Q_SLOTS:
  void initTestCase() {
    m_services = std::make_unique<test::LocalServices>();
    m_storage = &m_services->storage;
    m_iptv = &m_services->iptv;
    // Media for the provider emulator must exist before it starts serving.
    QVERIFY(test::ensureTestMedia());
    m_provider = std::make_unique<test::ProviderEmulator>(test::mediaProviderArguments(12));
    QVERIFY(m_provider->ok());
    IptvPlaylist playlist;
    playlist.id = QStringLiteral("pl_m3u");
    playlist.type = PlaylistType::m3u;
    playlist.m3uUrl = m_provider->base() + QStringLiteral("/playlist.m3u");
    // Blocks until the M3U playlist is loaded, so every test can read liveChannels() directly.
    QCoro::waitFor(m_iptv->setPlaylist(playlist));
    // At least eight live channels are required; later tests use index 2 and need more than one
    // category.
    QVERIFY(m_iptv->liveChannels().size() >= 8);
  }

  void cleanup() {
    m_view.reset();
    m_ownedState.reset();
  }

  void cleanupTestCase() { m_services.reset(); }

  void loadingThenErrorView() {
    m_backend.opening.clear();
    // With the URL held, the open stays pending, which keeps the loading view on screen for the
    // first checks.
    m_backend.held = {QStringLiteral("http://h/a.mp4")};
    open(&m_backend, video::VideoOutput::Headless, QStringLiteral("http://h/a.mp4"), MediaType::movie);
    QVERIFY(shown("loadingView"));
    QCOMPARE(text("loadingTitle"), QStringLiteral("Carregando Canal Teste..."));
    QCOMPARE(text("loadingDetail"), QStringLiteral("Conectando ao fluxo de alta definição..."));
    m_backend.held.clear();
    // Failing the pending open starts the reconnect stage shown as "1 de 3", which ends in the
    // error view.
    m_backend.last()->finishOpen(QStringLiteral("refused"));
    QTRY_COMPARE(text("loadingTitle"), QStringLiteral("Reconectando transmissão (1 de 3)..."));
    QCOMPARE(text("loadingDetail"), QStringLiteral("Ajustando buffer dinâmico para estabilizar sinal..."));
    QTRY_VERIFY(shown("errorView"));
    QVERIFY(!shown("loadingView"));
    QCOMPARE(text("errorMessage"), QStringLiteral("Falha ao carregar o fluxo de vídeo:\nconnection refused"));

    // "Tentar Novamente" opens again without timed reconnects; "Voltar" closes.
    const qsizetype opens = m_backend.opened.size();
    QMetaObject::invokeMethod(item("retryButton"), "clicked");
    // After the retry click the test expects exactly two more entries in the backend's opened
    // list.
    QTRY_COMPARE(m_backend.opened.size(), opens + 2);
    QSignalSpy closes(m_state, &PlayerScreenState::closeRequested);
    QMetaObject::invokeMethod(item("backButton"), "clicked");
    // closeRequested is checked without waiting, so it must be emitted during the click itself.
    QCOMPARE(closes.size(), 1);
  }

  void osdParts_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<bool>("live");
    // Live shows the channel-list button, while films and episodes show speed, rewind and the
    // position slider instead.
    QTest::newRow("live") << int(MediaType::live) << "AO VIVO" << true;
    QTest::newRow("film") << int(MediaType::movie) << "FILME" << false;
    QTest::newRow("episode") << int(MediaType::episode) << "SÉRIE" << false;
  }

  void osdParts() {
    QFETCH(int, type);
    QFETCH(QString, badge);
    QFETCH(bool, live);
    const QString url = QStringLiteral("http://h/stream.m3u8");
    // Listing the URL in opening lets the open complete, so the test can wait for the loading view
    // to go.
    m_backend.opening = {url};
    open(&m_backend, video::VideoOutput::Headless, url, MediaType(type));
    QTRY_VERIFY(!shown("loadingView"));
    test::ScriptedPlayer* player = m_backend.last();
    // 3725 seconds is 1 h 2 min 5 s, shown as "1:02:05"; 65 seconds is shown as "01:05".
    player->value.duration = 3725;
    player->value.position = 65;
    // report() pushes the scripted duration and position to the state.
    player->report();
    QCOMPARE(item("typeBadge")->childItems().first()->property("text").toString(), badge);
    QCOMPARE(text("osdTitle"), QStringLiteral("Canal Teste"));
    QCOMPARE(shown("channelListButton"), live);
    QCOMPARE(shown("speedButton"), !live);
    QCOMPARE(shown("rewindButton"), !live);
    QCOMPARE(shown("positionSlider"), !live);
    if (!live) {
      QCOMPARE(text("positionText"), QStringLiteral("01:05"));
      QCOMPARE(text("durationText"), QStringLiteral("1:02:05"));
      QCOMPARE(text("speedButton"), QStringLiteral("1.0x"));
    }
    QCOMPARE(text("aspectButton"), QStringLiteral("AUTO"));
    // Hidden after the wait while playing: faded out and deaf to the pointer.
    QTRY_VERIFY2(!shown("osdTitle"), m_state->osdVisible() ? "visible" : "hidden");
    // Three levels above the title is the OSD container, which must also be disabled once hidden.
    QVERIFY(!item("osdTitle")->parentItem()->parentItem()->parentItem()->isEnabled());
  }

  void channelListAndChips() {
    const LiveChannel first = m_iptv->liveChannels().at(0);
    m_backend.opening = {first.url};
    // Opening with the first channel's category makes the channel list start filtered to that
    // category.
    open(&m_backend, video::VideoOutput::Headless, first.url, MediaType::live, first.categoryId, first.categoryName);
    QTRY_VERIFY(!shown("loadingView"));
    m_state->setShowChannelList(true);
    QTRY_VERIFY(shown("playerChannelList"));
    auto* list = item("channelListView");
    const int inCategory = list->property("count").toInt();
    const int all = int(m_iptv->liveChannels().size());
    // The filtered count must be strictly between zero and the full count, which needs channels
    // outside the first category.
    QVERIFY(inCategory > 0 && inCategory < all);
    QCOMPARE(item("categoryChip")->childItems().first()->property("text").toString(), first.categoryName);

    QMetaObject::invokeMethod(m_state, [this] { m_state->setSameCategoryOnly(false); });
    QTRY_COMPARE(list->property("count").toInt(), all);

    // Choosing the third row zaps to it and closes the list.
    const LiveChannel third = m_iptv->liveChannels().at(2);
    // Appending keeps the first channel's URL in the list while adding the third one.
    m_backend.opening << third.url;
    // With the filter off, index 2 refers to the full list, so this is the channel read as
    // `third`.
    m_state->playChannelAt(2);
    QVERIFY(!shown("playerChannelList"));
    QTRY_COMPARE(m_backend.opened.last(), third.url);
    QCOMPARE(text("osdTitle"), third.name);

    // An id that is no category (favourites, recents) shows the empty text until "Todos".
    open(&m_backend, video::VideoOutput::Headless, first.url, MediaType::live, QStringLiteral("favorites"),
         QStringLiteral("Favoritos"));
    m_state->setShowChannelList(true);
    QTRY_VERIFY(shown("emptyChannelList"));
    QCOMPARE(text("emptyChannelList"), QStringLiteral("Nenhum canal nesta categoria."));
  }

  void keypadBox() {
    const LiveChannel first = m_iptv->liveChannels().at(0);
    m_backend.opening = {first.url};
    // Clearing opened makes the later size check count only this test's opens.
    m_backend.opened.clear();
    open(&m_backend, video::VideoOutput::Headless, first.url, MediaType::live);
    QVERIFY(!shown("keypadBox"));
    QTest::keyClick(m_view.get(), Qt::Key_3);
    QTRY_VERIFY(shown("keypadBox"));
    QCOMPARE(text("keypadDigits"), QStringLiteral("3"));
    // A single 3 picks the channel at index 2 as the candidate.
    QCOMPARE(text("keypadCandidate"), m_iptv->liveChannels().at(2).name);
    QTest::keyClick(m_view.get(), Qt::Key_9);
    QTest::keyClick(m_view.get(), Qt::Key_9);
    // "399" matches no channel, so the candidate falls back to the waiting text.
    QCOMPARE(text("keypadCandidate"), QStringLiteral("Aguardando dígitos..."));
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    QVERIFY(!shown("keypadBox"));
    // Return with no candidate only closes the box; opened still holds just the first open.
    QCOMPARE(m_backend.opened.size(), 1);  // nothing found, nothing opened

    // Enter jumps at once to the channel the digits found.
    const LiveChannel third = m_iptv->liveChannels().at(2);
    m_backend.opening << third.url;
    // The numeric keypad versions of 3 and Enter are sent with KeypadModifier and must behave like
    // the main keys.
    QTest::keyClick(m_view.get(), Qt::Key_3, Qt::KeypadModifier);
    QTest::keyClick(m_view.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE(m_backend.opened.last(), third.url);
    QCOMPARE(text("osdTitle"), third.name);
  }

  void broadcastBanner() {
    m_backend.opening = {QStringLiteral("http://h/a.ts")};
    open(&m_backend, video::VideoOutput::Headless, QStringLiteral("http://h/a.ts"), MediaType::live);
    QVERIFY(!shown("broadcastBanner"));
    // Only the message body is expected in broadcastText; the title argument is not checked.
    m_state->onBroadcastMessage(QStringLiteral("Comunicado do Provedor"), QStringLiteral("Manutenção às 3h"));
    QTRY_VERIFY(shown("broadcastBanner"));
    QCOMPARE(text("broadcastText"), QStringLiteral("Manutenção às 3h"));
    QMetaObject::invokeMethod(item("closeBroadcast"), "clicked");
    QTRY_VERIFY(!shown("broadcastBanner"));
  }

  // libmpv draws a real stream through the software renderer: the picture is not black.
  void softwareRendererDrawsPictures() {
    // libmpv expects LC_NUMERIC to be "C" before it is used.
    std::setlocale(LC_NUMERIC, "C");
    video::MpvBackend backend;
    QVERIFY(backend.setGlobalOptions(app::videoBackendOptions(), nullptr));
    open(&backend, video::VideoOutput::Drawn, m_provider->base() + QStringLiteral("/movie/demo/demo123/5.mp4"),
         MediaType::movie);
    // Waiting until playback passes one second makes sure real frames have been drawn, allowing up
    // to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_state->controller() && m_state->controller()->position() > 1, 15000);
    const QImage frame = m_view->grabWindow();
    const QPoint centre(frame.width() / 2, frame.height() / 3);
    int bright = 0;
    // Every eighth pixel on the row at one third of the height is sampled, counting those with
    // gray above 40.
    for (int x = 0; x < frame.width(); x += 8) bright += qGray(frame.pixel(x, centre.y())) > 40;
    // More than a third of the samples must be bright; a 1280-wide grab gives 160 samples and
    // needs over 53.
    QVERIFY2(bright > frame.width() / 8 / 3, qPrintable(QString::number(bright)));
    // The view and state go first because both refer to the local backend, which is destroyed when
    // this function returns.
    m_view.reset();
    m_ownedState.reset();
  }
};

QTEST_MAIN(PlayerViewTest)
#include "tst_player_view.moc"
