// The playlist JSON: the stored and cloud form, both ways.
#include <QTest>

#include "models/iptv_playlist.h"
#include "test_printers.h"

using namespace orbit;

// Lets IptvPlaylist be a QTest data column in fromJson_data and be fetched with QFETCH.
Q_DECLARE_METATYPE(orbit::IptvPlaylist)

namespace {

// Builds an expected playlist; left at their defaults, it is inactive, with one connection, no
// expiry date and no backup.
IptvPlaylist make(QString id, QString name, PlaylistType type, QString server, QString user,
                  QString pass, QString m3u, bool active = false, int connections = 1,
                  std::optional<QString> expiry = std::nullopt, QString backup = {}) {
  IptvPlaylist p;
  p.id = id;
  p.name = name;
  p.type = type;
  p.serverUrl = server;
  p.backupUrl = backup;
  p.username = user;
  p.password = pass;
  p.m3uUrl = m3u;
  p.expiryDate = expiry;
  p.maxConnections = connections;
  p.isActive = active;
  return p;
}

}  // namespace

class PlaylistJsonTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void fromJson_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<IptvPlaylist>("expected");

    QTest::newRow("stored form") << (sq("{'id':'pl_1','name':'Casa','type':'xtream',"
"        'serverUrl':'http://srv:8080','backupUrl':'http://bk:8080','username':'u','password':'p',"
"        'm3uUrl':'http://srv:8080/get.php?username=u&password=p&type=m3u_plus',"
"        'expiryDate':'31/12/2026','maxConnections':2,'isActive':true}"))
        << make("pl_1", "Casa", PlaylistType::xtream, "http://srv:8080", "u", "p",
                "http://srv:8080/get.php?username=u&password=p&type=m3u_plus", true, 2,
                QStringLiteral("31/12/2026"), "http://bk:8080");

    QTest::newRow("portal snake case") << (sq("{'id':7,'name':'Portal',"
"        'server_url':' srv.example:80/player_api.php ','backup_url':'bk.example/',"
"        'username':' ana ','password':' 123 ','m3u_url':'','expiry_date':'01/02/2027',"
"        'max_connections':'3','is_default':true}"))
        << make("7", "Portal", PlaylistType::xtream, "http://srv.example:80", "ana", "123", "",
                true, 3, QStringLiteral("01/02/2027"), "http://bk.example");

    QTest::newRow("only server, bare host with slash")
        << (sq("{'server':'host.tv:8080/','username':'u','password':'p'}"))
        << make("", "Playlist", PlaylistType::xtream, "http://host.tv:8080", "u", "p", "");

    // The server, username and password are taken from the get.php query, and the type is xtream.
    QTest::newRow("list address carries credentials")
        << (sq("{'url':'http://host:8080/get.php?username=u&password=p&type=m3u_plus'}"))
        << make("", "Playlist", PlaylistType::xtream, "http://host:8080", "u", "p",
                "http://host:8080/get.php?username=u&password=p&type=m3u_plus");

    // A declared M3U type is kept even though server and credentials are still parsed from the
    // address.
    QTest::newRow("declared m3u keeps parsed credentials")
        << (sq("{'type':'M3U','url':'http://host:8080/get.php?username=u&password=p'}"))
        << make("", "Playlist", PlaylistType::m3u, "http://host:8080", "u", "p",
                "http://host:8080/get.php?username=u&password=p");

    // A typed username replaces the parsed one, while the password still comes from the address.
    QTest::newRow("typed user wins over parsed")
        << (sq("{'url':'http://h/get.php?username=a&password=b','username':'typed'}"))
        << make("", "Playlist", PlaylistType::xtream, "http://h", "typed", "b",
                "http://h/get.php?username=a&password=b");

    // The list address is trimmed, and with no server the type is m3u.
    QTest::newRow("plain m3u list")
        << (sq("{'id':'x','name':'Lista','m3uUrl':'  http://cdn/list.m3u  '}"))
        << make("x", "Lista", PlaylistType::m3u, "", "", "", "http://cdn/list.m3u");

    // isActive as text and isDefault as the number 1 both leave the playlist inactive.
    QTest::newRow("isActive as text is not active")
        << (sq("{'serverUrl':'http://h','isActive':'true','isDefault':1}"))
        << make("", "Playlist", PlaylistType::xtream, "http://h", "", "", "");

    // is_active true makes it active even with isDefault false.
    QTest::newRow("any of the four active keys")
        << (sq("{'serverUrl':'http://h','isDefault':false,'is_active':true}"))
        << make("", "Playlist", PlaylistType::xtream, "http://h", "", "", "", true);

    // A null key gives way to the other spelling (server_url here); numbers become text, and
    // "many" leaves the connection count at 1.
    QTest::newRow("nulls and numbers as text")
        << (sq("{'id':null,'name':null,'serverUrl':null,'server_url':'http://h',"
"            'username':12345,'password':678,'maxConnections':'many'}"))
        << make("", "Playlist", PlaylistType::xtream, "http://h", "12345", "678", "");

    // 2.5 is not taken as a connection count, so it stays at 1.
    QTest::newRow("fractional connections are not a number")
        << (sq("{'serverUrl':'http://h','maxConnections':2.5}"))
        << make("", "Playlist", PlaylistType::xtream, "http://h", "", "", "");

    // An empty name stays empty instead of becoming "Playlist".
    QTest::newRow("empty name stays empty")
        << (sq("{'name':'','serverUrl':'http://h'}"))
        << make("", "", PlaylistType::xtream, "http://h", "", "", "");

    // An empty object still parses, as xtream named "Playlist".
    QTest::newRow("nothing at all is xtream") << QByteArray("{}")
        << make("", "Playlist", PlaylistType::xtream, "", "", "", "");
  }

  void fromJson() {
    QFETCH(QByteArray, json);
    QFETCH(IptvPlaylist, expected);
    const auto parsed = IptvPlaylist::fromJson(Json::parse(json.toStdString()));
    QVERIFY(parsed);
    QCOMPARE(*parsed, expected);
  }

  // An array and a string are not objects, so no playlist comes back.
  void notAnObject() {
    QVERIFY(!IptvPlaylist::fromJson(Json::parse("[1,2]")));
    QVERIFY(!IptvPlaylist::fromJson(Json::parse("\"text\"")));
  }

  // Both camelCase and snake_case keys are written, in a fixed order; "url" falls back to the
  // server when m3uUrl is empty, the missing expiry is null, and isDefault and isActive repeat the
  // active flag.
  void toJsonKeysInOrder() {
    const IptvPlaylist p = make("pl_9", "Sala", PlaylistType::xtream, "http://h:80", "u", "p", "",
                                true, 4, std::nullopt, "http://b");
    QCOMPARE(dumpJson(p.toJson()),
             QString::fromUtf8(sq("{'id':'pl_9','name':'Sala','type':'xtream','serverUrl':'http://h:80',"
                                  "'server_url':'http://h:80','backupUrl':'http://b','backup_url':'http://b',"
                                  "'username':'u','password':'p','m3uUrl':'','url':'http://h:80',"
                                  "'expiryDate':null,'maxConnections':4,'isDefault':true,'isActive':true}")));
  }

  // With a list address set, "url" carries it instead of the server.
  void toJsonUrlPrefersListAddress() {
    const IptvPlaylist p = make("a", "b", PlaylistType::m3u, "", "", "", "http://cdn/x.m3u", false,
                                1, QStringLiteral("01/01/2030"));
    const Json json = p.toJson();
    QCOMPARE(json["url"].get<std::string>(), std::string("http://cdn/x.m3u"));
    QCOMPARE(json["type"].get<std::string>(), std::string("m3u"));
    QCOMPARE(json["expiryDate"].get<std::string>(), std::string("01/01/2030"));
  }

  // Non-ASCII text, & and @ survive the trip out through dumpJson and back in through fromJson.
  void roundTrip() {
    const IptvPlaylist p = make("pl_1", "Ação & Cia", PlaylistType::xtream, "https://h:8443", "ü",
                                "p@ss", "http://h/get.php?username=ü&password=p", true, 5,
                                QStringLiteral("05/06/2027"), "http://b:8080");
    const auto back = IptvPlaylist::fromJson(Json::parse(dumpJson(p.toJson()).toStdString()));
    QVERIFY(back);
    QCOMPARE(*back, p);
  }
};

QTEST_GUILESS_MAIN(PlaylistJsonTest)
#include "tst_playlist_json.moc"
