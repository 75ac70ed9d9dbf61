// The shell's layouts: the bottom bar on narrow windows (and not under the player), the sidebar
// on wide ones, and the favourites header.
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "app_view.h"
#include "shell/main_navigation_shell.h"

using namespace orbit;

class ShellViewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QQuickView> m_view;

  QQuickItem* find(const char* name) const { return test::findItem(m_view->rootObject(), QLatin1String(name)); }
  MainNavigationShellState* shell() const {
    return find("mainNavigationShell")->property("shellState").value<MainNavigationShellState*>();
  }

 private Q_SLOTS:
  void init() {
    m_view = test::showAppView();
    QVERIFY(m_view);
    QTRY_VERIFY(!shell()->isBooting());  // nothing stored, no cloud: start-up ends at once
  }

  void cleanup() { m_view.reset(); }

  void layouts_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("narrow");
    QTest::newRow("749x500") << QSize(749, 500) << true;
    QTest::newRow("750x500") << QSize(750, 500) << false;
    QTest::newRow("900x1000") << QSize(900, 1000) << true;
  }

  void layouts() {
    QFETCH(QSize, size);
    QFETCH(bool, narrow);
    m_view->resize(size);
    QTRY_COMPARE(find("shellBottomBar")->isVisible(), narrow);
    QCOMPARE(find("orbitNavSidebar")->isVisible(), !narrow);

    shell()->selectSection(4);
    QTRY_COMPARE(find("favoritesHeader")->isVisible(), narrow);

    // The bar leaves while the player or a series detail is shown, and comes back.
    shell()->playMedia(QStringLiteral("Canal"), QStringLiteral("http://127.0.0.1:9/live/a/b/1.ts"),
                       QStringLiteral("live"), QString());
    QTRY_VERIFY(find("playerScreen"));
    QVERIFY(!find("shellBottomBar")->isVisible());
    shell()->stopPlayer();
    QTRY_VERIFY(!find("playerScreen"));
    QCOMPARE(find("shellBottomBar")->isVisible(), narrow);
    shell()->openSeriesDetail({{QStringLiteral("name"), QStringLiteral("Série")}});
    QVERIFY(!find("shellBottomBar")->isVisible());
  }
};

QTEST_MAIN(ShellViewTest)
#include "tst_shell_view.moc"
