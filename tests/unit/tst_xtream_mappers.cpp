// Xtream Codes answers to records: the mapper rules, and real answers from public recordings.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include "models/xtream_answers.h"
#include "test_printers.h"

using namespace orbit;

namespace {

// Every mapper and list reader gets this same host pair, so all cases resolve artwork against
// identical hosts.
const CoverHosts kHosts{QStringLiteral("images.proxy.test"), QStringLiteral("image.tmdb.org")};
const XtreamAccount kAccount{QStringLiteral("http://srv:8080"), QStringLiteral("u"), QStringLiteral("p")};

// Parses the text and wraps it as an XtreamObject that keeps only the given keys, which is the
// form the mappers take.
XtreamObject object(const QByteArray& json, XtreamObject::Keys keys) {
  return XtreamObject::fromJson(Json::parse(json.toStdString()), keys);
}

// Gives an empty QByteArray when the file cannot be opened, so a missing recording becomes an
// empty body rather than a thrown error.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class XtreamMappersTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void firstNonEmptySkipsBlanks() {
    using namespace std::string_view_literals;
    // The values "null", "undefined", whitespace-only text and nullopt are all passed over; the
    // first remaining value comes back as given, with its leading space kept.
    QVERIFY(firstNonEmpty({std::nullopt, "null"sv, "  "sv, "undefined"sv, " http://x"sv}) == " http://x"sv);
    // When nothing usable is left, the result is an empty view, not an absent one.
    QVERIFY(firstNonEmpty({std::nullopt}).empty());
  }

  void liveChannel_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");  // id|name|logo|categoryId|number|url
    // Numeric num 7 is shown as "#7", and live streams get the .m3u8 extension.
    QTest::newRow("full") << sq("{'stream_id':22375,'name':'ESPN','stream_icon':'https:\\/\\/i\\/e.png','category_id':'6','num':7}")
                          << "22375|ESPN|https://i/e.png|6|#7|http://srv:8080/live/u/p/22375.m3u8";
    // With no stream_id the 'id' key is used, and a missing name becomes "Canal sem nome". The
    // 'null' icon and blank logo are skipped, and the relative cover '/img/c.png' is joined to the
    // server. A missing category_id gives "0", and a missing num gives no number.
    QTest::newRow("no name, id key, null icon falls through")
        << sq("{'id':'9','stream_icon':'null','logo':'  ','cover':'/img/c.png'}")
        << "9|Canal sem nome|http://srv:8080/img/c.png|0|-|http://srv:8080/live/u/p/9.m3u8";
    // A null category_id gives an empty categoryId, unlike a missing key, which gives "0".
    QTest::newRow("null category and num") << sq("{'stream_id':1,'name':'A','category_id':null,'num':null}")
                                           << "1|A||0|-|http://srv:8080/live/u/p/1.m3u8";
  }

  void liveChannel() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    // Server, username and password are passed separately, along with the category name "Cat" that
    // every channel carries.
    const LiveChannel c = LiveChannel::fromXtream(object(json, LiveChannel::kXtreamKeys), kAccount.server,
                                                  kAccount.username, kAccount.password, "Cat", kHosts);
    // Joining the fields with '|' lets one comparison cover them all; an absent number is shown as
    // "-".
    QCOMPARE(QStringList({c.id, c.name, c.logo, c.categoryId, c.number.value_or("-"), c.url}).join(u'|'), expected);
    QCOMPARE(c.streamId, c.id);
    QCOMPARE(c.categoryName, QStringLiteral("Cat"));
  }

  void vodMovie_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");  // id|name|rating|poster|year|url
    // The extension '.mkv' already has its dot, and the address still ends in "5.mkv" with a
    // single dot.
    QTest::newRow("full") << sq("{'stream_id':5,'name':'Duna','rating':'7.5','movie_image':'http://i/d.jpg','year':2021,'container_extension':'.mkv'}")
                          << "5|Duna|7.5|http://i/d.jpg|2021|http://srv:8080/movie/u/p/5.mkv";
    // A rating of 'N/A' becomes 0. A missing name becomes "Filme", a missing container_extension
    // gives .mp4, and poster and year stay empty.
    QTest::newRow("rating not a number") << sq("{'stream_id':6,'rating':'N/A'}")
                                         << "6|Filme|0|||http://srv:8080/movie/u/p/6.mp4";
    // The text id '7' is accepted, the numeric rating 8 is kept, and a null name counts as
    // missing.
    QTest::newRow("numeric rating") << sq("{'stream_id':'7','rating':8,'name':null}")
                                    << "7|Filme|8|||http://srv:8080/movie/u/p/7.mp4";
  }

  void vodMovie() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    const VodMovie m = VodMovie::fromXtream(object(json, VodMovie::kXtreamKeys), kAccount.server,
                                            kAccount.username, kAccount.password, kHosts);
    // QString::number renders 7.5 as "7.5" and 0 as "0", which matches the expected strings.
    QCOMPARE(QStringList({m.streamId, m.name, QString::number(m.rating), m.poster, m.year, m.url}).join(u'|'),
             expected);
  }

  void seriesItem_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");  // id|name|cover|backdrop|plot
    // A one-element backdrop_path list gives that address as the backdrop.
    QTest::newRow("backdrop list") << sq("{'series_id':15120,'name':'M','cover':'http://i/c.jpg','backdrop_path':['http://i/b.jpg'],'plot':'x'}")
                                   << "15120|M|http://i/c.jpg|http://i/b.jpg|x";
    // An empty list gives no backdrop. The relative 'img/c.jpg' cover is dropped rather than
    // joined, since this mapper gets no server. A missing name becomes "Série".
    QTest::newRow("empty backdrop list, relative cover dropped")
        << sq("{'series_id':1,'cover':'img/c.jpg','backdrop_path':[]}") << "1|Série|||";
    // A backdrop_path given as plain text is ignored, because only lists are read.
    QTest::newRow("backdrop as text is not a list") << sq("{'series_id':2,'backdrop_path':'http://i/b.jpg'}")
                                                    << "2|Série|||";
  }

  void seriesItem() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    const SeriesItem s = SeriesItem::fromXtream(object(json, SeriesItem::kXtreamKeys), kHosts);
    QCOMPARE(QStringList({s.id, s.name, s.cover, s.backdrop, s.plot}).join(u'|'), expected);
  }

  void categories() {
    // The numeric id 196 becomes "196", and the 'id' key stands in for category_id. A missing name
    // becomes "Sem Categoria", and even an empty object still yields a row with an empty id.
    const auto list = categoriesFromAnswer(Json::parse(sq("[{'category_id':196,'category_name':'Eventos'},{'id':'3'},{}]").toStdString()));
    QVERIFY(list);
    QCOMPARE(*list, (QList<IptvCategory>{{"196", "Eventos"}, {"3", "Sem Categoria"}, {"", "Sem Categoria"}}));
    // An object instead of an array gives no list at all.
    QVERIFY(!categoriesFromAnswer(Json::parse("{}")));
  }

  void streamListsFromAnswers() {
    // The bare number 7 between the objects must be skipped, and the backdrop_path on a live row
    // has no effect.
    QByteArray body = sq("[{'stream_id':1,'name':'A','backdrop_path':['x']},7,{'stream_id':2,'name':'B','category_id':'4'}]");
    QString error;
    // The favourites set holds "2", so only the second stream is marked.
    const auto live = liveStreamsFromAnswer(body, kAccount, "Cat", {QStringLiteral("2")}, kHosts, &error);
    QVERIFY(live);
    QCOMPARE(live->size(), 2);  // the number is not an object
    QVERIFY(!live->at(0).isFavorite);
    QVERIFY(live->at(1).isFavorite);

    QByteArray notArray("{\"user_info\":{}}");
    // A body whose top level is an object is refused, and the error text is filled in.
    QVERIFY(!vodStreamsFromAnswer(notArray, kAccount, {}, kHosts, &error));
    QVERIFY(!error.isEmpty());
    // The body is cut off mid-object, so the series reader must refuse it.
    QByteArray broken("[{\"stream_id\":1,");
    QVERIFY(!seriesFromAnswer(broken, {}, kHosts, &error));
  }

  // Big answers are read a window of whole elements at a time; wherever the windows fall (a
  // string or a nested array holding "},{", other elements, blanks), every object is read once,
  // in order, and a broken answer is refused.
  void arrayWindows_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");  // the names read, or "error"
    QTest::newRow("blanks between elements") << sq(" [ {'name':'a'} ,\n {'name':'b'},{'name':'c'} ]\n") << "a|b|c";
    QTest::newRow("boundaries inside strings")
        << sq("[{'name':'a','plot':'x},{y'},{'name':'b','plot':'}, {'},{'name':'c'}]") << "a|b|c";
    // The escaped quote does not end the string, so the first name is the literal a"},{ and the
    // next real object is b.
    QTest::newRow("escaped quote before a boundary") << QByteArray("[{\"name\":\"a\\\"},{\"},{\"name\":\"b\"}]")
                                                     << "a\"},{|b";
    // Only top-level objects are visited. Objects inside backdrop_path, a nested array of objects
    // and the number 7 all produce no name.
    QTest::newRow("objects in nested arrays")
        << sq("[{'name':'a','backdrop_path':[{'u':1},{'u':2}]},[{'name':'x'},{'name':'y'}],7,{'name':'b'}]")
        << "a|b";
    // An empty array succeeds with no names, so the joined result is "".
    QTest::newRow("empty") << QByteArray(" [ ] ") << "";
    // The trailing comma in a later object fails the whole read, even though the earlier objects
    // were well formed.
    QTest::newRow("broken object further on") << sq("[{'name':'a'},{'name':'b'},{'name':'c',}]") << "error";
    QTest::newRow("unclosed array") << sq("[{'name':'a'},{'name':'b'}") << "error";
    QTest::newRow("not an array") << sq("{'name':'a'}") << "error";
  }

  void arrayWindows() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    // Only the "name" key is requested, so each XtreamObject keeps just that field.
    static constexpr std::string_view kName[] = {"name"};
    // Windows of 1, 5 and 40 bytes and the default size put the window edges at different offsets,
    // and every size must give the same outcome.
    for (const qsizetype window : {qsizetype(1), qsizetype(5), qsizetype(40), XtreamObject::kArrayWindowBytes}) {
      QStringList names;
      QString error;
      const bool ok = XtreamObject::forEachInArray(
          json, kName, [&](const XtreamObject& o) { names << o.text("name").value_or("?"); }, &error, window);
      QCOMPARE(ok ? names.join(u'|') : QStringLiteral("error"), expected);
      // The error text must be empty exactly when the read succeeded.
      QCOMPARE(error.isEmpty(), ok);
    }
  }

  void episodes_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("expected");  // season|title|minutes|url
    // Season keys become season numbers: '2' stays 2 and the non-numeric 'x' gives 1. A missing
    // title is built from episode_num (3 gives "Episódio 3"), 2700 duration seconds give 45
    // minutes, the number 5 in the list is skipped, and a missing container_extension gives .mp4.
    QTest::newRow("object keyed by season")
        << sq("{'episodes':{'2':[{'id':'10','episode_num':3,'container_extension':'mkv','info':{'duration_secs':2700,'plot':'p'}}],"
              "'x':[{'id':'11','title':'Piloto','info':[]},{'id':'12','info':{'duration_secs':30}},5]}}")
        << QStringList{"2|Episódio 3|45|http://srv:8080/series/u/p/10.mkv", "1|Piloto|45|http://srv:8080/series/u/p/11.mp4",
                       "1|Episódio 1|0|http://srv:8080/series/u/p/12.mp4"};
    // Episodes given as an array rather than an object keyed by season yield no episodes.
    QTest::newRow("episodes as array") << sq("{'episodes':[[{'id':'1'}]]}") << QStringList{};
    // A bare array answer yields no episodes.
    QTest::newRow("bare array") << QByteArray("[]") << QStringList{};
  }

  void episodes() {
    QFETCH(QByteArray, json);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const auto& e : episodesFromSeriesInfo(Json::parse(json.toStdString()), kAccount))
      got << QStringLiteral("%1|%2|%3|%4").arg(e.season).arg(e.title).arg(e.durationMinutes).arg(e.url);
    QCOMPARE(got, expected);
  }

  void guide() {
    // The second listing has a blank title and an unreadable start, and the number 3 is skipped,
    // which leaves two programmes.
    const auto programs = programsFromShortEpg(Json::parse(sq(
        "{'epg_listings':[{'title':'Sm9ybmFs','description':'','start':'2025-03-03 20:30:00','end':'2025-03-03 21:00:00',"
        "'start_timestamp':'1000','stop_timestamp':4600},{'title':'','start':'x'},3]}").toStdString()));
    QCOMPARE(programs.size(), 2);
    QCOMPARE(programs[0].title, QStringLiteral("Jornal"));
    QCOMPARE(programs[0].formattedTime(), QStringLiteral("20:30 - 21:00"));
    // The text timestamp '1000' and the numeric 4600 are both read; 3600 seconds give 60 minutes.
    QCOMPARE(programs[0].durationMinutes(), 60);
    // (2800 - 1000) / (4600 - 1000) = 1800 / 3600 = 0.5.
    QCOMPARE(programs[0].progress(2800), 0.5);
    // Both ends of the airing interval count as on air; 4601 is the first second outside it.
    QVERIFY(programs[0].isAirNow(1000) && programs[0].isAirNow(4600) && !programs[0].isAirNow(4601));
    QVERIFY(programs[0].isPast(4601) && !programs[0].isPast(4600));
    // Progress is clamped to 0 before the start and to 1 after the stop.
    QCOMPARE(programs[0].progress(999), 0.0);
    QCOMPARE(programs[0].progress(5000), 1.0);
    // A blank title falls back to "Sem título".
    QCOMPARE(programs[1].title, QStringLiteral("Sem título"));
    // A start that cannot be read as a time is shown as given.
    QCOMPARE(programs[1].formattedTime(), QStringLiteral("x"));
    // Without timestamps.
    QCOMPARE(programs[1].progress(5), 0.0);
    QVERIFY(!programs[1].isAirNow(5) && !programs[1].isPast(5));
    QCOMPARE(programs[1].durationMinutes(), 60);
    QVERIFY(!programs[1].startTimeDate());
    // An array answer has no epg_listings, so no programmes come out.
    QVERIFY(programsFromShortEpg(Json::parse("[]")).isEmpty());
  }

  void durationRoundsHalvesAway() {
    EpgProgram p;
    p.startTimestamp = 0;
    p.stopTimestamp = 90;  // 1.5 minutes
    // 90 seconds is 1.5 minutes, and the half rounds away from zero to 2.
    QCOMPARE(p.durationMinutes(), 2);
  }

  // Every recorded answer maps without error, one record per object row, and the list path
  // (no document tree) agrees with the document path.
  void recordedAnswers() {
    // The recordings are found through the ORBIT_SHARED_DATA environment variable, under its
    // xtream folder.
    const QString root = qEnvironmentVariable("ORBIT_SHARED_DATA") + QStringLiteral("/xtream");
    // The test is skipped rather than failed where the recordings are not installed.
    if (!QDir(root).exists()) QSKIP("shared data folder not present");
    int checked = 0;
    // This matches every get_*_streams.json and get_series.json file, including those in nested
    // folders.
    QDirIterator it(root, {QStringLiteral("get_*_streams.json"), QStringLiteral("get_series.json")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QByteArray body = readFile(path);
      const Json doc = Json::parse(body.toStdString());
      // Every recording must be a top-level array, because the document path below iterates it.
      QVERIFY(doc.is_array());
      QString error;
      qsizetype count = 0;
      QStringList viaDocument, viaList;
      if (path.endsWith(QLatin1String("get_live_streams.json"))) {
        // An empty category and an empty favourites set are used, as in the document path, so both
        // paths get the same inputs.
        const auto list = liveStreamsFromAnswer(body, kAccount, {}, {}, kHosts, &error);
        QVERIFY2(list, qPrintable(path + error));
        count = list->size();
        // Each record's fields are concatenated into one string, so the two lists compare in one
        // step.
        for (const auto& c : *list) viaList << c.id + c.name + c.logo + c.categoryId + c.number.value_or("");
        // The document path maps each element of the parsed tree directly, with the same key set
        // the list reader uses.
        for (const Json& j : doc) {
          const auto c = LiveChannel::fromXtream(XtreamObject::fromJson(j, LiveChannel::kXtreamKeys),
                                                 kAccount.server, kAccount.username, kAccount.password, {}, kHosts);
          viaDocument << c.id + c.name + c.logo + c.categoryId + c.number.value_or("");
        }
      } else if (path.endsWith(QLatin1String("get_vod_streams.json"))) {
        const auto list = vodStreamsFromAnswer(body, kAccount, {}, kHosts, &error);
        QVERIFY2(list, qPrintable(path + error));
        count = list->size();
        for (const auto& m : *list) viaList << m.streamId + m.name + m.poster + QString::number(m.rating) + m.url;
        for (const Json& j : doc) {
          const auto m = VodMovie::fromXtream(XtreamObject::fromJson(j, VodMovie::kXtreamKeys), kAccount.server,
                                              kAccount.username, kAccount.password, kHosts);
          viaDocument << m.streamId + m.name + m.poster + QString::number(m.rating) + m.url;
        }
      } else {
        const auto list = seriesFromAnswer(body, {}, kHosts, &error);
        QVERIFY2(list, qPrintable(path + error));
        count = list->size();
        for (const auto& s : *list) viaList << s.id + s.name + s.cover + s.backdrop + s.plot;
        for (const Json& j : doc) {
          const auto s = SeriesItem::fromXtream(XtreamObject::fromJson(j, SeriesItem::kXtreamKeys), kHosts);
          viaDocument << s.id + s.name + s.cover + s.backdrop + s.plot;
        }
      }
      // Non-objects are skipped, so an equal count means every element of the recording produced a
      // record.
      QCOMPARE(count, qsizetype(doc.size()));
      QCOMPARE(viaList, viaDocument);
      // Read in the smallest windows, every object still gives the same fields.
      static constexpr std::string_view kKeys[] = {"stream_id", "series_id", "name", "stream_icon", "cover",
                                                   "backdrop_path", "rating", "category_id", "num"};
      QStringList whole, windowed;
      // Each body is read twice, once with the default window and once with 1-byte windows, into
      // separate lists.
      for (auto [window, out] : {std::pair(XtreamObject::kArrayWindowBytes, &whole), std::pair(qsizetype(1), &windowed)})
        QVERIFY(XtreamObject::forEachInArray(
            body, kKeys,
            [out](const XtreamObject& o) {
              // One entry is written per key per object, with "-" for an absent key, so a field
              // lost or shifted by a window edge changes the list.
              for (const std::string_view key : kKeys) *out << o.text(key).value_or(QStringLiteral("-"));
            },
            &error, window));
      QCOMPARE(windowed, whole);
      ++checked;
    }
    // At least ten recordings must be checked, so a folder that lost its files fails instead of
    // passing quietly.
    QVERIFY(checked >= 10);
    // Series information and guide answers.
    const auto info = Json::parse(readFile(root + QStringLiteral("/ektotv/get_series_info.json")).toStdString());
    QVERIFY(!episodesFromSeriesInfo(info, kAccount).isEmpty());
    const auto epg = Json::parse(readFile(root + QStringLiteral("/ektotv/get_short_epg.json")).toStdString());
    const auto programs = programsFromShortEpg(epg);
    QVERIFY(!programs.isEmpty());
    // The first recorded programme's title and description must come through as text.
    QCOMPARE(programs[0].title, QStringLiteral("fake programme"));
    QCOMPARE(programs[0].description, QStringLiteral("fake description"));
  }
};

// The mappers need no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(XtreamMappersTest)
#include "tst_xtream_mappers.moc"
