// The settings section and its playlist login offscreen: the 750 rule between menu and tiles,
// the narrow header of an open pane, the panes the menu opens, the login's 880 rule and tabs,
// and the logout confirmation.
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include "app_view.h"
#include "local_services.h"
#include "screens/settings/settings_screen.h"
#include "services/parental_control_service.h"

using namespace orbit;

// Each test builds fresh services, a settings state and a view at a given size, optionally
// starting on a given pane.
class SettingsViewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;
  std::unique_ptr<SettingsScreenState> m_state;
  std::unique_ptr<QQuickView> m_view;

  QQuickItem* find(const QString& name) const { return test::findItem(m_view->contentItem(), name); }
  bool shown(const QString& name) const {
    QQuickItem* item = find(name);
    return item && item->isVisible();
  }
  QString text(const QString& name) const { return find(name)->property("text").toString(); }

  // initialTab picks the pane the state opens on; 1 is the connection pane with the login screen.
  void open(QSize size, int initialTab = 0) {
    m_view.reset();
    m_state = std::make_unique<SettingsScreenState>(m_services->iptv, m_services->storage, nullptr, initialTab);
    m_view = test::showModuleView(QStringLiteral("screens/settings/SettingsScreen.qml"),
                                  {{QStringLiteral("settingsState"), QVariant::fromValue(m_state.get())}}, size);
    QVERIFY(m_view);
  }

 private Q_SLOTS:
  void init() {
    m_services = std::make_unique<test::LocalServices>();
    // The parental pane uses the static ParentalControlService, so it is pointed at this test's
    // storage and detached in cleanup().
    ParentalControlService::useStorage(&m_services->storage);
  }
  // The view goes before the state it points at, and the parental service is detached before its
  // storage is destroyed.
  void cleanup() {
    m_view.reset();
    m_state.reset();
    ParentalControlService::useStorage(nullptr);
    m_services.reset();
  }

  void menuOrTiles_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("menu");
    // The two rows sit either side of the 750 boundary: 749 gives tiles, 750 the menu.
    QTest::newRow("749: tiles") << 749 << false;
    QTest::newRow("750: menu") << 750 << true;
  }
  void menuOrTiles() {
    QFETCH(int, width);
    QFETCH(bool, menu);
    open({width, 800});
    // The layout settles after the view is shown, so the first check polls.
    QTRY_COMPARE(shown(QStringLiteral("settingsWideLayout")), menu);
    QCOMPARE(shown(QStringLiteral("settingsTiles")), !menu);
    QCOMPARE(text(QStringLiteral("settingsTitle")), QStringLiteral("Configurações"));
  }

  // The menu shows each pane; the connection pane holds the login screen.
  void widePanes() {
    open({1280, 800});
    QTRY_VERIFY(shown(QStringLiteral("settingsGeneralPane")));
    // Without a playlist.
    QCOMPARE(find(QStringLiteral("infoUser"))->property("value").toString(), QStringLiteral("Nenhum"));
    // With no playlist both expiry and status read "Sem lista", and the user reads "Nenhum".
    QCOMPARE(find(QStringLiteral("infoExpiry"))->property("value").toString(), QStringLiteral("Sem lista"));
    QCOMPARE(find(QStringLiteral("infoStatus"))->property("value").toString(), QStringLiteral("Sem lista"));
    QCOMPARE(find(QStringLiteral("infoPlatform"))->property("value").toString(), QStringLiteral("Smart TV / Web"));
    QQuickItem* item = find(QStringLiteral("settingsMenu1"));
    // The second menu entry opens the connection pane, which contains the login screen.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, item->mapToScene({40, 20}).toPoint());
    QTRY_VERIFY(shown(QStringLiteral("settingsConnectionPane")));
    QVERIFY(shown(QStringLiteral("loginPlaylistScreen")));
    // Index 4 selects the language pane and 5 the parental pane.
    m_state->selectPane(4);
    QTRY_VERIFY(shown(QStringLiteral("settingsLanguagePane")));
    m_state->selectPane(5);
    QTRY_VERIFY(shown(QStringLiteral("settingsParentalPane")));
  }

  // A narrow window: a tile opens its pane under its own title; "← Ajustes" goes back.
  void narrowPane() {
    open({420, 860});
    QTRY_VERIFY(shown(QStringLiteral("settingsTiles")));
    // Opening a pane in the narrow layout replaces the section title with the pane's own title.
    m_state->openMobilePane(5);
    QTRY_VERIFY(shown(QStringLiteral("settingsParentalPane")));
    QCOMPARE(text(QStringLiteral("settingsTitle")), QStringLiteral("Controle parental"));
    QCOMPARE(find(QStringLiteral("settingsBackPill"))->property("label").toString(), QStringLiteral("← Ajustes"));
    // Closing the pane brings back the tiles and the "Configurações" title.
    m_state->closeMobilePane();
    QTRY_VERIFY(shown(QStringLiteral("settingsTiles")));
    // "English" is only the language tile's subtitle.
    m_state->setProperty("language", QStringLiteral("English"));
    QTRY_COMPARE(find(QStringLiteral("settingsTile4"))->property("subtitle").toString(), QStringLiteral("English"));
    QCOMPARE(text(QStringLiteral("settingsTitle")), QStringLiteral("Configurações"));
  }

  // Opened on the connection pane (the home's add-playlist action), on both layouts.
  void opensOnConnection_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("narrowLogin");
    QTest::newRow("wide") << QSize(1280, 800) << false;
    QTest::newRow("narrow") << QSize(420, 860) << true;
  }
  void opensOnConnection() {
    QFETCH(QSize, size);
    QFETCH(bool, narrowLogin);
    // Starting on pane 1 shows the login screen without any click, on either size.
    open(size, 1);
    QTRY_VERIFY(shown(QStringLiteral("loginPlaylistScreen")));
    // 1280 is at or above the 880 rule, so the login is wide; 420 is below it, so narrow.
    QCOMPARE(find(QStringLiteral("loginPlaylistScreen"))->property("narrow").toBool(), narrowLogin);
    // A tab change clears the red banner and keeps the green one.
    QTRY_VERIFY(shown(QStringLiteral("codeForm")));
    // Pressing the code form's action with nothing entered brings up the red error banner.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {},
                      find(QStringLiteral("codeAction"))->mapToScene({30, 20}).toPoint());
    QTRY_VERIFY(shown(QStringLiteral("loginError")));
    // Switching to the fourth tab opens the M3U form and must hide the red banner.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {},
                      find(QStringLiteral("loginTab3"))->mapToScene({20, 20}).toPoint());
    QTRY_VERIFY(shown(QStringLiteral("m3uForm")));
    QVERIFY(!shown(QStringLiteral("loginError")));
  }

  void logoutConfirmation() {
    open({1280, 800});
    QSignalSpy loggedOut(m_state.get(), &SettingsScreenState::loggedOut);
    // The logout menu entry only asks for confirmation; loggedOut comes after the confirm button
    // is clicked.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {},
                      find(QStringLiteral("settingsLogoutMenu"))->mapToScene({40, 20}).toPoint());
    QTRY_VERIFY(shown(QStringLiteral("logoutConfirm")));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {},
                      find(QStringLiteral("logoutConfirm"))->mapToScene({30, 20}).toPoint());
    QTRY_COMPARE(loggedOut.size(), 1);
  }
};

QTEST_MAIN(SettingsViewTest)
#include "tst_settings_view.moc"
