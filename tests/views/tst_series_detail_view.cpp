// The series page offscreen in both forms: texts of each form, season chips filtering the
// listed episodes, a tap on an episode asking for the player, the star and system back.
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include "app_view.h"
#include "local_services.h"
#include "screens/library/library_items.h"
#include "screens/series_detail/series_detail.h"

using namespace orbit;

// Each test opens the series page at a size, with a fixed episode loader, and drives it by object
// name.
class SeriesDetailViewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;
  std::unique_ptr<SeriesDetailState> m_state;
  std::unique_ptr<QQuickView> m_view;

  QQuickItem* find(const QString& name) const { return test::findItem(m_view->contentItem(), name); }
  QString text(const QString& name) const { return find(name)->property("text").toString(); }
  // Only direct children of episodeList named episodeTile are counted, so the count follows the
  // tiles currently created.
  int tiles() const {
    int count = 0;
    for (QQuickItem* child : find(QStringLiteral("episodeList"))->childItems())
      count += child->objectName() == QLatin1String("episodeTile");
    return count;
  }

  void open(QSize size, double rating, const QString& genre) {
    SeriesItem series;
    series.id = series.seriesId = QStringLiteral("80001");
    series.name = QStringLiteral("Maré Alta");
    series.rating = rating;
    series.year = QStringLiteral("2024");
    series.genre = genre;
    // Two episodes in season 1 and one in season 2, so season 1 lists two tiles and season 2 one.
    const QList<SeriesEpisode> episodes{
        {1, QStringLiteral("Piloto"), 45, QStringLiteral("Começo."), QString(), QStringLiteral("http://h/e1.mp4")},
        {1, QStringLiteral("Dois"), 0, QString(), QString(), QStringLiteral("http://h/e2.mp4")},
        {2, QStringLiteral("Volta"), 50, QString(), QString(), QStringLiteral("http://h/e3.mp4")}};
    // The loader ignores the id it receives and always answers with the three episodes above.
    m_state = std::make_unique<SeriesDetailState>(
        m_services->iptv, LibrarySource::seriesFields(series),
        [episodes](QString) -> QCoro::Task<QList<SeriesEpisode>> {
          // Lambda captures live in the lambda object, not in the coroutine frame, so the list is
          // copied into a local at the coroutine's start.
          QList<SeriesEpisode> answer = episodes;
          co_return answer;
        });
    m_view = test::showModuleView(QStringLiteral("screens/series_detail/SeriesDetailScreen.qml"),
                                  {{QStringLiteral("detailState"), QVariant::fromValue(m_state.get())}}, size);
    QVERIFY(m_view);
    // Episodes arrive from the coroutine, so the test waits until loading ends before checking
    // tiles.
    QTRY_VERIFY(!m_state->loading());
  }

 private Q_SLOTS:
  void init() { m_services = std::make_unique<test::LocalServices>(); }
  // The view goes first, since it holds a pointer to the state, and the state before the services
  // it uses.
  void cleanup() {
    m_view.reset();
    m_state.reset();
    m_services.reset();
  }

  void forms_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("rating");
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("form");
    // The wide row has a rating and a genre; the compact row has rating 0 and an empty genre,
    // which hide both.
    QTest::newRow("wide, rated") << QSize(1280, 720) << 8.0 << "Drama" << "Voltar ao Catálogo" << "Wide";
    QTest::newRow("compact, unrated, no genre") << QSize(420, 860) << 0.0 << "" << "Voltar" << "Compact";
  }
  void forms() {
    QFETCH(QSize, size);
    QFETCH(double, rating);
    QFETCH(QString, genre);
    QFETCH(QString, back);
    QFETCH(QString, form);
    open(size, rating, genre);
    QCOMPARE(text(QStringLiteral("seriesBackLabel")), back);
    QQuickItem* facts = find(QStringLiteral("seriesFacts") + form);
    QVERIFY(facts->isVisible());
    QCOMPARE(test::findItem(facts, QStringLiteral("seriesRating"))->isVisible(), rating > 0);
    // Each form has its own info block, and the genre item is named with the form as a suffix.
    QQuickItem* info = find(form == QLatin1String("Wide") ? QStringLiteral("seriesInfoWide") : QStringLiteral("seriesInfoCompact"));
    QCOMPARE(test::findItem(info, QStringLiteral("seriesGenre") + form)->isVisible(), !genre.isEmpty());
    // Two tiles means season 1 is selected at first.
    QTRY_COMPARE(tiles(), 2);
    // The page is expected to create a chip named seasonChip3 but none named seasonChip4.
    QVERIFY(find(QStringLiteral("seasonChip3")));
    QVERIFY(!find(QStringLiteral("seasonChip4")));
    // The watch button shows only from 650 wide: yes at 1280, no at 420.
    QCOMPARE(find(QStringLiteral("episodeWatchButton"))->isVisible(), size.width() >= 650);
  }

  void chipsTapsAndBack() {
    open({1280, 720}, 8.0, QStringLiteral("Drama"));
    QTRY_COMPARE(tiles(), 2);
    QQuickItem* chip = find(QStringLiteral("seasonChip2"));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, chip->mapToScene({20, 20}).toPoint());
    // Season 2 holds only "Volta", so one tile is left and the state records season 2.
    QTRY_COMPARE(tiles(), 1);
    QCOMPARE(m_state->selectedSeason(), 2);

    QSignalSpy played(m_state.get(), &SeriesDetailState::playRequested);
    QQuickItem* tile = find(QStringLiteral("episodeTile"));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, tile->mapToScene({200, 30}).toPoint());
    QTRY_COMPARE(played.size(), 1);
    // The first playRequested argument joins the series name and episode title with an em dash.
    QCOMPARE(played.first().first().toString(), QStringLiteral("Maré Alta — Volta"));

    QQuickItem* star = find(QStringLiteral("seriesFavoriteButton"));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, star->mapToScene({22, 22}).toPoint());
    QTRY_VERIFY(m_state->isFavorite());

    QSignalSpy closes(m_state.get(), &SeriesDetailState::closeRequested);
    // Escape is handled as system back and asks the state to close.
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QTRY_COMPARE(closes.size(), 1);
  }
};

QTEST_MAIN(SeriesDetailViewTest)
#include "tst_series_detail_view.moc"
