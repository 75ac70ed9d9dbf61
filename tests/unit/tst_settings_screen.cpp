// The settings screen's rules over a local store: the opening pane, the account summary, the
// PIN change against the stored PIN, the re-lock row, the choices only this screen holds, and
// what a login success does.
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "local_services.h"
#include "screens/settings/settings_screen.h"
#include "services/parental_control_service.h"

using namespace orbit;

// Each test starts from new local services built in init, with the parental-control service
// pointed at their storage and its session locked, so unlocked categories never carry over from
// one test to the next.
class SettingsScreenTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;

  // Builds the screen state on the shared IPTV and storage services, with no parent and opening on
  // initialTab; the caller owns the returned object.
  std::unique_ptr<SettingsScreenState> open(int initialTab = 0) {
    return std::make_unique<SettingsScreenState>(m_services->iptv, m_services->storage, nullptr, initialTab);
  }

  // Stores an M3U playlist with the given user name and blocks on setPlaylist until it finishes,
  // so a screen opened afterwards already sees the playlist.
  void connect(const QString& username, const QString& expiry = QString()) {
    IptvPlaylist playlist;
    playlist.id = QStringLiteral("pl_1");
    playlist.name = QStringLiteral("Lista");
    playlist.type = PlaylistType::m3u;
    playlist.username = username;
    // An empty expiry leaves expiryDate untouched; the "without expiry" row expects the screen to
    // show "-" in that case.
    if (!expiry.isEmpty()) playlist.expiryDate = expiry;
    playlist.m3uUrl = QStringLiteral("http://127.0.0.1:9/list.m3u");
    QCoro::waitFor(m_services->iptv.setPlaylist(playlist));
  }

 private Q_SLOTS:
  void init() {
    m_services = std::make_unique<test::LocalServices>();
    // useStorage and lockSession are static and act on the whole service, so cleanup must detach
    // the storage before m_services is destroyed.
    ParentalControlService::useStorage(&m_services->storage);
    ParentalControlService::lockSession();
  }
  void cleanup() {
    // Detaching first means the service no longer holds the storage that reset() is about to free.
    ParentalControlService::useStorage(nullptr);
    m_services.reset();
  }

  void layoutRuleAndOpeningPane() {
    // Narrow means a width below 750: 749 is narrow and 750 is not.
    QVERIFY(SettingsScreenState::isNarrow(749));
    QVERIFY(!SettingsScreenState::isNarrow(750));
    // A default screen opens on tab 0 with no mobile pane chosen (-1) and has not created a login
    // screen.
    auto first = open();
    QCOMPARE(first->activeTab(), 0);
    QCOMPARE(first->mobilePane(), -1);
    QVERIFY(!first->login());
    // Opening on kConnectionPane selects tab 1 and mobile pane 1, and the login screen exists
    // right away.
    auto connection = open(SettingsScreenState::kConnectionPane);
    QCOMPARE(connection->activeTab(), 1);
    QCOMPARE(connection->mobilePane(), 1);
    QVERIFY(connection->login());
    // Entering the connection pane again after another makes a new login screen.
    QPointer<LoginPlaylistState> before = connection->login();
    connection->selectPane(2);
    connection->openMobilePane(2);
    connection->selectPane(1);
    // QPointer becomes null if the old login screen was deleted, so the check holds whether the
    // old one was destroyed or only replaced.
    QVERIFY(connection->login() != before.data());
  }

  void accountSummary_data() {
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<bool>("hasPlaylist");
    QTest::addColumn<QString>("shownUser");
    QTest::addColumn<QString>("shownExpiry");
    QTest::newRow("no playlist") << "" << "" << false << "Nenhum" << "-";
    // A user name of only spaces is still stored, because it is not empty, but the screen trims it
    // and treats the account as having no playlist.
    QTest::newRow("blank user name") << "   " << "01/01/2030" << false << "Nenhum" << "-";
    QTest::newRow("with expiry") << "ana" << "01/01/2030" << true << "ana" << "01/01/2030";
    QTest::newRow("without expiry") << "ana" << "" << true << "ana" << "-";
  }
  void accountSummary() {
    QFETCH(QString, username);
    QFETCH(QString, expiry);
    QFETCH(bool, hasPlaylist);
    QFETCH(QString, shownUser);
    QFETCH(QString, shownExpiry);
    // Only a non-empty user name stores a playlist, so the "no playlist" row runs against an empty
    // store.
    if (!username.isEmpty()) connect(username, expiry);
    auto settings = open();
    QCOMPARE(settings->hasPlaylist(), hasPlaylist);
    QCOMPARE(settings->userName(), shownUser);
    QCOMPARE(settings->expiry(), shownExpiry);
  }

  void pinChange_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("stored");
    // In every failing row, PIN 0000 still verifies after the save, so the stored PIN is 0000
    // before any change; each failing row breaks one rule.
    QTest::newRow("wrong current") << "1111" << "1234" << "1234" << "Senha atual incorreta." << false;
    QTest::newRow("three digits") << "0000" << "123" << "123"
                                  << "A nova senha deve ter exatamente 4 dígitos numéricos." << false;
    QTest::newRow("a letter") << "0000" << "12a4" << "12a4" << "A nova senha deve ter exatamente 4 dígitos numéricos."
                              << false;
    QTest::newRow("a sign") << "0000" << "-123" << "-123" << "A nova senha deve ter exatamente 4 dígitos numéricos."
                            << false;
    QTest::newRow("different confirmation") << "0000" << "1234" << "1235" << "As senhas informadas não coincidem."
                                            << false;
    // The current PIN has spaces around it and still matches, so it is trimmed before it is
    // compared with the stored PIN.
    QTest::newRow("saved") << " 0000 " << "1234" << "1234" << "Nova senha de controle parental salva com sucesso!"
                           << true;
  }
  void pinChange() {
    QFETCH(QString, current);
    QFETCH(QString, fresh);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(bool, stored);
    auto settings = open(5);
    QSignalSpy snacks(settings.get(), &SettingsScreenState::snackRequested);
    // The fields are set by property name, so these strings must match the names the screen
    // declares as Qt properties.
    settings->setProperty("currentPin", current);
    settings->setProperty("newPin", fresh);
    settings->setProperty("confirmPin", confirmation);
    // waitFor blocks until the coroutine ends, so the storage holds its final PIN before the
    // checks below run.
    QCoro::waitFor(settings->saveNewPin());
    QCOMPARE(settings->pinMessage(), message);
    QCOMPARE(settings->pinMessageIsSuccess(), stored);
    // Exactly one of 1234 and 0000 verifies: a failed change leaves 0000 in place, and a success
    // replaces it with 1234.
    QCOMPARE(m_services->storage.verifyParentalPin(QStringLiteral("1234")), stored);
    QCOMPARE(m_services->storage.verifyParentalPin(QStringLiteral("0000")), !stored);
    // Only a success emits a snack and clears newPin; after a failure the typed value stays in the
    // field.
    QCOMPARE(snacks.size(), stored ? 1 : 0);
    QCOMPARE(settings->property("newPin").toString().isEmpty(), stored);
  }

  // The re-lock row exists only while a category is unlocked in this run.
  void relock() {
    auto settings = open(5);
    QVERIFY(!settings->hasUnlockedCategories());
    // The unlock goes through the static service, not through the screen, yet the screen's answer
    // changes, so it reads the service state each time.
    ParentalControlService::unlockCategory(QStringLiteral("5"));
    QVERIFY(settings->hasUnlockedCategories());
    // relock clears the unlocked categories and reports its result through the same pinMessage
    // fields that the PIN change uses.
    settings->relock();
    QVERIFY(!settings->hasUnlockedCategories());
    QCOMPARE(settings->pinMessage(), QStringLiteral("Conteúdo adulto bloqueado novamente."));
    QVERIFY(settings->pinMessageIsSuccess());
  }

  // Language, players, mode and cache stay in the screen: nothing stored changes.
  void localChoicesChangeNothingStored() {
    // Puts a favourite, a history entry and a playlist into the store and waits for them to reach
    // disk, so the file's bytes become the baseline.
    test::waitFor(m_services->storage.toggleFavorite(QStringLiteral("ch_1")));
    WatchHistoryItem watched;
    watched.id = QStringLiteral("http://h/movie/1.mp4");
    test::waitFor(m_services->storage.saveWatchHistory(watched));
    connect(QStringLiteral("ana"));
    test::waitFor(m_services->storage.flushed());
    // Comparing the raw bytes of p.ini catches any write at all, including a rewrite that leaves
    // the values the same.
    QFile file(m_services->dir.filePath(QStringLiteral("p.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    auto settings = open();
    settings->setProperty("language", QStringLiteral("English"));
    settings->setProperty("livePlayer", QStringLiteral("HTML5"));
    settings->setProperty("appMode", QStringLiteral("Minhas listas"));
    settings->clearCache();
    // clearCache only sets the screen's cacheCleared flag here; the byte comparison below shows it
    // wrote nothing to the store file.
    QVERIFY(settings->cacheCleared());
    QCOMPARE(settings->property("language").toString(), QStringLiteral("English"));
    // Waiting for flushed lets any write the choices might have queued land before the file is
    // compared.
    test::waitFor(m_services->storage.flushed());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
  }

  // A list saved in the login: reload asked, first pane on both layouts, the green note.
  void loginSuccess() {
    auto settings = open(SettingsScreenState::kConnectionPane);
    QSignalSpy reloads(settings.get(), &SettingsScreenState::reloadRequested);
    QSignalSpy snacks(settings.get(), &SettingsScreenState::snackRequested);
    // Emits the login screen's saved signal directly; the screen must answer with one reload
    // request, pane 0 in both layouts and a success snack.
    Q_EMIT settings->login()->saved();
    QCOMPARE(reloads.size(), 1);
    QCOMPARE(settings->activeTab(), 0);
    // mobilePane becomes 0 here, unlike the -1 of a freshly opened screen.
    QCOMPARE(settings->mobilePane(), 0);
    // The first argument of the first snackRequested emission is the message text.
    QCOMPARE(snacks.first().first().toString(), QStringLiteral("Servidor / Lista conectada com sucesso!"));
  }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no window system is needed.
QTEST_GUILESS_MAIN(SettingsScreenTest)
#include "tst_settings_screen.moc"
