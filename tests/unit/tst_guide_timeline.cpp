// The guide grid's window, slots, block widths and now line, and the catch-up request.
#include <QTest>

#include "screens/live_tv/guide_timeline.h"

using namespace orbit;

// Registering these types lets them serve as test-data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(orbit::MediaType)
Q_DECLARE_METATYPE(orbit::guide::PlayRequest)

namespace {

// The text is parsed as local time in the "yyyy-MM-dd HH:mm" format, and the result carries no
// seconds.
QDateTime at(const QString& text) { return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm")); }

// Id and stream id are both "77". The live URL ends in ".m3u8", but the replay URLs expected below
// end in "77.ts".
LiveChannel channel() {
  LiveChannel c;
  c.id = c.streamId = QStringLiteral("77");
  c.name = QStringLiteral("Canal Notícias HD");
  c.logo = QStringLiteral("http://l/77.png");
  c.url = QStringLiteral("http://s:8080/live/u/p/77.m3u8");
  c.categoryId = QStringLiteral("5");
  c.categoryName = QStringLiteral("Notícias");
  return c;
}

}  // namespace

class GuideTimelineTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each start is the half hour at or before now, minus one hour. For example 14:29 goes to 14:00
  // and then to 13:00, and 00:10 goes back across midnight to 23:00 of the day before.
  void window_data() {
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("start");
    QTest::newRow("14:47") << "2026-12-15 14:47" << "2026-12-15 13:30";
    QTest::newRow("14:29") << "2026-12-15 14:29" << "2026-12-15 13:00";
    QTest::newRow("14:30") << "2026-12-15 14:30" << "2026-12-15 13:30";
    QTest::newRow("00:10, the day before") << "2026-12-15 00:10" << "2026-12-14 23:00";
    QTest::newRow("new year") << "2027-01-01 00:45" << "2026-12-31 23:30";
  }

  void window() {
    QFETCH(QString, now);
    QFETCH(QString, start);
    QCOMPARE(guide::windowStart(at(now)), at(start));
  }

  // Eight half-hour labels from the window start, four hours in all, which wrap from 23:30 to
  // 00:00.
  void slotsAfterMidnight() {
    QCOMPARE(guide::slotLabels(guide::windowStart(at(QStringLiteral("2026-12-15 00:10")))),
             (QStringList{"23:00", "23:30", "00:00", "00:30", "01:00", "01:30", "02:00", "02:30"}));
  }

  // Forty-five minutes gives 270, and an unknown 0 counts as 60 and gives 360, both 6 px a minute.
  // Fifteen minutes would be 90 but gives 110, and 180 minutes would be 1080 but gives 600.
  void blockWidths_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("width");
    QTest::newRow("15 min") << 15 << 110;
    QTest::newRow("45 min") << 45 << 270;
    QTest::newRow("3 hours") << 180 << 600;
    QTest::newRow("unknown counts as 60") << 0 << 360;
  }

  void blockWidths() {
    QFETCH(int, minutes);
    QFETCH(int, width);
    QCOMPARE(guide::blockWidth(minutes), width);
  }

  // Whatever the minute, the now line stands between 360 and 534.
  void nowLine() {
    // Now is always 60 to 89 whole minutes past the window start. With the extra 59 seconds the
    // top value is still 534, which is 89 minutes × 6, so those seconds add nothing.
    const QDateTime base = at(QStringLiteral("2026-12-15 10:00"));
    for (int minute = 0; minute < 24 * 60; ++minute) {
      const QDateTime now = base.addSecs(minute * 60 + 59);
      const auto x = guide::nowLineX(guide::windowStart(now), now);
      QVERIFY(x);
      QVERIFY2(*x >= 360 && *x <= 534, qPrintable(now.toString() + u' ' + QString::number(*x)));
    }
    // A now before the window start gives no line.
    QVERIFY(!guide::nowLineX(base, base.addSecs(-60)));
  }

  // Now is fixed at 14:47. With timestamps, the URL holds the program's 45 minutes and its start
  // 13:30. Without them, the URL holds 60 minutes and a start one hour before now, 13:47. Either
  // way the request is of type movie, its category name is "Replay: " plus the channel name, and
  // "fav" passes through as the category id.
  void replay_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("timestamps");
    QTest::addColumn<guide::PlayRequest>("request");
    const LiveChannel c = channel();
    QTest::newRow("replay")
        << "http://s:8080" << true
        << guide::PlayRequest{"Canal Notícias HD • Jornal (Replay)",
                              "http://s:8080/timeshift/u/p/45/2026-12-15:13-30/77.ts", MediaType::movie,
                              "http://l/77.png", "fav", "Replay: Canal Notícias HD"};
    QTest::newRow("no timestamps: an hour ago, 60 minutes")
        << "http://s:8080" << false
        << guide::PlayRequest{"Canal Notícias HD • Jornal (Replay)",
                              "http://s:8080/timeshift/u/p/60/2026-12-15:13-47/77.ts", MediaType::movie,
                              "http://l/77.png", "fav", "Replay: Canal Notícias HD"};
    // An empty server URL turns the request into a plain live play of the channel, with its own
    // name, URL, logo and category name.
    QTest::newRow("no server: live") << "" << true
                                     << guide::PlayRequest{c.name, c.url, MediaType::live, c.logo, "fav", c.categoryName};
  }

  void replay() {
    QFETCH(QString, server);
    QFETCH(bool, timestamps);
    QFETCH(guide::PlayRequest, request);
    IptvPlaylist playlist;
    playlist.serverUrl = server;
    playlist.username = QStringLiteral("u");
    playlist.password = QStringLiteral("p");
    EpgProgram program;
    program.title = QStringLiteral("Jornal");
    if (timestamps) {
      program.startTimestamp = at(QStringLiteral("2026-12-15 13:30")).toSecsSinceEpoch();
      // The stop time is set 45 minutes after the start.
      program.stopTimestamp = *program.startTimestamp + 45 * 60;
    }
    const guide::PlayRequest made = guide::replayRequest(playlist, channel(), program, QStringLiteral("fav"),
                                                         at(QStringLiteral("2026-12-15 14:47")));
    QCOMPARE(made.title, request.title);
    QCOMPARE(made.url, request.url);
    QCOMPARE(made.type, request.type);
    QCOMPARE(made.artworkUrl, request.artworkUrl);
    QCOMPARE(made.categoryId, request.categoryId);
    QCOMPARE(made.categoryName, request.categoryName);
    // Without a playlist the request is live, whatever the program holds.
    QCOMPARE(guide::replayRequest(std::nullopt, channel(), program, QStringLiteral("fav")).type, MediaType::live);
  }
};

QTEST_GUILESS_MAIN(GuideTimelineTest)
#include "tst_guide_timeline.moc"
