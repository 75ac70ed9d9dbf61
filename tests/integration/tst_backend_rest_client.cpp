// The backend's REST interface against the stand-in on real PostgreSQL: filters that match only
// what they name, the single-row rule, the error shape, and retries of reads only.
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "backend_emulator.h"
#include "services/backend_rest_client.h"

using namespace orbit;

namespace {

// Collects the mac_address of each row in a JSON array, in the order the backend returned them.
QStringList macsOf(const Json& rows) {
  QStringList out;
  for (const Json& r : rows) out << qstr(r["mac_address"].get<std::string>());
  return out;
}

}  // namespace

// One backend and one client serve every case, and Qt Test runs the slots in declaration order, so
// rows written by an earlier case remain. updateAnswersTheRows relies on the device registered
// first, and requestsCarryTheHeaders checks what all earlier cases sent.
class BackendRestClientTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::BackendEmulator> m_backend;
  std::unique_ptr<BackendRestClient> m_client;

  // Case-insensitive exact lookup by mac_address through ilikeEquals; the filter is dereferenced,
  // so ids passed here must not contain a star.
  BackendResult findDevice(const QString& id) {
    const auto filter = BackendRestClient::ilikeEquals(id);
    return QCoro::waitFor(m_client->select(QStringLiteral("mac_devices"),
                                           {{"select", "*"}, {"mac_address", *filter}}));
  }

 private Q_SLOTS:
  void initTestCase() {
    m_backend = std::make_unique<test::BackendEmulator>();
    QVERIFY(m_backend->ok());
    m_client = std::make_unique<BackendRestClient>(m_backend->base() + "/", test::BackendEmulator::kAnonKey);
  }
  void cleanupTestCase() { m_backend.reset(); }

  // The first insert answers 201 with the created row as an object; the same mac_address again
  // answers 409 with PostgreSQL's unique-violation code 23505.
  void registrationReturnsTheRowAndRefusesDuplicates() {
    Json row = {{"mac_address", "00:1a:79:aa:bb:cc"}, {"device_key", "123456"}, {"playlists", Json::array()}};
    const BackendResult created = QCoro::waitFor(m_client->insertSingle(QStringLiteral("mac_devices"), row));
    QVERIFY2(created.ok(), created.error ? qPrintable(created.error->message) : "");
    QCOMPARE(created.status, 201);
    QVERIFY(created.body.is_object());
    QCOMPARE(created.body["device_key"].get<std::string>(), std::string("123456"));

    const BackendResult again = QCoro::waitFor(m_client->insertSingle(QStringLiteral("mac_devices"), row));
    QVERIFY(!again.ok());
    QCOMPARE(again.status, 409);
    QCOMPARE(again.error->code, QStringLiteral("23505"));

    // Looked up without regard to letter case.
    const BackendResult found = BackendRestClient::atMostOneRow(findDevice(QStringLiteral("00:1A:79:AA:BB:CC")));
    QVERIFY(found.ok());
    QCOMPARE(found.body["mac_address"].get<std::string>(), std::string("00:1a:79:aa:bb:cc"));
    QVERIFY(BackendRestClient::atMostOneRow(findDevice(QStringLiteral("00:1a:79:00:00:00"))).body.is_null());
  }

  void likeCharactersMatchOnlyThemselves_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("percent") << "ab%cd";
    QTest::newRow("underscore") << "a_b";
    QTest::newRow("backslash") << "x\\y";
  }

  // Each id has a decoy row that would match if its special character acted as a wildcard or
  // escape: 'abXXcd' for ab%cd, 'aXb' for a_b and 'xy' for x\y. The result must be the id alone.
  void likeCharactersMatchOnlyThemselves() {
    QFETCH(QString, id);
    // Static so the rows are inserted once across the three data rows rather than once per row.
    static bool seeded = false;
    if (!seeded) {
      seeded = true;
      QVERIFY(m_backend->sql(QStringLiteral(
          "INSERT INTO mac_devices(mac_address) VALUES ('ab%cd'),('abXXcd'),('a_b'),('aXb'),('x\\y'),('xy')")));
    }
    QCOMPARE(macsOf(findDevice(id).body), QStringList{id});
  }

  // A star is refused outright: ilikeEquals returns an empty result instead of a filter.
  void starIsRefused() { QVERIFY(!BackendRestClient::ilikeEquals(QStringLiteral("00:1a:*"))); }

  // Left unquoted, the first code would turn the or= filter into server_code.eq.nope or
  // server_code.neq.zzz and return the odd row; quoted, it matches nothing. The second code, full
  // of commas, parentheses, quotes, a backslash and a space, must still find exactly its own row.
  void serverCodesCannotAddConditions() {
    QVERIFY(m_backend->sql(QStringLiteral(
        "INSERT INTO iptv_servers(server_code, server_slug, name) VALUES ('zzz','z-slug','Z'),"
        "('a,b).c\"d\\e(f g', NULL, 'Odd')")));
    const auto lookup = [&](const QString& code) {
      const QString quoted = BackendRestClient::orQuoted(code);
      return QCoro::waitFor(m_client->select(
          QStringLiteral("iptv_servers"),
          {{"select", "*"}, {"or", "(server_code.eq." + quoted + ",server_slug.eq." + quoted + ")"}}));
    };
    const BackendResult injected = lookup(QStringLiteral("nope\",server_code.neq.\"zzz"));
    QVERIFY(injected.ok());
    QCOMPARE(injected.body.size(), size_t(0));
    QCOMPARE(lookup(QStringLiteral("a,b).c\"d\\e(f g")).body.size(), size_t(1));
    // Matches through the server_slug half of the or= filter.
    QCOMPARE(lookup(QStringLiteral("z-slug")).body.size(), size_t(1));
    QCOMPARE(lookup(QStringLiteral("ZZZ")).body.size(), size_t(0));  // letter case counts
  }

  // Of the published rows, with versions 1, NULL and 3, a plain descending order would put NULL
  // first; nullslast puts 3 first, and version 9 is excluded because it is not published.
  void highestPublishedVersionWins() {
    QVERIFY(m_backend->sql(QStringLiteral(
        "INSERT INTO remote_config(version, published, config) VALUES (1,true,'{\"v\":1}'),"
        "(NULL,true,'{\"v\":0}'),(3,true,'{\"v\":3}'),(9,false,'{\"v\":9}')")));
    const BackendResult config = BackendRestClient::atMostOneRow(QCoro::waitFor(m_client->select(
        QStringLiteral("remote_config"), {{"select", "config"}, {"published", "eq.true"},
                                          {"order", "version.desc.nullslast"}, {"limit", "1"}})));
    QVERIFY(config.ok());
    QCOMPARE(config.body["config"]["v"].get<int>(), 3);
  }

  // Update answers the changed rows as an array: one row for the device registered earlier, and
  // none for an unknown id, which still counts as success.
  void updateAnswersTheRows() {
    const Json changes = {{"playlists", Json::array({{{"id", "pl_1"}}})}, {"updated_at", "2026-01-01T10:00:00"}};
    const auto filter = *BackendRestClient::ilikeEquals(QStringLiteral("00:1A:79:AA:BB:CC"));
    const BackendResult updated = QCoro::waitFor(
        m_client->update(QStringLiteral("mac_devices"), {{"mac_address", filter}}, changes));
    QVERIFY(updated.ok());
    QCOMPARE(updated.body.size(), size_t(1));
    QCOMPARE(updated.body[0]["playlists"][0]["id"].get<std::string>(), std::string("pl_1"));
    const BackendResult none = QCoro::waitFor(m_client->update(
        QStringLiteral("mac_devices"), {{"mac_address", *BackendRestClient::ilikeEquals("nobody")}}, changes));
    QVERIFY(none.ok());
    QCOMPARE(none.body.size(), size_t(0));
  }

  // The raw pattern ilike.dup1% matches both dup1 and DUP1x regardless of case, so atMostOneRow
  // must refuse the two rows with PGRST116 rather than pick one.
  void moreThanOneRowIsAnError() {
    QVERIFY(m_backend->sql(QStringLiteral("INSERT INTO mac_devices(mac_address) VALUES ('dup1'),('DUP1x')")));
    const BackendResult both = QCoro::waitFor(m_client->select(QStringLiteral("mac_devices"),
                                                               {{"select", "*"}, {"mac_address", "ilike.dup1%"}}));
    const BackendResult one = BackendRestClient::atMostOneRow(both);
    QVERIFY(!one.ok());
    QCOMPARE(one.error->code, QStringLiteral("PGRST116"));
  }

  // The message from the error body reaches error->message alongside the 401 status.
  void wrongKeyGivesTheErrorShape() {
    BackendRestClient stranger(m_backend->base(), QStringLiteral("wrong"));
    const BackendResult refused = QCoro::waitFor(stranger.select(QStringLiteral("remote_config"), {{"select", "*"}}));
    QCOMPARE(refused.status, 401);
    QCOMPARE(refused.error->message, QStringLiteral("Invalid API key"));
  }

  void requestsCarryTheHeaders() {
    const QJsonArray seen = m_backend->requests();
    QVERIFY(!seen.isEmpty());
    for (const auto& r : seen) {
      const QJsonObject h = r.toObject().value("headers").toObject();
      const QString method = r.toObject().value("method").toString();
      // Requests sent with another key come from wrongKeyGivesTheErrorShape and are skipped.
      if (h.value("apikey").toString() != QLatin1String(test::BackendEmulator::kAnonKey)) continue;  // the stranger
      QCOMPARE(h.value("authorization").toString(), QStringLiteral("Bearer ") + test::BackendEmulator::kAnonKey);
      // GET requests name the schema in accept-profile, and every other method names it in
      // content-profile.
      if (method == "GET") QCOMPARE(h.value("accept-profile").toString(), QStringLiteral("public"));
      else QCOMPARE(h.value("content-profile").toString(), QStringLiteral("public"));
    }
  }

  // With no base and no key, the client reports itself unconfigured and select still completes,
  // with a failed result.
  void unconfiguredFailsAtOnce() {
    BackendRestClient off{QString(), QString()};
    QVERIFY(!off.isConfigured());
    QVERIFY(!QCoro::waitFor(off.select(QStringLiteral("x"), {})).ok());
  }

  // Reads are retried on 503 with X-Retry-Count; writes never.
  void readsAreRetried() {
    // Each connection gets one answer and is then closed: 503 while fewer than three requests have
    // arrived, and 200 with an empty array after that.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QList<QByteArray> requests;
    connect(&server, &QTcpServer::newConnection, &server, [&] {
      QTcpSocket* socket = server.nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
        requests << socket->readAll();
        // The first request makes size 1 and is busy, the second makes 2 and is busy, and the
        // third makes 3 and is answered with 200.
        const bool busy = requests.size() < 3;
        socket->write(busy ? "HTTP/1.1 503 Busy\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}"
                           : "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n[]");
        socket->disconnectFromHost();
      });
    });
    BackendRestClient client(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()), QStringLiteral("k"));
    // Three short delays keep the two retries fast.
    client.setRetryDelaysForTesting({10, 10, 10});
    const BackendResult result = QCoro::waitFor(client.select(QStringLiteral("t"), {{"select", "*"}}));
    QVERIFY(result.ok());
    QCOMPARE(requests.size(), 3);
    // The third request is the second retry, so its header counts 2.
    QVERIFY(requests[2].contains("X-Retry-Count: 2"));

    // After clearing, the insert is request 1 and gets 503; a list that stays at one request shows
    // that writes are not retried.
    requests.clear();
    const BackendResult write = QCoro::waitFor(client.insertSingle(QStringLiteral("t"), Json::object()));
    QCOMPARE(write.status, 503);
    QCOMPARE(requests.size(), 1);
  }
};

// Runs under a QCoreApplication; the network classes need no GUI.
QTEST_GUILESS_MAIN(BackendRestClientTest)
#include "tst_backend_rest_client.moc"
