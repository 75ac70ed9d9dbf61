// Adult content rules: the keyword list and the whole-word pattern, and how kids mode, the lock
// switch, the hide switch and the unlocked set decide what is hidden or locked.
#include <QTemporaryDir>
#include <QTest>

#include "services/parental_control_service.h"
#include "services/storage_service.h"
#include "wait.h"

using namespace orbit;
using Parental = ParentalControlService;

// Each test builds a fresh StorageService in its own temporary directory and hands it to the
// static ParentalControlService, so switches and the unlocked set set by one test never carry into
// the next.
class ParentalControlTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<StorageService> m_storage;

  // Kids mode is reached by making prof_2 the active profile (prof_1 otherwise); each write is
  // awaited through test::waitFor so the service reads the new value in the checks that follow.
  void setUp(bool kids, bool lock, bool hide) {
    test::waitFor(m_storage->setActiveProfileId(kids ? QStringLiteral("prof_2") : QStringLiteral("prof_1")));
    test::waitFor(m_storage->setParentalEnabled(lock));
    test::waitFor(m_storage->setHideAdultCategories(hide));
  }

 private Q_SLOTS:
  // lockSession empties the unlocked set, as lockSessionAsksAgain shows; calling it here keeps an
  // id unlocked in an earlier test from opening a category in this one.
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_storage = std::make_unique<StorageService>(m_dir->filePath(QStringLiteral("p.ini")), QStringLiteral("0000"));
    QCoro::waitFor(m_storage->init());
    Parental::useStorage(m_storage.get());
    Parental::lockSession();
  }

  // The service is detached before the storage it points at is destroyed, and pending writes are
  // awaited through flushed() so the reset does not cut off a write in progress.
  void cleanup() {
    Parental::useStorage(nullptr);
    test::waitFor(m_storage->flushed());
    m_storage.reset();
  }

  // The false rows are words that merely contain a keyword or a number ("Hotelaria", "Essex",
  // "Filmes 2018"), so these rows check whole-word matching; "Essex Adult" is still true through
  // its own whole word.
  void adultNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("adult");
    const std::pair<const char*, bool> rows[] = {
        {"Adultos", true},          {"Filmes 18+", true},     {"Canais +18", true},
        {"Filmes [18]", true},      {"Canais (18)", true},    {"Canais ( +18 )", true},
        {"Canal Hot", true},        {"SEXY TV", true},        {"Filmes [ XXX ]", true},
        {"Canal Prive", true},      {"  ONLYFANS  ", true},   {"Essex Adult", true},
        {"Hotelaria", false},       {"Sexta-feira", false},   {"Sessão da Tarde", false},
        {"Essex", false},           {"Filmes 2018", false},   {"", false},
        {"   ", false},             {"Esportes", false}};
    // QTest needs a non-empty row name, so the empty name gets "(empty)"; "   " is not empty and
    // keeps its own text as the row name.
    for (const auto& [name, adult] : rows) QTest::newRow(*name ? name : "(empty)") << QString::fromUtf8(name) << adult;
  }

  // Runs once per row of adultNames_data, comparing isAdultCategory with the expected flag.
  void adultNames() {
    QFETCH(QString, name);
    QFETCH(bool, adult);
    QCOMPARE(Parental::isAdultCategory(name), adult);
  }

  // The title alone can make content adult: "Noite Hot" in the neutral category "Filmes" counts,
  // while "Noite" in the same category does not.
  void adultContent() {
    QVERIFY(Parental::isAdultContent(QStringLiteral("Filme"), QStringLiteral("Adultos")));
    QVERIFY(Parental::isAdultContent(QStringLiteral("Noite Hot"), QStringLiteral("Filmes")));
    QVERIFY(!Parental::isAdultContent(QStringLiteral("Noite"), QStringLiteral("Filmes")));
  }

  // unlocked means category id "42" is unlocked before the checks; locked and hidden are the
  // expected answers for the adult category "Adultos".
  void lockAndHide_data() {
    QTest::addColumn<bool>("kids");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<bool>("unlocked");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("hidden");
    // Read the last row as: kids mode locks "Adultos" with the lock switch off and id 42 unlocked,
    // and hides it with the hide switch off.
    QTest::newRow("lock off: listed and open") << false << false << false << false << false << false;
    QTest::newRow("hide switch: not listed") << false << false << true << false << false << true;
    QTest::newRow("lock on: locked") << false << true << false << false << true << false;
    QTest::newRow("lock on, unlocked this run") << false << true << false << true << false << false;
    QTest::newRow("kids: locked even when unlocked, hidden") << true << false << false << true << true << true;
  }

  void lockAndHide() {
    QFETCH(bool, kids);
    QFETCH(bool, lock);
    QFETCH(bool, hide);
    QFETCH(bool, unlocked);
    QFETCH(bool, locked);
    QFETCH(bool, hidden);
    setUp(kids, lock, hide);
    // The unlock is by id, so the lock check below must pass the same id "42" for it to count.
    if (unlocked) Parental::unlockCategory(QStringLiteral("42"));
    QCOMPARE(Parental::isCategoryLocked(QStringLiteral("Adultos"), QStringLiteral("42")), locked);
    QCOMPARE(Parental::shouldHideCategory(QStringLiteral("Adultos")), hidden);
    // Other categories are never locked or hidden.
    QVERIFY(!Parental::isCategoryLocked(QStringLiteral("Esportes"), QStringLiteral("7")));
    QVERIFY(!Parental::shouldHideCategory(QStringLiteral("Esportes")));
  }

  // Unlocking lasts only until lockSession, and only for a call that carries the unlocked id.
  void lockSessionAsksAgain() {
    setUp(false, true, false);
    Parental::unlockCategory(QStringLiteral("42"));
    QCOMPARE(Parental::unlockedCategoryIds(), QSet<QString>{QStringLiteral("42")});
    QVERIFY(!Parental::isCategoryLocked(QStringLiteral("Adultos"), QStringLiteral("42")));
    // Without an id the unlocked set cannot match, so the category stays locked even though "42"
    // is unlocked.
    QVERIFY(Parental::isCategoryLocked(QStringLiteral("Adultos")));  // no id: stays locked
    Parental::lockSession();
    QVERIFY(Parental::unlockedCategoryIds().isEmpty());
    QVERIFY(Parental::isCategoryLocked(QStringLiteral("Adultos"), QStringLiteral("42")));
  }
};

QTEST_GUILESS_MAIN(ParentalControlTest)
#include "tst_parental_control.moc"
