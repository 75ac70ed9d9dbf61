// The home screen and the film panel offscreen: which layout a space gets, the dashboard's
// facts and releases box, the clean layout's welcome, and the panel's two forms.
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include "app_view.h"
#include "local_services.h"
#include "screens/home/home_screen.h"
#include "services/parental_control_service.h"

using namespace orbit;

// Each case opens the real home screen module with fresh local services and a new HomeScreenState.
class HomeViewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;
  // A new state is created on each open and released in cleanup after the view.
  std::unique_ptr<HomeScreenState> m_state;
  std::unique_ptr<QQuickView> m_view;

  QQuickItem* find(const char* name) const { return test::findItem(m_view->contentItem(), QLatin1String(name)); }
  // A missing item counts as not shown, so callers can test visibility without a null check.
  bool shown(const char* name) const {
    QQuickItem* item = find(name);
    return item && item->isVisible();
  }

  void open(QSize size) {
    // The old view is dropped before its state is replaced, so it never refers to a destroyed
    // state.
    m_view.reset();
    m_state = std::make_unique<HomeScreenState>(m_services->iptv, m_services->storage);
    m_view = test::showModuleView(QStringLiteral("screens/home/HomeScreen.qml"),
                                  {{QStringLiteral("homeState"), QVariant::fromValue(m_state.get())}}, size);
    QVERIFY(m_view);
  }

 private Q_SLOTS:
  void init() {
    // Fresh services per test keep stored favourites from leaking between cases.
    m_services = std::make_unique<test::LocalServices>();
    // Parental control is pointed at this storage here and detached in cleanup before the storage
    // is destroyed.
    ParentalControlService::useStorage(&m_services->storage);
  }

  void cleanup() {
    // Teardown runs in reverse order of dependency: view, then state, then services.
    m_view.reset();
    m_state.reset();
    ParentalControlService::useStorage(nullptr);
    m_services.reset();
  }

  void layoutChoice_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<bool>("scrolls");
    // Of these sizes, only 640x900 gets the clean layout; 640x500 gets a dashboard that must
    // scroll.
    QTest::newRow("640x900") << QSize(640, 900) << true << false;
    QTest::newRow("640x500") << QSize(640, 500) << false << true;
    QTest::newRow("1280x720") << QSize(1280, 720) << false << false;
    QTest::newRow("700x900") << QSize(700, 900) << false << false;
  }

  void layoutChoice() {
    QFETCH(QSize, size);
    QFETCH(bool, clean);
    QFETCH(bool, scrolls);
    open(size);
    QTRY_COMPARE(shown("homeCleanLayout"), clean);
    QCOMPARE(shown("homeDashboard"), !clean);
    if (clean) return;
    QQuickItem* dashboard = find("homeDashboard");
    QCOMPARE(dashboard->property("interactive").toBool(), scrolls);
    // A scrolling dashboard has a fixed content height of 620.
    if (scrolls) QCOMPARE(dashboard->property("contentHeight").toReal(), 620.0);
  }

  void dashboardFacts() {
    // One favourite is stored before opening, so the tile's subtitle reads "1 itens".
    test::waitFor(m_services->storage.toggleFavorite(QStringLiteral("9")));
    open({1280, 720});
    QTRY_VERIFY(shown("homeDashboard"));
    QCOMPARE(find("favoritesTileSubtitle")->property("text").toString(), QStringLiteral("1 itens"));
    // The date text must equal today's date in the Portuguese format.
    QCOMPARE(find("homeDate")->property("text").toString(), home::formatPortugueseDate(QDate::currentDate()));
    QVERIFY(!shown("homeAccountName"));  // not an account
    QVERIFY(shown("releasesEmpty"));     // no films, nothing loading
    QSignalSpy navigations(find("homeScreen"), SIGNAL(navigateRequested(int)));
    QQuickItem* live = find("liveCard");
    // The click lands 40 pixels into the live card, which requests navigation to index 1.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, live->mapToScene(QPointF(40, 40)).toPoint());
    QTRY_COMPARE(navigations.size(), 1);
    QCOMPARE(navigations[0][0].toInt(), 1);
  }

  void cleanWelcome() {
    open({420, 860});
    QTRY_VERIFY(shown("homeCleanLayout"));
    // Without an account, the welcome uses the name "Geral" and no account chip appears.
    QCOMPARE(find("welcomeText")->property("text").toString(), QStringLiteral("Bem-vindo de volta, Geral"));
    QVERIFY(!shown("accountChip"));
  }

  // The panel's form follows the window across 650 pixels.
  void movieDetailForms() {
    // At 900 pixels wide the window is above the 650-pixel threshold, so the panel opens in its
    // wide form.
    auto view = test::showSnippet("MovieDetailModal { objectName: 'modal' }", {900, 700});
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QObject* modal = view->rootObject()->findChild<QObject*>(QStringLiteral("modal"));
    QVERIFY(modal);
    const QVariantMap film{{"streamId", "5"}, {"name", "Duna"}, {"url", "http://127.0.0.1:9/5.mp4"},
                           {"poster", ""}, {"rating", 7.46}, {"year", "2021"}, {"isFavorite", false}};
    QMetaObject::invokeMethod(modal, "show", Q_ARG(QVariant, film));
    QTRY_VERIFY(modal->property("opened").toBool());
    QVERIFY(modal->property("wide").toBool());
    QQuickItem* rating = test::findItem(view->contentItem(), QStringLiteral("movieRating"));
    QVERIFY(rating);
    // The rating 7.46 is shown with one decimal as "7.5".
    QCOMPARE(rating->property("text").toString(), QStringLiteral("7.5"));
    // At 600 pixels wide the window is below 650, so the panel switches to its narrow form.
    view->resize(600, 800);
    QTRY_VERIFY(!modal->property("wide").toBool());
  }
};

QTEST_MAIN(HomeViewTest)
#include "tst_home_view.moc"
