// The sidebar and the pills: one selected section at most, the labels and badge, the search
// pill's close icon.
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include "app_view.h"

using namespace orbit;

// Builds sidebar and search-pill snippets in a fresh view per test and checks them by object name.
class NavigationViewsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QQuickView> m_view;

  QQuickItem* find(const QString& name) const {
    // Searches from the root object of the snippet, returning null for a name that is not there.
    return test::findItem(m_view->rootObject(), name);
  }

 private Q_SLOTS:
  void cleanup() { m_view.reset(); }

  void sidebarSelection_data() {
    QTest::addColumn<int>("index");
    // Rows run from -1 to 7, one past each end of the seven items, so out-of-range indexes are
    // covered on both sides.
    for (int i = -1; i <= 7; ++i) QTest::newRow(qPrintable(QString::number(i))) << i;
  }

  void sidebarSelection() {
    QFETCH(int, index);
    // The index is written straight into the QML source of the snippet.
    m_view = test::showSnippet("OrbitNavSidebar { objectName: 'bar'; height: 700; selectedIndex: " +
                               QByteArray::number(index) + " }", {260, 720});
    QVERIFY(m_view);
    int selected = 0;
    for (int i = 0; i < 7; ++i) {
      QQuickItem* item = find(QStringLiteral("navItem%1").arg(i));
      QVERIFY(item);
      // Any item that reports itself selected must be the one at the requested index.
      if (item->property("selected").toBool()) {
        ++selected;
        QCOMPARE(i, index);
      }
    }
    // For example, index 3 gives exactly one selected item, while -1 and 7 give none.
    QCOMPARE(selected, index >= 0 && index <= 6 ? 1 : 0);
  }

  void sidebarItemsAndTaps() {
    m_view = test::showSnippet("OrbitNavSidebar { objectName: 'bar'; height: 700 }", {260, 720});
    const QStringList labels = {"Início", "TV ao Vivo", "Filmes", "Séries", "Favoritos", "Minhas Listas",
                                "Configurações"};
    for (int i = 0; i < 7; ++i)
      QCOMPARE(find(QStringLiteral("navItem%1").arg(i))->property("label").toString(), labels[i]);
    QCOMPARE(find(QStringLiteral("navItem1"))->property("badgeText").toString(), QStringLiteral("LIVE"));
    // The selected signal is declared in QML and has no C++ member pointer, so the spy uses the
    // string signature.
    QSignalSpy selected(find(QStringLiteral("bar")), SIGNAL(selected(int)));
    QQuickItem* films = find(QStringLiteral("navItem2"));
    // The click lands at (20, 20) inside the Filmes item, expecting selected(2).
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, films->mapToScene(QPointF(20, 20)).toPoint());
    QTRY_COMPARE(selected.size(), 1);
    QCOMPARE(selected[0][0].toInt(), 2);
  }

  void searchPillCloseIcon() {
    // The onCleared handler empties the text, so the clear icon is expected to follow the text
    // being empty or not.
    m_view = test::showSnippet("SidebarSearchPill { objectName: 'pill'; width: 240; onCleared: text = '' }");
    QQuickItem* field = find(QStringLiteral("searchField"));
    QQuickItem* close = find(QStringLiteral("searchClear"));
    QVERIFY(!close->isVisible());
    field->forceActiveFocus();
    QTest::keyClick(m_view.get(), Qt::Key_A);
    QVERIFY(close->isVisible());
    QTest::keyClick(m_view.get(), Qt::Key_Backspace);
    QVERIFY(!close->isVisible());
    QTest::keyClick(m_view.get(), Qt::Key_B);
    // Emitting cleared directly runs the snippet's handler, which empties the text and so hides
    // the icon.
    QMetaObject::invokeMethod(find(QStringLiteral("pill")), "cleared");
    QVERIFY(!close->isVisible());
  }
};

QTEST_MAIN(NavigationViewsTest)
#include "tst_navigation_views.moc"
