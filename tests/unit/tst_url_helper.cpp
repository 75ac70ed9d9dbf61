// Server address rules and the playable address shapes.
#include <QTest>

#include "test_printers.h"
#include "utils/url_helper.h"

using namespace orbit;

// Table-driven tests of UrlHelper's static functions, where each row name states the rule it
// checks.
class UrlHelperTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanServerUrl_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("clean");
    QTest::newRow("api address with blanks") << " host:8080/player_api.php?username=a&password=b "
                                             << "http://host:8080";
    QTest::newRow("repeated slashes") << "https://host//live//" << "https://host";
    // Suffixes such as /c and /live are stripped again and again until none is left at the end.
    QTest::newRow("suffixes repeatedly") << "http://host/c/live/" << "http://host";
    QTest::newRow("null") << QString() << "";
    QTest::newRow("blank") << "   \t" << "";
    QTest::newRow("fragment") << "http://host:80/#top" << "http://host:80";
    QTest::newRow("query then fragment") << "http://host/get.php?x=1#y" << "http://host";
    // The cut happens at whichever of # and ? comes first, so a ? after # belongs to the fragment
    // and is dropped.
    QTest::newRow("fragment before query") << "http://host/a#b?c" << "http://host/a";
    QTest::newRow("only a query") << " ?username=a" << "";
    // Suffix matching ignores case, while the part of the path that is kept keeps its own letters.
    QTest::newRow("upper-case suffix keeps own case") << "http://Host/Panel/PLAYER_API.PHP"
                                                      << "http://Host/Panel";
    // Only the scheme is lower-cased; the host, port and trailing-slash rules apply as usual.
    QTest::newRow("scheme in capitals") << "HTTPS://host.tv:8443/" << "https://host.tv:8443";
    QTest::newRow("scheme capitalised by a keyboard") << "Http://host.tv" << "http://host.tv";
    QTest::newRow("xmltv and get") << "host/get.php/xmltv.php" << "http://host";
    QTest::newRow("series and movie") << "host/movie/series/" << "http://host";
    // Suffixes match whole path segments: "abc" is not cut for ending in c, but a final "/c"
    // segment is.
    QTest::newRow("word ending in c is kept") << "http://abc" << "http://abc";
    QTest::newRow("path ending in /c") << "http://host/abc/c" << "http://host/abc";
    QTest::newRow("many trailing slashes") << "http://host////" << "http://host";
    QTest::newRow("path is kept") << "http://host/panel/" << "http://host/panel";
    QTest::newRow("other scheme gets http in front") << "ftp://host" << "http://ftp:/host";
  }

  void cleanServerUrl() {
    QFETCH(QString, raw);
    QFETCH(QString, clean);
    QCOMPARE(UrlHelper::cleanServerUrl(raw), clean);
    // Cleaning is idempotent.
    QCOMPARE(UrlHelper::cleanServerUrl(UrlHelper::cleanServerUrl(raw)), clean);
  }

  void parseM3uCredentials_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::newRow("get.php") << "http://host:8080/get.php?username=u&password=p&type=m3u_plus"
                             << true << "http://host:8080" << "u" << "p";
    QTest::newRow("empty password") << "http://host:8080/get.php?username=u&password=&type=m3u"
                                    << false << "" << "" << "";
    QTest::newRow("missing password key") << "http://host/get.php?username=u" << false << ""
                                          << "" << "";
    // The order of keys in the query does not matter, and blanks around the URL are trimmed.
    QTest::newRow("no explicit port") << " https://h.tv/get.php?password=p&username=u "
                                      << true << "https://h.tv" << "u" << "p";
    // Query values are percent-decoded and + becomes a space, so "x+y%2B" becomes "x y+".
    QTest::newRow("percent and plus decoded") << "http://h/get.php?username=a%40b&password=x+y%2B"
                                              << true << "http://h" << "a@b" << "x y+";
    // The server keeps only scheme, host and port; the path before get.php is dropped.
    QTest::newRow("path dropped") << "http://h:81/live/get.php?username=u&password=p" << true
                                  << "http://h:81" << "u" << "p";
    QTest::newRow("host letters lower-cased") << "http://HOST.tv/get.php?username=u&password=p"
                                              << true << "http://host.tv" << "u" << "p";
    // An IPv6 host keeps its brackets, with the port after them.
    QTest::newRow("ipv6 literal") << "http://[::1]:8080/get.php?username=u&password=p" << true
                                  << "http://[::1]:8080" << "u" << "p";
    QTest::newRow("no host") << "get.php?username=u&password=p" << false << "" << "" << "";
    // Keys that appear in the path rather than the query give no credentials.
    QTest::newRow("keys only in the path") << "http://h/username=u/password=p" << false << ""
                                           << "" << "";
  }

  void parseM3uCredentials() {
    QFETCH(QString, url);
    QFETCH(bool, found);
    const auto credentials = UrlHelper::parseM3uCredentials(url);
    // On a miss, the expected columns are not fetched at all.
    QCOMPARE(bool(credentials), found);
    if (!found) return;
    QFETCH(QString, server);
    QFETCH(QString, username);
    QFETCH(QString, password);
    // All three fields are compared as one struct, so each one must match.
    QCOMPARE(*credentials, (M3uCredentials{server, username, password}));
  }

  void buildStreamUrl_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");
    QTest::newRow("live") << "host:8080/" << "live" << "m3u8"
                          << "http://host:8080/live/us er/p#1/42.m3u8";
    // A leading dot on the extension is not doubled.
    QTest::newRow("film with dotted extension") << "http://h" << "movie" << ".mkv"
                                                << "http://h/movie/us er/p#1/42.mkv";
    // player_api.php in the server address is stripped by the same cleaning.
    QTest::newRow("episode") << "https://h/player_api.php" << "series" << "mp4"
                             << "https://h/series/us er/p#1/42.mp4";
  }

  void buildStreamUrl() {
    QFETCH(QString, server);
    QFETCH(QString, type);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    // Credentials are inserted as they are.
    QCOMPARE(UrlHelper::buildStreamUrl(server, QStringLiteral("us er"), QStringLiteral("p#1"),
                                       QStringLiteral("42"), type, extension),
             expected);
  }

  void buildTimeshiftUrl_data() {
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded fields") << QDateTime(QDate(2024, 3, 5), QTime(7, 4)) << 45
                                   << "http://h/timeshift/u/p/45/2024-03-05:07-04/9.ts";
    // Any duration of zero or less becomes 60.
    QTest::newRow("zero duration is an hour") << QDateTime(QDate(2024, 12, 31), QTime(23, 59))
                                              << 0 << "http://h/timeshift/u/p/60/2024-12-31:23-59/9.ts";
    QTest::newRow("negative duration is an hour") << QDateTime(QDate(2024, 1, 1), QTime(0, 0))
                                                  << -5 << "http://h/timeshift/u/p/60/2024-01-01:00-00/9.ts";
    // The date-time's own fields, whatever its zone.
    QTest::newRow("utc fields unconverted")
        << QDateTime(QDate(2024, 6, 1), QTime(22, 30), Qt::UTC) << 30
        << "http://h/timeshift/u/p/30/2024-06-01:22-30/9.ts";
  }

  void buildTimeshiftUrl() {
    QFETCH(QDateTime, start);
    QFETCH(int, duration);
    QFETCH(QString, expected);
    // The trailing slash on the server is removed before /timeshift is appended.
    QCOMPARE(UrlHelper::buildTimeshiftUrl(QStringLiteral("http://h/"), QStringLiteral("u"),
                                          QStringLiteral("p"), QStringLiteral("9"), start, duration),
             expected);
  }
};

QTEST_GUILESS_MAIN(UrlHelperTest)
#include "tst_url_helper.moc"
