// The shell's layouts: the bottom bar on narrow windows (and not under the player), the sidebar
// on wide ones, the favourites header, and the global search handing over to the player.
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "app_view.h"
#include "shell/main_navigation_shell.h"

using namespace orbit;

class ShellViewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QQuickView> m_view;

  // From the window, so that popups (in the overlay) are found too.
  QQuickItem* find(const char* name) const { return test::findItem(m_view->contentItem(), QLatin1String(name)); }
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
    QVERIFY(find("homeScreen"));  // the home draws its own top bar, no sidebar
    QVERIFY(!find("orbitNavSidebar")->isVisible());

    shell()->selectSection(4);
    QTRY_COMPARE(find("favoritesHeader")->isVisible(), narrow);
    QTRY_VERIFY(find("favoritesScreen"));
    QCOMPARE(find("favoritesEmpty")->property("text").toString(), QStringLiteral("Nenhum canal favoritado ainda."));
    QCOMPARE(find("orbitNavSidebar")->isVisible(), !narrow);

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

  // "Buscar" opens the search; choosing a result closes it, then the player opens.
  void searchClosesBeforePlaying() {
    m_view->resize(420, 860);
    QQuickItem* search = find("bottomItem4");
    QTRY_VERIFY(search && search->isVisible());
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, search->mapToScene(QPointF(20, 20)).toPoint());
    QObject* dialog = m_view->rootObject()->findChild<QObject*>(QStringLiteral("globalSearchDialog"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QTRY_VERIFY(find("globalSearchHint") && find("globalSearchHint")->isVisible());
    QCOMPARE(find("globalSearchHint")->property("text").toString(),
             QStringLiteral("Digite o nome de um canal, filme ou série."));
    bool closedFirst = false;
    connect(shell(), &MainNavigationShellState::changed, this,
            [&] { if (shell()->showPlayer()) closedFirst = !dialog->property("visible").toBool(); });
    QMetaObject::invokeMethod(dialog, "chosen", Q_ARG(QString, QStringLiteral("Canal")),
                              Q_ARG(QString, QStringLiteral("http://127.0.0.1:9/live/a/b/1.ts")),
                              Q_ARG(QString, QStringLiteral("live")), Q_ARG(QString, QString()));
    QVERIFY(shell()->showPlayer());
    QVERIFY(closedFirst);
  }

  // The profile picker lists the profiles with the active one marked; choosing it closes.
  void profilePicker() {
    shell()->showProfileDialog();
    QObject* dialog = m_view->rootObject()->findChild<QObject*>(QStringLiteral("profileDialog"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(find("profileDialogTitle")->property("text").toString(), QStringLiteral("Quem está assistindo?"));
    QQuickItem* row = find("profileRow");
    QVERIFY(row && row->width() <= 440);
    QQuickItem* active = find("profile_prof_1");
    QVERIFY(active && find("profile_prof_2"));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, active->mapToScene(QPointF(42, 42)).toPoint());
    QTRY_VERIFY(!dialog->property("visible").toBool());
  }

  // Live TV fills the window without the sidebar; its back entry goes home.
  void liveSection() {
    shell()->selectSection(1);
    QTRY_VERIFY(find("liveTvScreen"));
    QVERIFY(!find("orbitNavSidebar")->isVisible());
    QQuickItem* back = find("liveBack");
    QTRY_VERIFY(back && back->isVisible());
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, back->mapToScene(QPointF(20, 20)).toPoint());
    QTRY_COMPARE(shell()->currentIndex(), 0);
    QTRY_VERIFY(!find("liveTvScreen"));
  }
};

QTEST_MAIN(ShellViewTest)
#include "tst_shell_view.moc"
