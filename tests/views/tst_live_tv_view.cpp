// The live screen's view offscreen: the wide layout with its columns, detail panel, keys and the
// guide grid; the narrow layout with its count, chips and empty state.
#include <QSignalSpy>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "app_view.h"
#include "local_services.h"
#include "screens/live_tv/live_tv_screen.h"
#include "services/parental_control_service.h"

using namespace orbit;

// Each test gets fresh services and catalogue from init(), and open() builds a new screen state
// and view at the given window size, which picks the wide or narrow layout.
class LiveTvViewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;
  // The view receives only a raw pointer to this state as the "liveState" property, so the state
  // must outlive the view; cleanup() and open() both drop the view first.
  std::unique_ptr<LiveTvScreenState> m_state;
  std::unique_ptr<QQuickView> m_view;

  // Returns null when no item has that object name; shown() treats a missing item as not shown,
  // while text() expects the item to exist.
  QQuickItem* find(const char* name) const { return test::findItem(m_view->contentItem(), QLatin1String(name)); }
  bool shown(const char* name) const {
    QQuickItem* item = find(name);
    return item && item->isVisible();
  }
  QString text(const char* name) const { return find(name)->property("text").toString(); }

  void open(QSize size) {
    // The old view is released before m_state is replaced, so it never holds a pointer to a
    // destroyed state.
    m_view.reset();
    m_state = std::make_unique<LiveTvScreenState>(m_services->iptv, m_services->storage, 200);
    m_view = test::showModuleView(QStringLiteral("screens/live_tv/LiveTvScreen.qml"),
                                  {{QStringLiteral("liveState"), QVariant::fromValue(m_state.get())}}, size);
    QVERIFY(m_view);
  }

  void click(QQuickItem* item, bool twice = false) {
    // QTest mouse events take window coordinates, so the item's centre is mapped from item space
    // to scene space first.
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    if (twice)
      QTest::mouseDClick(m_view.get(), Qt::LeftButton, {}, at);
    else
      QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at);
  }

 private Q_SLOTS:
  void init() {
    m_services = std::make_unique<test::LocalServices>();
    // ParentalControlService is reached statically, so it is pointed at this test's storage here
    // and detached again in cleanup().
    ParentalControlService::useStorage(&m_services->storage);
    // These are static, so clearing them keeps a category or channel chosen in an earlier test
    // from deciding what this test shows first.
    LiveTvScreenState::rememberedCategoryId().reset();
    LiveTvScreenState::rememberedChannel().reset();
    LiveChannelList channels;
    using C = CatalogueColumns<LiveChannel>;
    // Thirty channels: 1 to 20 fall in category 196 "Esportes" and 21 to 30 in category 2
    // "Notícias", each numbered "#n".
    for (int i = 1; i <= 30; ++i) {
      const qsizetype row = channels.addRow();
      channels.setText(row, C::Id, QString::number(i));
      channels.setText(row, C::Name, QStringLiteral("Canal %1 HD").arg(i));
      channels.setText(row, C::Url, QStringLiteral("http://127.0.0.1:9/live/u/p/%1.ts").arg(i));
      channels.setText(row, C::CategoryId, i <= 20 ? QStringLiteral("196") : QStringLiteral("2"));
      channels.setText(row, C::CategoryName, i <= 20 ? QStringLiteral("Esportes") : QStringLiteral("Notícias"));
      channels.setText(row, C::Number, QStringLiteral("#%1").arg(i));
    }
    // Three categories are registered, but no channel uses "5", so one category has no channels.
    m_services->iptv.applyCatalogue({{{QStringLiteral("196"), QStringLiteral("Esportes")},
                                      {QStringLiteral("2"), QStringLiteral("Notícias")},
                                      {QStringLiteral("5"), QStringLiteral("Adultos")}},
                                     channels});
  }

  // The view goes before the state it points at, and the static parental service is detached
  // before the storage it uses is destroyed.
  void cleanup() {
    m_view.reset();
    m_state.reset();
    ParentalControlService::useStorage(nullptr);
    m_services.reset();
  }

  void wideLayout() {
    open({1280, 720});
    QVERIFY(shown("liveDesktopLayout"));
    QVERIFY(!find("liveMobileLayout"));
    QCOMPARE(text("liveTitle"), QStringLiteral("Esportes"));
    // The list fills after the view appears, hence the polling wait; 20 is the Esportes share of
    // the 30 channels.
    QTRY_VERIFY(find("liveChannelList")->property("count").toInt() == 20);
    QCOMPARE(text("detailTitle"), QStringLiteral("Canal 1"));
    QVERIFY(!shown("noChannelSelected"));
    QVERIFY(!shown("watchFromStart"));  // no guide
    QCOMPARE(text("guideEmpty"), QStringLiteral("Sem mais horários catalogados no guia para hoje."));

    // A double click plays; keys type a channel number.
    QSignalSpy plays(m_state.get(), &LiveTvScreenState::playRequested);
    QQuickItem* list = find("liveChannelList");
    // The first child of the list's content item is taken as the first channel tile.
    QQuickItem* tile = list->property("contentItem").value<QQuickItem*>()->childItems().first();
    click(tile, true);
    QTRY_COMPARE(plays.size(), 1);
    // The sixth argument of playRequested is the category name, here the category of the tile that
    // was played.
    QCOMPARE(plays[0][5].toString(), QStringLiteral("Esportes"));
    // Digits 2 then 5 build "25", which finds channel 25 even though it belongs to Notícias and
    // not to the listed Esportes.
    QTest::keyClick(m_view.get(), Qt::Key_2);
    QTest::keyClick(m_view.get(), Qt::Key_5);
    QTRY_VERIFY(shown("keypadBox"));
    QCOMPARE(text("keypadCandidate"), QStringLiteral("Canal 25 HD"));
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    QTRY_COMPARE(plays.size(), 2);
    QVERIFY(!shown("keypadBox"));
    // Confirming with Return both plays channel 25 and makes it the channel in the detail panel.
    QCOMPARE(text("detailTitle"), QStringLiteral("Canal 25"));

    // Searching down to nothing.
    m_state->setSearchQuery(QStringLiteral("zzz"));
    QTRY_VERIFY(shown("liveEmpty"));
    QCOMPARE(text("liveEmpty"), QStringLiteral("Nenhum canal encontrado."));
  }

  void guideGrid() {
    open({1280, 720});
    // The chip switches the wide layout from the channel column to the guide grid.
    click(find("gridChip"));
    QTRY_VERIFY(shown("liveGuideGrid"));
    QVERIFY(!shown("liveChannelColumn"));
    // Eight time slots are expected; the child count is one higher because the Repeater is itself
    // a child of gridSlots.
    QCOMPARE(find("gridSlots")->childItems().size() - 1, 8);  // the Repeater is a child too
    QVERIFY(shown("nowLine"));
    const double x = find("nowLine")->x();
    QVERIFY2(x >= 360 && x <= 534, qPrintable(QString::number(x)));
    // One timeline row per channel of the selected category, 20 for Esportes.
    QTRY_VERIFY(find("gridTimelineRows")->property("count").toInt() == 20);

    // A channel without a guide is one block that plays it live.
    QSignalSpy plays(m_state.get(), &LiveTvScreenState::playRequested);
    QQuickItem* rows = find("gridTimelineRows")->property("contentItem").value<QQuickItem*>();
    QQuickItem* firstRow = rows->childItems().first();
    click(firstRow);
    QTRY_COMPARE(plays.size(), 1);
    // The third playRequested argument reads "live" because the channel has no guide entry to play
    // from.
    QCOMPARE(plays[0][2].toString(), QStringLiteral("live"));

    click(find("listModeButton"));
    QTRY_VERIFY(shown("liveChannelColumn"));
    // Going back to the list also clears grid mode in the state, not only in the view.
    QVERIFY(!m_state->isGridMode());
  }

  void lockedCategoryShowsLock() {
    open({1280, 720});
    QQuickItem* categories = find("liveCategoryList");
    // The count includes the empty "Adultos" category, so three entries are expected.
    QTRY_COMPARE(categories->property("count").toInt(), 3);
    QQuickItem* content = categories->property("contentItem").value<QQuickItem*>();
    int locks = 0;
    // Lock icons are searched inside each category entry; one that exists but is hidden does not
    // count.
    for (QQuickItem* entry : content->childItems())
      if (QQuickItem* lock = test::findItem(entry, QStringLiteral("lockIcon")); lock && lock->isVisible()) ++locks;
    QCOMPARE(locks, 1);
  }

  void narrowLayout() {
    open({700, 900});
    QVERIFY(shown("liveMobileLayout"));
    QVERIFY(!find("liveDesktopLayout"));
    // The narrow title joins the category name with its channel count, 20 here.
    QCOMPARE(text("mobileTitle"), QStringLiteral("Esportes • 20 canais"));
    QSignalSpy plays(m_state.get(), &LiveTvScreenState::playRequested);
    QQuickItem* rows = find("mobileChannelList");
    QTRY_VERIFY(rows->property("count").toInt() == 20);
    click(rows->property("contentItem").value<QQuickItem*>()->childItems().first());
    QTRY_COMPARE(plays.size(), 1);

    m_state->setSearchQuery(QStringLiteral("zzz"));
    QTRY_VERIFY(shown("mobileEmpty"));
    QVERIFY(shown("clearSearch"));
    // Clearing from the empty state resets the query in the state, bringing back all 20 rows.
    click(find("clearSearch"));
    QTRY_COMPARE(rows->property("count").toInt(), 20);
    QCOMPARE(m_state->searchQuery(), QString());

    // Wider than 750 but taller than wide stays narrow; a landscape window turns wide.
    m_view->resize(800, 900);
    QVERIFY(shown("liveMobileLayout"));
    m_view->resize(900, 700);
    QTRY_VERIFY(shown("liveDesktopLayout"));
  }
};

// QTEST_MAIN supplies the application object the QML views need and runs every private slot as a
// test.
QTEST_MAIN(LiveTvViewTest)
#include "tst_live_tv_view.moc"
