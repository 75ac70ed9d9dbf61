// The films and series sections over catalogues made by hand: the category they open on, the
// collections, search (genre for series only), the highlighted card, what is remembered, and
// protected categories.
#include <QSignalSpy>
#include <QTest>

#include "local_services.h"
#include "screens/library/library_sections.h"
#include "services/parental_control_service.h"

using namespace orbit;

namespace {

using Categories = QList<IptvCategory>;

// One hand-made title, added to both the film list and the series list under the same id and
// category.
struct Item {
  QString id;
  QString name;
  QString categoryId;
  QString year;
  QString genre;
};

M3uCatalogue catalogue(const Categories& categories, const QList<Item>& items) {
  M3uCatalogue c;
  c.vodCategories = categories;
  c.seriesCategories = categories;
  // A linear lookup; an id missing from the categories gives an empty name.
  const auto categoryName = [&](const QString& id) {
    for (const IptvCategory& category : categories)
      if (category.id == id) return category.name;
    return QString();
  };
  for (const Item& item : items) {
    using F = CatalogueColumns<VodMovie>;
    qsizetype row = c.vodMovies.addRow();
    c.vodMovies.setText(row, F::Id, item.id);
    c.vodMovies.setText(row, F::Name, item.name);
    c.vodMovies.setText(row, F::Year, item.year);
    c.vodMovies.setText(row, F::Genre, item.genre);
    c.vodMovies.setText(row, F::Url, QStringLiteral("http://h/movie/u/p/%1.mp4").arg(item.id));
    c.vodMovies.setText(row, F::CategoryId, item.categoryId);
    c.vodMovies.setText(row, F::CategoryName, categoryName(item.categoryId));
    using S = CatalogueColumns<SeriesItem>;
    row = c.seriesList.addRow();
    c.seriesList.setText(row, S::Id, item.id);
    c.seriesList.setText(row, S::Name, item.name);
    c.seriesList.setText(row, S::Year, item.year);
    c.seriesList.setText(row, S::Genre, item.genre);
    c.seriesList.setText(row, S::CategoryId, item.categoryId);
    c.seriesList.setText(row, S::CategoryName, categoryName(item.categoryId));
  }
  return c;
}

// Category 5 "Adultos" is the one the tests expect to ask for a PIN, and 64 and 110 are the ones
// the films and the series open on.
const Categories kCategories{{"1", "Ação"}, {"64", "Lançamentos"}, {"5", "Adultos"}, {"110", "Novelas BR"}};

// The ids run from 11 to 15 in catalogue order, which the "recent" collection lists in reverse.
const QList<Item> kItems{
    {"11", "Duna", "1", "2021", "Ficção"},
    {"12", "Maré Alta", "64", "2024", "Drama"},
    {"13", "O Segredo", "64", "2019", "Suspense"},
    {"14", "Hot Night", "5", "2020", ""},
    {"15", "Verão Eterno", "110", "2018", "Romance"},
};

// Reads the id role of every row in the screen's current model, in display order.
QStringList listed(LibraryScreenState& screen) {
  QStringList ids;
  for (int row = 0; row < screen.items()->rowCount(); ++row)
    ids << screen.items()->data(screen.items()->index(row), LibraryItemModel::IdRole).toString();
  return ids;
}

}  // namespace

class LibraryScreenTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;
  // Each PIN prompt is logged as "title|message".
  QStringList m_prompts;
  // The answer every PIN prompt gives; false refuses.
  bool m_confirm = false;

  // The PIN prompt is installed before `start()`, so a prompt raised while the screen picks its
  // first category would be recorded.
  std::unique_ptr<LibraryScreenState> open(bool series) {
    std::unique_ptr<LibraryScreenState> screen;
    if (series)
      screen = std::make_unique<SeriesScreenState>(m_services->iptv, m_services->storage);
    else
      screen = std::make_unique<VodScreenState>(m_services->iptv, m_services->storage);
    screen->setPinPrompt([this](QString message, QString title) -> QCoro::Task<bool> {
      m_prompts << title + u'|' + message;
      co_return m_confirm;
    });
    screen->start();
    return screen;
  }

 private Q_SLOTS:
  // The remembered category ids are static per screen type and the unlocks live in the static
  // parental service, so both are reset here to keep tests apart.
  void init() {
    m_services = std::make_unique<test::LocalServices>();
    ParentalControlService::useStorage(&m_services->storage);
    ParentalControlService::lockSession();
    VodScreenState::rememberedCategoryId().reset();
    SeriesScreenState::rememberedCategoryId().reset();
    m_prompts.clear();
    m_confirm = false;
  }

  void cleanup() {
    ParentalControlService::useStorage(nullptr);
    m_services.reset();
  }

  // With no categories, films fall back to 64 with the title "Filmes - Lançamentos" and series to
  // 110 "Novelas BR". Otherwise id 64 wins even when named "Drama", and a "Lançamentos" or
  // "Novelas BR" name wins next. A locked default is passed over, and if every category is locked
  // the first is opened without asking for a PIN. A remembered collection is reopened, while a
  // remembered id that no longer exists falls back to the default.
  void startSelection_data() {
    QTest::addColumn<bool>("series");
    QTest::addColumn<Categories>("categories");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("title");
    QTest::newRow("films, nothing visible") << false << Categories{} << "" << "64" << "Filmes - Lançamentos";
    QTest::newRow("series, nothing visible") << true << Categories{} << "" << "110" << "Novelas BR";
    QTest::newRow("films by id 64") << false << Categories{{"1", "Ação"}, {"64", "Drama"}} << "" << "64" << "Drama";
    QTest::newRow("films by name") << false << Categories{{"1", "Ação"}, {"7", "Lançamentos 2025"}} << "" << "7"
                                   << "Lançamentos 2025";
    QTest::newRow("series by name") << true << Categories{{"1", "Animes"}, {"9", "Novelas BR 2024"}} << "" << "9"
                                    << "Novelas BR 2024";
    QTest::newRow("locked default skipped")
        << false << Categories{{"5", "Lançamentos Adultos"}, {"2", "Drama"}} << "" << "2" << "Drama";
    QTest::newRow("all locked: the first, no PIN")
        << false << Categories{{"5", "Adultos"}, {"6", "Filmes 18+"}} << "" << "5" << "Adultos";
    QTest::newRow("remembered collection") << false << kCategories << "recent" << "recent" << "Recém adicionados";
    QTest::newRow("remembered category gone") << true << kCategories << "77" << "110" << "Novelas BR";
  }

  void startSelection() {
    QFETCH(bool, series);
    QFETCH(Categories, categories);
    QFETCH(QString, remembered);
    QFETCH(QString, expected);
    QFETCH(QString, title);
    m_services->iptv.applyCatalogue(catalogue(categories, kItems));
    // Writes through the static reference of the chosen screen type.
    if (!remembered.isEmpty())
      (series ? SeriesScreenState::rememberedCategoryId() : VodScreenState::rememberedCategoryId()) = remembered;
    auto screen = open(series);
    QCOMPARE(screen->selectedCategoryId(), expected);
    QCOMPARE(screen->title(), title);
    // No row may trigger a PIN prompt while the screen opens.
    QVERIFY(m_prompts.isEmpty());
  }

  // The watch-history entry is keyed by film 13's URL, and 15 is favourited before 11.
  void collections() {
    m_services->iptv.applyCatalogue(catalogue(kCategories, kItems));
    WatchHistoryItem watched;
    watched.id = QStringLiteral("http://h/movie/u/p/13.mp4");
    watched.type = MediaType::movie;
    test::waitFor(m_services->storage.saveWatchHistory(watched));
    test::waitFor(m_services->storage.toggleFavorite(QStringLiteral("15")));
    test::waitFor(m_services->storage.toggleFavorite(QStringLiteral("11")));
    auto films = open(false);
    films->showCollection(LibraryScreenState::kContinue, false);
    // The history entry shows up in the film "Continue" collection as id "13".
    QCOMPARE(listed(*films), QStringList{"13"});
    QCOMPARE(films->title(), QStringLiteral("Continue Assistindo"));
    films->showCollection(LibraryScreenState::kFavorites, false);
    // Favourites follow catalogue order, not the order they were toggled.
    QCOMPARE(listed(*films), (QStringList{"11", "15"}));
    QCOMPARE(films->title(), QStringLiteral("Meus Favoritos"));
    films->showCollection(LibraryScreenState::kRecent, false);
    QCOMPARE(listed(*films), (QStringList{"15", "14", "13", "12", "11"}));
    // Selecting the "all" category lists all five titles again after the collections.
    QCoro::waitFor(films->selectCategory(LibraryScreenState::kAll));
    QCOMPARE(listed(*films).size(), 5);

    auto series = open(true);
    series->showCollection(LibraryScreenState::kFavorites, true);
    QCOMPARE(series->title(), QStringLiteral("Minhas Séries Favoritas"));
    series->showCollection(LibraryScreenState::kContinue, true);
    // The history entry has the type movie, so the series "Continue" stays empty.
    QCOMPARE(listed(*series), QStringList{});  // film entries are not series
  }

  // The name match ignores case, accented letters included. A query of blanks only filters
  // nothing, and genre is searched for series only.
  void search_data() {
    QTest::addColumn<bool>("series");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("name, any case") << false << "MARÉ" << QStringList{"12"};
    QTest::newRow("year") << false << "2019" << QStringList{"13"};
    QTest::newRow("blanks only filter nothing") << false << "   " << QStringList{"11", "12", "13", "14", "15"};
    QTest::newRow("films not by genre") << false << "drama" << QStringList{};
    QTest::newRow("series by genre") << true << "drama" << QStringList{"12"};
  }

  void search() {
    QFETCH(bool, series);
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    m_services->iptv.applyCatalogue(catalogue(kCategories, kItems));
    auto screen = open(series);
    // The search runs over the "all" collection, so every title starts as a candidate.
    screen->showCollection(LibraryScreenState::kAll, false);
    screen->setSearchQuery(query);
    QCOMPARE(listed(*screen), expected);
  }

  // The kids profile removes item 14, whose category is "Adultos", from the recent collection, and
  // the locked "Adultos" entry from the category list.
  void kidsDropAdultItems() {
    m_services->iptv.applyCatalogue(catalogue(kCategories, kItems));
    test::waitFor(m_services->storage.setActiveProfileId(QStringLiteral("prof_2")));
    auto screen = open(false);
    screen->showCollection(LibraryScreenState::kRecent, false);
    QVERIFY(!listed(*screen).contains(QStringLiteral("14")));
    QVERIFY(!screen->categories().contains(QVariant(QVariantMap{{"id", "5"}, {"name", "Adultos"}, {"locked", true}})));
  }

  // Before any hover or open, each screen type reports its own fixed last-chosen id. Hovering sets
  // both the hovered and the last-chosen id, and leaving clears only the hovered one.
  void highlightAndOpen() {
    m_services->iptv.applyCatalogue(catalogue(kCategories, kItems));
    auto films = open(false);
    QCOMPARE(films->lastChosenItemId(), QStringLiteral("2122914"));
    QCOMPARE(open(true)->lastChosenItemId(), QStringLiteral("59992"));
    films->hoverItem(QStringLiteral("12"), true);
    QCOMPARE(films->hoveredItemId(), QStringLiteral("12"));
    films->hoverItem(QStringLiteral("12"), false);
    QCOMPARE(films->hoveredItemId(), QString());
    QCOMPARE(films->lastChosenItemId(), QStringLiteral("12"));
    QSignalSpy opens(films.get(), &LibraryScreenState::openRequested);
    // The screen opened on category 64, which lists 12 and 13, so index 1 is "13".
    films->openItemAt(1);
    QCOMPARE(films->lastChosenItemId(), QStringLiteral("13"));
    QCOMPARE(opens.size(), 1);
    QCOMPARE(opens[0][0].toMap()[QStringLiteral("name")].toString(), QStringLiteral("O Segredo"));
  }

  // Categories and narrow chips are remembered; wide collection pills are not.
  void remembered() {
    m_services->iptv.applyCatalogue(catalogue(kCategories, kItems));
    {
      auto screen = open(false);
      QCoro::waitFor(screen->selectCategory(QStringLiteral("1")));
      // A wide pill (false) does not replace the remembered category "1".
      screen->showCollection(LibraryScreenState::kFavorites, false);
    }
    QCOMPARE(open(false)->selectedCategoryId(), QStringLiteral("1"));
    // A narrow chip (true) is remembered even though this screen is thrown away at once.
    open(false)->showCollection(LibraryScreenState::kRecent, true);
    QCOMPARE(open(false)->selectedCategoryId(), QStringLiteral("recent"));
    QCOMPARE(open(true)->selectedCategoryId(), QStringLiteral("110"));  // apart from the films
  }

  // A refused PIN leaves the default 64 selected, and the prompt names the category. Once the PIN
  // is accepted, category 5 opens with item 14, and its id is recorded as unlocked in the static
  // parental service.
  void protectedCategory() {
    m_services->iptv.applyCatalogue(catalogue(kCategories, kItems));
    auto screen = open(false);
    QCoro::waitFor(screen->selectCategory(QStringLiteral("5")));
    QCOMPARE(screen->selectedCategoryId(), QStringLiteral("64"));
    QCOMPARE(m_prompts, QStringList{"Categoria Protegida|Digite a senha de 4 dígitos para acessar \"Adultos\":"});
    m_confirm = true;
    QCoro::waitFor(screen->selectCategory(QStringLiteral("5")));
    QCOMPARE(screen->selectedCategoryId(), QStringLiteral("5"));
    QCOMPARE(listed(*screen), QStringList{"14"});
    QVERIFY(ParentalControlService::unlockedCategoryIds().contains(QStringLiteral("5")));
  }
};

QTEST_GUILESS_MAIN(LibraryScreenTest)
#include "tst_library_screen.moc"
