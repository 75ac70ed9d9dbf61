// The home screen's rules: the releases category, the year and title of a release card, the
// Portuguese date, the film panel's resume state and favourite, and the releases fetched once
// when the catalogue holds no films.
#include <QSignalSpy>
#include <QTest>

#include "local_services.h"
#include "screens/home/home_screen.h"
#include "screens/movie_detail/movie_detail.h"
#include "services/parental_control_service.h"

using namespace orbit;

using Categories = QList<IptvCategory>;

// Checks the home screen's pure helpers and the film detail state, each test on fresh local
// services.
class HomeScreenTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The rows show each rule one at a time. "Lançamentos" in any case and with or without the
  // cedilla wins over a "Cinema" listed first, "Estreias" is picked over "Drama", id "64" is
  // picked by its id, "filme" in a name is enough, and with no match the first category is picked.
  // Hidden categories are skipped unless all of them are hidden, in which case the choice runs
  // over all of them.
  void releaseCategory_data() {
    QTest::addColumn<Categories>("categories");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << Categories{} << QStringList{} << QString();
    QTest::newRow("lançamentos before an earlier cinema")
        << Categories{{"1", "Cinema"}, {"2", "Lançamentos 2025"}} << QStringList{} << "2";
    QTest::newRow("without the cedilla") << Categories{{"1", "Drama"}, {"2", "LANCAMENTOS"}} << QStringList{} << "2";
    QTest::newRow("second list of words")
        << Categories{{"1", "Drama"}, {"2", "Estreias"}, {"3", "Cinema"}} << QStringList{} << "2";
    QTest::newRow("id 64") << Categories{{"1", "Drama"}, {"64", "Ação"}} << QStringList{} << "64";
    QTest::newRow("filme in the name") << Categories{{"1", "Drama"}, {"2", "Filmes Nacionais"}} << QStringList{} << "2";
    QTest::newRow("the first") << Categories{{"1", "Drama"}, {"2", "Ação"}} << QStringList{} << "1";
    QTest::newRow("hidden skipped")
        << Categories{{"1", "Lançamentos XXX"}, {"2", "Drama"}} << QStringList{"Lançamentos XXX"} << "2";
    QTest::newRow("all hidden: chosen among all")
        << Categories{{"1", "Adultos"}, {"2", "Lançamentos +18"}} << QStringList{"Adultos", "Lançamentos +18"} << "2";
  }

  void releaseCategory() {
    QFETCH(Categories, categories);
    QFETCH(QStringList, hidden);
    QFETCH(QString, expected);
    // The predicate says whether a category name is hidden; finding nothing is compared as an
    // empty id.
    const auto found = home::findReleaseCategory(categories, [&](const QString& name) { return hidden.contains(name); });
    QCOMPARE(found ? found->id : QString(), expected);
  }

  // A year field of "0", "null" or "" counts as missing. The year is then taken from brackets or
  // parentheses in the name, spaces inside allowed, and otherwise from the fallback 2026 given as
  // the third argument. Tags such as DUBLADO, 4k, Legendado, H265 and FHD go from the title in any
  // case, but a name made only of a tag is kept, and so are numbers such as "#12".
  void yearsAndTitles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("expectedYear");
    QTest::addColumn<QString>("expectedTitle");
    QTest::newRow("year text") << "Duna" << "2021" << "2021" << "Duna";
    QTest::newRow("0 and [2021]") << "Duna [2021]" << "0" << "2021" << "Duna";
    QTest::newRow("null and (2019)") << "Coringa ( 2019 ) FHD" << "null" << "2019" << "Coringa";
    QTest::newRow("no year anywhere") << "O Segredo DUBLADO" << "" << "2026" << "O Segredo";
    QTest::newRow("tags in any case") << "Maré Alta 4k Legendado  H265" << "2024" << "2024" << "Maré Alta";
    QTest::newRow("only tags: unchanged") << "[HD]" << "" << "2026" << "[HD]";
    QTest::newRow("numbers stay") << "#12 Cidade Partida" << "2002" << "2002" << "#12 Cidade Partida";
  }

  void yearsAndTitles() {
    QFETCH(QString, name);
    QFETCH(QString, year);
    QFETCH(QString, expectedYear);
    QFETCH(QString, expectedTitle);
    QCOMPARE(home::extractYear(name, year, 2026), expectedYear);
    QCOMPARE(home::cleanDisplayTitle(name), expectedTitle);
  }

  // The weekday and month are in Portuguese, the day has no leading zero, and "De" is capitalised.
  void portugueseDate() {
    QCOMPARE(home::formatPortugueseDate(QDate(2026, 12, 15)), QStringLiteral("Terça, 15 De Dezembro"));
    QCOMPARE(home::formatPortugueseDate(QDate(2026, 3, 1)), QStringLiteral("Domingo, 1 De Março"));
    QCOMPARE(home::formatPortugueseDate(QDate(2027, 1, 4)), QStringLiteral("Segunda, 4 De Janeiro"));
  }

  // Only 125 of 600 seconds is resumable. Fifteen seconds in, 40 of a 60-second film, and the last
  // 30 seconds all play from the start. The 125 s appear as 2 whole minutes, and 125/600 = 20.8%
  // appears as 20%.
  void resumeState_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("label");
    QTest::newRow("15 s") << 15 << 600 << "" << "Assistir Agora";
    QTest::newRow("one minute long") << 40 << 60 << "" << "Assistir Agora";
    QTest::newRow("last 30 s") << 570 << 600 << "" << "Assistir Agora";
    QTest::newRow("125 of 600") << 125 << 600 << "Parou em 2m (20% assistido)" << "Continuar (2 min)";
    QTest::newRow("nothing stored") << -1 << 0 << "" << "Assistir Agora";
  }

  void resumeState() {
    QFETCH(int, position);
    QFETCH(int, duration);
    QFETCH(QString, progress);
    QFETCH(QString, label);
    test::LocalServices services;
    const QString url = QStringLiteral("http://h/movie/u/p/5.mp4");
    // A position of -1 stores no history at all.
    if (position >= 0) {
      // The entry's id and stream URL both equal the film's URL, which is how the detail finds it.
      WatchHistoryItem item;
      item.id = url;
      item.streamUrl = url;
      item.positionSeconds = position;
      item.durationSeconds = duration;
      test::waitFor(services.storage.saveWatchHistory(item));
    }
    MovieDetailState detail(services.iptv, services.storage);
    detail.setFilm({{"streamId", "5"}, {"name", "Duna"}, {"url", url}, {"rating", 7.46}, {"isFavorite", false}});
    QCOMPARE(detail.progressText(), progress);
    QCOMPARE(detail.playLabel(), label);
    QCOMPARE(detail.resumable(), !progress.isEmpty());
    // A rating of 7.46 is shown with one decimal, "7.5".
    QCOMPARE(detail.ratingText(), QStringLiteral("7.5"));
  }

  // A rating of 0 gives no rating text. The favourite is stored under the stream id "5", and a
  // second toggle leaves storage empty again.
  void favouriteTwiceLeavesAsItWas() {
    test::LocalServices services;
    MovieDetailState detail(services.iptv, services.storage);
    detail.setFilm({{"streamId", "5"}, {"name", "Duna"}, {"url", "http://h/5.mp4"}, {"rating", 0}, {"isFavorite", false}});
    QVERIFY(detail.ratingText().isEmpty());
    QCoro::waitFor(detail.toggle());
    QVERIFY(detail.isFavorite());
    QVERIFY(services.storage.isFavorite(QStringLiteral("5")));
    QCoro::waitFor(detail.toggle());
    QVERIFY(!detail.isFavorite());
    QVERIFY(services.storage.getFavorites().isEmpty());

    QSignalSpy closes(&detail, &MovieDetailState::closeRequested);
    QSignalSpy plays(&detail, &MovieDetailState::playRequested);
    // Play both asks to close the panel and asks for playback, with the kind "movie" and an empty
    // fourth argument.
    detail.play();
    QCOMPARE(closes.size(), 1);
    QCOMPARE(plays.size(), 1);
    QCOMPARE(plays[0], (QVariantList{"Duna", "http://h/5.mp4", "movie", QString()}));
  }

  // Without categories for six seconds, the home screen fetches nothing.
  void noCategoriesNoFetch() {
    test::LocalServices services;
    HomeScreenState home(services.iptv, services.storage);
    // No catalogue is loaded, so no categories ever appear.
    home.start();
    QElapsedTimer timer;
    timer.start();
    QCoro::waitFor(home.loadReleasesAutomatically());
    // The wait is checked against 5900 ms instead of 6000, leaving room for the timer's
    // granularity.
    QVERIFY(timer.elapsed() >= 5900);
    QVERIFY(!home.releasesLoading());
    QCOMPARE(home.filmCount(), 0);
    QCOMPARE(home.releases(), QVariantList{});
    home.dispose();
  }

  // A fresh storage reports no account, the profile name "Geral" and the storage's own device id.
  // The favourites count follows storage right after a toggle.
  void accountFacts() {
    test::LocalServices services;
    HomeScreenState home(services.iptv, services.storage);
    QVERIFY(!home.isAccount());
    QCOMPARE(home.accountName(), QString());
    QCOMPARE(home.profileName(), QStringLiteral("Geral"));
    QCOMPARE(home.deviceId(), services.storage.getDeviceId());
    test::waitFor(services.storage.toggleFavorite(QStringLiteral("a")));
    QCOMPARE(home.favoritesCount(), 1);
  }
};

QTEST_GUILESS_MAIN(HomeScreenTest)
#include "tst_home_screen.moc"
