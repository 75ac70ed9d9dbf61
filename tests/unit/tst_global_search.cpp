// The global search: six of each at most, names as typed (blanks too), kids never see adult
// items, locked categories stay out.
#include <QTest>

#include "local_services.h"
#include "services/parental_control_service.h"
#include "shell/global_search.h"

using namespace orbit;

namespace {

LiveChannelList channels(const QList<std::pair<QString, QString>>& nameAndCategory) {
  LiveChannelList list;
  using C = CatalogueColumns<LiveChannel>;
  int n = 0;
  for (const auto& [name, category] : nameAndCategory) {
    const qsizetype row = list.addRow();
    list.setText(row, C::Id, QString::number(++n));
    list.setText(row, C::Name, name);
    list.setText(row, C::CategoryName, category);
    list.setText(row, C::Url, QStringLiteral("http://h/%1.ts").arg(n));
  }
  return list;
}

// Film rows get no id, and every row gets the same year and genre, which the search joins into the
// detail "2024 • Ação".
VodMovieList films(const QList<std::pair<QString, QString>>& nameAndCategory) {
  VodMovieList list;
  using C = CatalogueColumns<VodMovie>;
  for (const auto& [name, category] : nameAndCategory) {
    const qsizetype row = list.addRow();
    list.setText(row, C::Name, name);
    list.setText(row, C::CategoryName, category);
    list.setText(row, C::Year, QStringLiteral("2024"));
    list.setText(row, C::Genre, QStringLiteral("Ação"));
  }
  return list;
}

QStringList names(const QList<SearchHit>& hits) {
  QStringList out;
  for (const SearchHit& hit : hits) out << hit.name;
  return out;
}

}  // namespace

// Builds small channel and film lists by hand and calls `searchCatalogue` directly, with the
// profile and lock set through storage.
class GlobalSearchTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;

  // `kids` picks "prof_2" over "prof_1", and `lock` switches parental control on or off.
  void profile(bool kids, bool lock) {
    test::waitFor(m_services->storage.setActiveProfileId(kids ? QStringLiteral("prof_2") : QStringLiteral("prof_1")));
    test::waitFor(m_services->storage.setParentalEnabled(lock));
  }

 private Q_SLOTS:
  // The session is locked at the start of each test so that categories unlocked earlier do not
  // carry over through the static service.
  void init() {
    m_services = std::make_unique<test::LocalServices>();
    ParentalControlService::useStorage(&m_services->storage);
    ParentalControlService::lockSession();
  }

  void cleanup() {
    ParentalControlService::useStorage(nullptr);
    m_services.reset();
  }

  // All twenty names contain "a", yet each list is cut to six, and the first one kept is the first
  // one given.
  void sixOfEachAtMost() {
    profile(false, false);
    QList<std::pair<QString, QString>> many;
    for (int i = 0; i < 20; ++i) many << std::pair{QStringLiteral("Canal %1").arg(i), QStringLiteral("Geral")};
    const SearchResults results = searchCatalogue(channels(many), films(many), QStringLiteral("a"), false);
    QCOMPARE(results.channels.size(), 6);
    QCOMPARE(results.films.size(), 6);
    QCOMPARE(results.channels.first().name, QStringLiteral("Canal 0"));  // list order
    QCOMPARE(results.films.first().detail, QStringLiteral("2024 • Ação"));
    // An empty query returns no channels at all instead of matching everything.
    QVERIFY(searchCatalogue(channels(many), films(many), QString(), false).channels.isEmpty());
  }

  // "   " matches only the name with three spaces in a row, so the query is not trimmed; "esp"
  // finds "ESPORTE", so case is ignored.
  void queryAsTyped() {
    profile(false, false);
    const auto list = channels({{"Canal   Três", "Geral"}, {"Canal Um", "Geral"}, {"ESPORTE", "Geral"}});
    QCOMPARE(names(searchCatalogue(list, {}, QStringLiteral("   "), false).channels), QStringList{"Canal   Três"});
    QCOMPARE(names(searchCatalogue(list, {}, QStringLiteral("esp"), false).channels), QStringList{"ESPORTE"});
  }

  // With only the lock on, the "Adultos" category drops out while "Canal Hot Filmes" in "Geral"
  // stays; the kids profile also drops that name.
  void parentalRules_data() {
    QTest::addColumn<bool>("kids");
    QTest::addColumn<bool>("lock");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("open") << false << false << QStringList{"Canal Hot Filmes", "Filmes Adultos", "Filmes Livres"};
    QTest::newRow("locked categories out") << false << true << QStringList{"Canal Hot Filmes", "Filmes Livres"};
    QTest::newRow("kids: no adult name or category") << true << false << QStringList{"Filmes Livres"};
  }

  // `kids` drives both the stored profile and the last argument of `searchCatalogue`.
  void parentalRules() {
    QFETCH(bool, kids);
    QFETCH(bool, lock);
    QFETCH(QStringList, found);
    profile(kids, lock);
    const auto list = channels({{"Canal Hot Filmes", "Geral"}, {"Filmes Adultos", "Adultos"}, {"Filmes Livres", "Geral"}});
    QCOMPARE(names(searchCatalogue(list, {}, QStringLiteral("filmes"), kids).channels), found);
  }
};

QTEST_GUILESS_MAIN(GlobalSearchTest)
#include "tst_global_search.moc"
