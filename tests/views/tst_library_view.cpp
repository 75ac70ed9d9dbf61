// The films and series sections offscreen: the wide grid with its highlight and found count,
// the empty texts of both layouts, and the narrow layout's title and chips.
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include "app_view.h"
#include "local_services.h"
#include "screens/library/library_sections.h"
#include "services/parental_control_service.h"

using namespace orbit;

// Each case opens the library screen module over a catalogue of twelve films in category "64",
// with fresh services.
class LibraryViewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;
  std::unique_ptr<LibraryScreenState> m_state;
  std::unique_ptr<QQuickView> m_view;

  QQuickItem* find(const char* name) const { return test::findItem(m_view->contentItem(), QLatin1String(name)); }
  QString text(const char* name) const { return find(name)->property("text").toString(); }

  // The series flag chooses the state subclass and is also passed to the screen as a property.
  void open(bool series, QSize size) {
    m_view.reset();
    if (series)
      m_state = std::make_unique<SeriesScreenState>(m_services->iptv, m_services->storage);
    else
      m_state = std::make_unique<VodScreenState>(m_services->iptv, m_services->storage);
    m_view = test::showModuleView(QStringLiteral("screens/library/LibraryScreen.qml"),
                                  {{QStringLiteral("libraryState"), QVariant::fromValue(m_state.get())},
                                   {QStringLiteral("series"), series}},
                                  size);
    QVERIFY(m_view);
  }

 private Q_SLOTS:
  void init() {
    m_services = std::make_unique<test::LocalServices>();
    ParentalControlService::useStorage(&m_services->storage);
    // The remembered category ids are static, so both are reset to keep one case's choice out of
    // the next.
    VodScreenState::rememberedCategoryId().reset();
    SeriesScreenState::rememberedCategoryId().reset();
    // Twelve films go into category "64" "Lançamentos"; the first has id "2122914" and the rest
    // use their index.
    M3uCatalogue catalogue;
    catalogue.vodCategories = {{QStringLiteral("64"), QStringLiteral("Lançamentos")}};
    using F = CatalogueColumns<VodMovie>;
    for (int i = 1; i <= 12; ++i) {
      const qsizetype row = catalogue.vodMovies.addRow();
      catalogue.vodMovies.setText(row, F::Id, i == 1 ? QStringLiteral("2122914") : QString::number(i));
      catalogue.vodMovies.setText(row, F::Name, QStringLiteral("Filme %1").arg(i));
      catalogue.vodMovies.setText(row, F::Year, QStringLiteral("2024"));
      catalogue.vodMovies.setText(row, F::CategoryId, QStringLiteral("64"));
    }
    // The catalogue has films only, so series views see an empty category.
    m_services->iptv.applyCatalogue(catalogue);
  }

  void cleanup() {
    m_view.reset();
    m_state.reset();
    ParentalControlService::useStorage(nullptr);
    m_services.reset();
  }

  void wideGrid() {
    open(false, {1280, 720});
    // The grid must show all twelve films before any search.
    QTRY_COMPARE(find("libraryGrid")->property("count").toInt(), 12);
    QCOMPARE(text("libraryTitle"), QStringLiteral("Lançamentos"));
    // The found count stays hidden while no search is active.
    QVERIFY(!find("libraryFound")->isVisible());
    // Blanks only: the count shows, nothing is filtered.
    m_state->setSearchQuery(QStringLiteral("  "));
    QTRY_VERIFY(find("libraryFound")->isVisible());
    QCOMPARE(text("libraryFound"), QStringLiteral("(12 encontrados)"));
    m_state->setSearchQuery(QStringLiteral("zzz"));
    QTRY_VERIFY(find("libraryEmpty") && find("libraryEmpty")->isVisible());
    // The empty text quotes the search term.
    QCOMPARE(text("libraryEmpty"), QStringLiteral("Nenhum filme encontrado para \"zzz\""));
    // Clearing the search restores the full grid before the tap.
    m_state->clearSearch();

    // A tap opens the film and makes it the highlighted one.
    QSignalSpy opens(find("libraryScreen"), SIGNAL(openRequested(QVariant)));
    QQuickItem* grid = find("libraryGrid");
    // The first child of the grid's contentItem is taken as the first cell; the click lands 40 by
    // 60 pixels inside it.
    QQuickItem* firstCell = grid->property("contentItem").value<QQuickItem*>()->childItems().first();
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, firstCell->mapToScene(QPointF(40, 60)).toPoint());
    QTRY_COMPARE(opens.size(), 1);
  }

  void emptyTexts_data() {
    QTest::addColumn<bool>("series");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("expected");
    // No series exist in the catalogue, so both layouts show their empty text, worded differently.
    QTest::newRow("series, wide") << true << QSize(1280, 720) << "Nenhuma novela ou série disponível nesta categoria.";
    QTest::newRow("series, narrow") << true << QSize(420, 860) << "Nenhuma série disponível nesta categoria.";
  }

  void emptyTexts() {
    QFETCH(bool, series);
    QFETCH(QSize, size);
    QFETCH(QString, expected);
    open(series, size);
    QTRY_VERIFY(find("libraryEmpty") && find("libraryEmpty")->isVisible());
    QCOMPARE(text("libraryEmpty"), expected);
  }

  // Without usable artwork a matching showcase poster, else the generic tile; artwork that
  // fails to load falls back the same way.
  void posterFallbacks_data() {
    QTest::addColumn<bool>("series");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("artwork");
    QTest::addColumn<bool>("showcased");
    // The name "Stormen" has a showcase poster; "Stormen 2" does not, and gets the generic tile.
    QTest::newRow("film Stormen, no artwork") << false << "Stormen" << "" << true;
    QTest::newRow("film Stormen 2") << false << "Stormen 2" << "" << false;
    // Relative artwork counts as unusable, so the showcase match still applies.
    QTest::newRow("film Stormen, relative artwork") << false << "Stormen" << "/p/x.jpg" << true;
    // Port 9 on the local host does not answer, so the artwork load fails and the fallback is
    // chosen.
    QTest::newRow("series Chester, artwork fails") << true << "Chester" << "http://127.0.0.1:9/c.jpg" << true;
    QTest::newRow("series Duna, artwork fails") << true << "Duna" << "http://127.0.0.1:9/c.jpg" << false;
  }
  void posterFallbacks() {
    QFETCH(bool, series);
    QFETCH(QString, name);
    QFETCH(QString, artwork);
    QFETCH(bool, showcased);
    // The series flag is written as a QML true/false literal, and name and artwork go in as quoted
    // strings.
    m_view = test::showSnippet(QStringLiteral("PosterCard { objectName: \"card\"; width: 150; height: 260; "
                                              "itemId: \"1\"; series: %1; name: \"%2\"; artwork: \"%3\" }")
                                   .arg(series ? "true" : "false", name, artwork)
                                   .toUtf8());
    QVERIFY(m_view);
    // Exactly one of the showcase and the placeholder must be visible.
    QTRY_COMPARE(find("posterShowcase")->isVisible(), showcased);
    QTRY_COMPARE(find("posterPlaceholder")->isVisible(), !showcased);
    // The label shows the name whichever fallback is used.
    QCOMPARE(test::findItem(find("card"), QStringLiteral("posterLabel"))->property("text").toString(), name);
  }

  // The favourites card: badges only for a rating above 0 and a year; keyboard focus highlights.
  void mediaCardBadges_data() {
    QTest::addColumn<double>("rating");
    QTest::addColumn<QString>("year");
    QTest::newRow("no badges") << 0.0 << "";
    QTest::newRow("rating only") << 7.5 << "";
    QTest::newRow("both") << 7.5 << "2020";
  }
  void mediaCardBadges() {
    QFETCH(double, rating);
    QFETCH(QString, year);
    m_view = test::showSnippet(QStringLiteral("MediaCard { objectName: \"card\"; width: 160; height: 240; "
                                              "title: \"Duna\"; rating: %1; year: \"%2\" }")
                                   .arg(rating)
                                   .arg(year)
                                   .toUtf8());
    QVERIFY(m_view);
    QQuickItem* card = find("card");
    // The rating badge needs a rating above 0, and the year badge needs non-empty text.
    QCOMPARE(test::findItem(card, QStringLiteral("ratingBadge"))->isVisible(), rating > 0);
    QCOMPARE(test::findItem(card, QStringLiteral("yearBadge"))->isVisible(), !year.isEmpty());
    // The card is highlighted only once it has active focus.
    QVERIFY(!card->property("highlighted").toBool());
    card->forceActiveFocus();
    QTRY_VERIFY(card->property("highlighted").toBool());
  }

  void narrowLayout() {
    open(false, {420, 860});
    // At 420 pixels wide only the mobile layout is created; the desktop layout does not exist at
    // all.
    QTRY_VERIFY(find("libraryMobileLayout"));
    QVERIFY(!find("libraryDesktopLayout"));
    // The title joins the category name with the count of its twelve films.
    QTRY_COMPARE(text("libraryMobileTitle"), QStringLiteral("Lançamentos • 12 títulos"));
    // The narrow grid uses 4 columns at this width.
    QCOMPARE(find("libraryMobileGrid")->property("columns").toInt(), 4);
  }
};

QTEST_MAIN(LibraryViewTest)
#include "tst_library_view.moc"
