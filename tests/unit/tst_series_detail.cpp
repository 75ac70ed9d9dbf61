// The series page over a scripted episode source: one fetch per opening, seasons as filters, the
// favourite toggle, the play request of an episode, and the series found again under "Continue
// Assistindo" once one of its episodes was watched.
#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorofuture.h>

#include "local_services.h"
#include "screens/library/library_items.h"
#include "screens/library/library_sections.h"
#include "screens/series_detail/series_detail.h"
#include "services/parental_control_service.h"

using namespace orbit;

namespace {

SeriesEpisode episode(int season, const QString& title, const QString& image = QString(), int minutes = 0) {
  return SeriesEpisode{season, title, minutes, QStringLiteral("Plot"), image,
                       QStringLiteral("http://h/series/u/p/%1-%2.mp4").arg(season).arg(title)};
}

SeriesItem sampleSeries(double rating = 8.0) {
  SeriesItem series;
  series.id = series.seriesId = QStringLiteral("80001");
  series.name = QStringLiteral("Maré Alta");
  series.cover = QStringLiteral("http://h/covers/80001.jpg");
  series.rating = rating;
  series.year = QStringLiteral("2024");
  series.genre = QStringLiteral("Drama");
  series.categoryId = QStringLiteral("110");
  return series;
}

// A catalogue holding the sample series, so favourite marks and collections can be seen.
M3uCatalogue catalogueWith(const SeriesItem& series) {
  using S = CatalogueColumns<SeriesItem>;
  M3uCatalogue c;
  c.seriesCategories = {{QStringLiteral("110"), QStringLiteral("Novelas BR")}};
  for (const QString& id : {series.id, QStringLiteral("80002")}) {
    const qsizetype row = c.seriesList.addRow();
    c.seriesList.setText(row, S::Id, id);
    c.seriesList.setText(row, S::Name, id == series.id ? series.name : QStringLiteral("Outra"));
    c.seriesList.setText(row, S::CategoryId, QStringLiteral("110"));
    c.seriesList.setText(row, S::CategoryName, QStringLiteral("Novelas BR"));
  }
  return c;
}

}  // namespace

class SeriesDetailTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::LocalServices> m_services;
  QList<SeriesEpisode> m_episodes;
  QStringList m_fetched;
  std::optional<QPromise<void>> m_gate;  // while set, answers wait for it

  std::unique_ptr<SeriesDetailState> open(const SeriesItem& series = sampleSeries()) {
    auto state = std::make_unique<SeriesDetailState>(
        m_services->iptv, LibrarySource::seriesFields(series),
        [this](QString seriesId) -> QCoro::Task<QList<SeriesEpisode>> {
          m_fetched << seriesId;
          if (m_gate) {
            QFuture<void> opened = m_gate->future();
            co_await opened;
          }
          QList<SeriesEpisode> answer = m_episodes;  // a copy: the list stays for the test
          co_return answer;
        });
    state->start();
    return state;
  }

  static QStringList titles(const SeriesDetailState& state) {
    QStringList out;
    for (const QVariant& e : state.listedEpisodes()) out << e.toMap().value(QStringLiteral("title")).toString();
    return out;
  }

 private Q_SLOTS:
  void init() {
    m_services = std::make_unique<test::LocalServices>();
    m_episodes = {episode(1, "A"), episode(2, "C"), episode(1, "B"), episode(4, "D")};
    m_fetched.clear();
    m_gate.reset();
  }
  void cleanup() { m_services.reset(); }

  // Episodes come once; seasons only filter, in the order given; a fourth season has no chip.
  void seasonsFilterOneFetch() {
    auto state = open();
    QTRY_VERIFY(!state->loading());
    QCOMPARE(m_fetched, QStringList{"80001"});
    QCOMPARE(state->seasonChips(), 3);
    QCOMPARE(state->selectedSeason(), 1);
    QCOMPARE(titles(*state), (QStringList{"A", "B"}));
    state->selectSeason(2);
    QCOMPARE(titles(*state), QStringList{"C"});
    state->selectSeason(3);
    QVERIFY(titles(*state).isEmpty());
    state->start();
    QCOMPARE(m_fetched.size(), 1);
  }

  // The service gives no episodes for a list that is not an Xtream account.
  void m3uSeriesHasNoEpisodes() {
    SeriesDetailState state(m_services->iptv, LibrarySource::seriesFields(sampleSeries()));
    state.start();
    QTRY_VERIFY(!state.loading());
    for (int season = 1; season <= 3; ++season) {
      state.selectSeason(season);
      QVERIFY(state.listedEpisodes().isEmpty());
    }
  }

  // A page closed while its episodes are on their way drops the answer.
  void closedBeforeAnswer() {
    m_gate.emplace();
    m_gate->start();
    auto state = open();
    QVERIFY(state->loading());
    state.reset();
    m_gate->finish();
    QTest::qWait(30);
    QCOMPARE(m_fetched.size(), 1);
  }

  void texts_data() {
    QTest::addColumn<double>("rating");
    QTest::addColumn<QString>("plot");
    QTest::addColumn<QString>("ratingText");
    QTest::addColumn<QString>("plotText");
    QTest::newRow("rated, with plot") << 7.25 << "Ondas." << "7.3" << "Ondas.";
    QTest::newRow("unrated, no plot") << 0.0 << ""
                                      << ""
                                      << "Uma série fascinante repleta de drama, reviravoltas e personagens "
                                         "inesquecíveis.";
  }
  void texts() {
    QFETCH(double, rating);
    QFETCH(QString, plot);
    QFETCH(QString, ratingText);
    QFETCH(QString, plotText);
    SeriesItem series = sampleSeries(rating);
    series.plot = plot;
    auto state = open(series);
    QCOMPARE(state->ratingText(), ratingText);
    QCOMPARE(state->plotText(), plotText);
  }

  // The star stores the id, marks the loaded series and flips its own tooltip.
  void favouriteToggle() {
    m_services->iptv.applyCatalogue(catalogueWith(sampleSeries()));
    auto state = open();
    QCOMPARE(state->favoriteTooltip(), QStringLiteral("Favoritar série"));
    QSignalSpy changed(state.get(), &SeriesDetailState::changed);
    state->toggleFavorite();
    QTRY_VERIFY(state->isFavorite());
    QCOMPARE(state->favoriteTooltip(), QStringLiteral("Remover dos favoritos"));
    QVERIFY(m_services->storage.isFavorite(QStringLiteral("80001")));
    QVERIFY(m_services->iptv.seriesList().isFavorite(0));
    state->toggleFavorite();
    QTRY_VERIFY(!state->isFavorite());
    QCOMPARE(state->favoriteTooltip(), QStringLiteral("Favoritar série"));
    QVERIFY(!m_services->iptv.seriesList().isFavorite(0));
  }

  // Title "<series> — <episode>", the episode's address and type, its image or else the cover.
  void playArguments() {
    m_episodes = {episode(1, "Piloto", QStringLiteral("http://h/stills/1.jpg"), 45), episode(1, "Dois")};
    auto state = open();
    QTRY_VERIFY(!state->loading());
    QSignalSpy played(state.get(), &SeriesDetailState::playRequested);
    state->playEpisode(0);
    state->playEpisode(1);
    state->playEpisode(2);  // nothing there
    QCOMPARE(played.size(), 2);
    const auto texts = [&](int call) {
      QStringList out;
      for (const QVariant& argument : played.at(call)) out << argument.toString();
      return out;
    };
    QCOMPARE(texts(0), (QStringList{"Maré Alta — Piloto", m_episodes[0].url, "episode", "http://h/stills/1.jpg"}));
    QCOMPARE(texts(1), (QStringList{"Maré Alta — Dois", m_episodes[1].url, "episode", "http://h/covers/80001.jpg"}));
  }

  // An episode watched from the page brings its series into "Continue Assistindo"; the history
  // keeps its own format, and links of episodes gone from the history are dropped.
  void continueWatchingThroughEpisodes() {
    ParentalControlService::useStorage(&m_services->storage);
    m_services->iptv.applyCatalogue(catalogueWith(sampleSeries()));
    m_episodes = {episode(1, "Piloto")};
    auto state = open();
    QTRY_VERIFY(!state->loading());
    state->playEpisode(0);

    WatchHistoryItem watched;  // as the player writes it
    watched.id = watched.streamUrl = m_episodes[0].url;
    watched.type = MediaType::episode;
    watched.positionSeconds = 300;
    watched.durationSeconds = 2700;
    test::waitFor(m_services->storage.saveWatchHistory(watched));
    WatchHistoryItem unlinked = watched;
    unlinked.id = unlinked.streamUrl = QStringLiteral("http://h/series/u/p/elsewhere.mp4");
    test::waitFor(m_services->storage.saveWatchHistory(unlinked));

    SeriesScreenState screen(m_services->iptv, m_services->storage);
    screen.start();
    screen.showCollection(LibraryScreenState::kContinue, false);
    QCOMPARE(screen.items()->rowCount(), 1);
    QCOMPARE(screen.items()->data(screen.items()->index(0), LibraryItemModel::IdRole).toString(),
             QStringLiteral("80001"));
    QCOMPARE(m_services->storage.getWatchHistory().first().id, unlinked.id);

    // A link written before its episode reached the history is kept only until the next link.
    m_services->storage.linkEpisodeToSeries(QStringLiteral("http://h/never-played.mp4"), QStringLiteral("80002"));
    m_services->storage.linkEpisodeToSeries(QStringLiteral("http://h/other.mp4"), QStringLiteral("80002"));
    const auto links = m_services->storage.getEpisodeSeriesLinks();
    QCOMPARE(links.value(m_episodes[0].url), QStringLiteral("80001"));
    QVERIFY(!links.contains(QStringLiteral("http://h/never-played.mp4")));
    QCOMPARE(links.size(), 2);
    ParentalControlService::useStorage(nullptr);
  }
};

QTEST_GUILESS_MAIN(SeriesDetailTest)
#include "tst_series_detail.moc"
