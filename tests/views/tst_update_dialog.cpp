// The update offer: which versions prompt, and the dialog in both forms.
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "app_view.h"
#include "widgets/orbit_update_dialog.h"

using namespace orbit;

// Covers version comparison, how a published answer becomes an offer, how download addresses are
// resolved, and the dialog in its optional and forced forms.
class UpdateDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QQuickView> m_view;

  // Finds the popup by object name among the state's children, and returns null when show() gave
  // no state, so the test fails at QVERIFY instead of crashing.
  QObject* popup(OrbitUpdateDialog* state) {
    return state ? state->findChild<QObject*>(QStringLiteral("orbitUpdateDialog")) : nullptr;
  }

 private Q_SLOTS:
  void initTestCase() {
    m_view = test::showAppView();
    QVERIFY(m_view);
  }

  void newerVersions_data() {
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("newer");
    const std::pair<const char*, bool> rows[] = {{"1.0.1", true},  {"1.1", true},   {"2", true},
                                                 {"1.0", false},   {"1.0.0", false}, {"1.0.0.9", false},
                                                 {"0.9.9", false}, {"v1.2.0", false}, {"1.x.5", true}};
    for (const auto& [v, n] : rows) QTest::newRow(v) << QString::fromLatin1(v) << n;
  }

  void newerVersions() {
    QFETCH(QString, published);
    QFETCH(bool, newer);
    QCOMPARE(OrbitUpdateDialog::isNewerVersion(published, QStringLiteral("1.0.0")), newer);
  }

  // Per these expectations, no answer or an empty object gives no offer; a numeric latest_version
  // becomes the text "2"; min_version alone supplies the latest version; and a current version of
  // 1.0.0 with min_version 3 yields no offer.
  void offers() {
    const QString v = QStringLiteral("1.0.0");
    QVERIFY(!OrbitUpdateDialog::offerFor(std::nullopt, v));
    QVERIFY(!OrbitUpdateDialog::offerFor(Json::object(), v));
    QCOMPARE(OrbitUpdateDialog::offerFor(Json{{"latest_version", 2}}, v)->latestVersion, QStringLiteral("2"));
    QCOMPARE(OrbitUpdateDialog::offerFor(Json{{"min_version", "1.3"}}, v)->latestVersion, QStringLiteral("1.3"));
    QVERIFY(!OrbitUpdateDialog::offerFor(Json{{"latest_version", "1.0.0"}, {"min_version", "3"}}, v));
    const auto plain = OrbitUpdateDialog::offerFor(Json{{"latest_version", "1.1"}, {"force_update", "true"}}, v);
    QVERIFY(!plain->forceUpdate);  // a text does not force
    // The answer names no download path, so the offer falls back to this default.
    QCOMPARE(plain->downloadUrl, QStringLiteral("/orbitplayer.apk"));
    QVERIFY(OrbitUpdateDialog::offerFor(Json{{"latest_version", "1.1"}, {"force_update", true}}, v)->forceUpdate);

    // A path starting with "/" is joined to the portal base, while a full URL is kept as given.
    QCOMPARE(OrbitUpdateDialog::downloadAddress("/files/app.exe", "https://portal.test"),
             QUrl("https://portal.test/files/app.exe"));
    QCOMPARE(OrbitUpdateDialog::downloadAddress("https://cdn.test/a.exe", "https://portal.test"),
             QUrl("https://cdn.test/a.exe"));
  }

  void dialogForms_data() {
    QTest::addColumn<bool>("forced");
    QTest::newRow("optional") << false;
    QTest::newRow("forced") << true;
  }

  void dialogForms() {
    QFETCH(bool, forced);
    UpdateOffer offer{QStringLiteral("1.2.0"), std::nullopt, QStringLiteral("/orbitplayer.apk"), forced};
    OrbitUpdateDialog* state = OrbitUpdateDialog::show(m_view->rootObject(), offer, "1.0.0", "https://portal.test");
    QObject* dialog = popup(state);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(state->noteLines().size(), 5);  // the built-in notes without published ones
    auto* later = dialog->findChild<QQuickItem*>(QStringLiteral("laterButton"));
    auto* update = dialog->findChild<QQuickItem*>(QStringLiteral("updateButton"));
    QVERIFY(later && update);
    QCOMPARE(later->isVisible(), !forced);
    QCOMPARE(update->property("text").toString(), QStringLiteral("Atualizar Agora"));
    QCOMPARE(dialog->findChild<QQuickItem*>(QStringLiteral("latestVersionText"))->property("text").toString(),
             QStringLiteral("v1.2.0"));
    // A tap outside closes only the optional form.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(5, 5));
    // A fixed wait is used rather than QTRY because the forced row expects nothing to change, and
    // the wait gives the optional form time to finish closing.
    QTest::qWait(300);
    QCOMPARE(dialog->property("opened").toBool(), forced);
    // The popup is found as a child of the state, so deleting the state removes this row's popup
    // before the next row shows its own.
    delete state;
  }
};

QTEST_MAIN(UpdateDialogTest)
#include "tst_update_dialog.moc"
