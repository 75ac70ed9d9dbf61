// What our backend client sends compared with what the official JavaScript client sends for the
// same operations: method, path, decoded query, the protocol headers and the body. Needs Node
// and npm (the official client is installed into the build folder); skips without them.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "line_process.h"
#include "services/backend_rest_client.h"

using namespace orbit;

namespace {

// Both clients send this as their API key, so their apikey and authorization headers can be
// compared as equal.
const QString kKey = QStringLiteral("conformance-anon-key");

// Runs the recorder script under python3 through LineProcess; base() is the address both clients
// are pointed at.
class Recorder : public test::LineProcess {
 public:
  Recorder() : LineProcess(QStringLiteral("/usr/bin/python3"), {QStringLiteral(CONFORMANCE_DIR "/recorder.py")}) {}
  // Sends dump and parses the reply, minus its first nine bytes, as the JSON array of recorded
  // requests.
  QJsonArray dump() { return QJsonDocument::fromJson(ask("dump", 10000).mid(9)).array(); }
};

}  // namespace

class BackendConformanceTest : public QObject {
  Q_OBJECT

  QString m_modules;

 private Q_SLOTS:
  // Skips the whole case when node or npm is missing. The official client and ws are installed
  // into the work folder only when their package.json files are absent, so later runs reuse them,
  // and a failed install, or one that runs past three minutes, also skips.
  void initTestCase() {
    const QString npm = QStandardPaths::findExecutable(QStringLiteral("npm"));
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() || npm.isEmpty())
      QSKIP("Node or npm is not installed");
    m_modules = QStringLiteral(CONFORMANCE_WORK_DIR);
    QDir().mkpath(m_modules);
    if (!QFile::exists(m_modules + "/node_modules/@supabase/supabase-js/package.json") ||
        !QFile::exists(m_modules + "/node_modules/ws/package.json")) {
      QProcess install;
      install.setWorkingDirectory(m_modules);
      install.start(npm, {"install", "--silent", "--no-audit", "--no-fund", "--prefix", m_modules,
                          "@supabase/supabase-js@2.109.0", "ws@8"});
      if (!install.waitForFinished(180000) || install.exitCode() != 0)
        QSKIP("the official client could not be installed from npm");
    }
  }

  // The recorded requests are compared by position, so the five calls below have to follow the
  // same order as those in official_client.mjs.
  void sameRequestsAsTheOfficialClient() {
    Recorder recorder;
    QVERIFY(recorder.ok());
    QProcess node;
    node.start(QStringLiteral("node"), {QStringLiteral(CONFORMANCE_DIR "/official_client.mjs"), recorder.base(), kKey,
                                        m_modules + "/node_modules"});
    QVERIFY(node.waitForFinished(60000));
    QVERIFY2(node.exitCode() == 0, node.readAllStandardError().constData());
    const QJsonArray official = recorder.dump();
    QCOMPARE(official.size(), 5);

    // The same operations through our client.
    BackendRestClient client(recorder.base(), kKey);
    // Holds colons, an underscore, a percent sign and a backslash, so the comparison also covers
    // how each client escapes LIKE characters in the filter.
    const QString id = QStringLiteral("00:1A:79:aa_b%c\\d");
    // ilikeEquals yields nothing for input containing a star, and this id has none, so the result
    // is dereferenced directly.
    const QString like = *BackendRestClient::ilikeEquals(id);
    const Json playlists = Json::array({{{"id", "pl_1"}, {"name", "Casa+Sala"}}});
    QCoro::waitFor(client.select(QStringLiteral("mac_devices"), {{"select", "*"}, {"mac_address", like}}));
    QCoro::waitFor(client.insertSingle(QStringLiteral("mac_devices"),
                                       Json{{"mac_address", "00:1a:79:aa:bb:cc"}, {"device_key", "123456"},
                                            {"device_name", "Smart TV OrbitPlayer"}, {"playlists", playlists},
                                            {"favorites", Json::array({"ch_1"})}}));
    QCoro::waitFor(client.update(QStringLiteral("mac_devices"), {{"mac_address", like}},
                                 Json{{"playlists", playlists}, {"updated_at", "2026-01-01T10:00:00"}}));
    QCoro::waitFor(client.select(QStringLiteral("remote_config"), {{"select", "config"}, {"published", "eq.true"},
                                                                    {"order", "version.desc.nullslast"}, {"limit", "1"}}));
    // This value tries to close the quote and add a condition of its own; orQuoted must quote it
    // so that both clients send the same or= filter.
    const QString code = BackendRestClient::orQuoted(QStringLiteral("nope\",server_code.neq.\"zzz"));
    QCoro::waitFor(client.select(QStringLiteral("iptv_servers"),
                                 {{"select", "*"}, {"or", "(server_code.eq." + code + ",server_slug.eq." + code + ")"}}));
    const QJsonArray ours = recorder.dump();
    QCOMPARE(ours.size(), official.size());

    QByteArrayList mismatches;
    // A difference in method, path, query or body stops the test at once; header differences are
    // gathered instead, so one run reports all of them.
    for (int i = 0; i < official.size(); ++i) {
      const QJsonObject a = official[i].toObject(), b = ours[i].toObject();
      const QByteArray where = QByteArray::number(i) + " " + a["method"].toString().toUtf8() + " " + a["path"].toString().toUtf8();
      QVERIFY2(a["method"] == b["method"], where.constData());
      QVERIFY2(a["path"] == b["path"], where.constData());
      QVERIFY2(a["query"] == b["query"], (where + " query: " + QJsonDocument(a["query"].toArray()).toJson(QJsonDocument::Compact) +
                                          " vs " + QJsonDocument(b["query"].toArray()).toJson(QJsonDocument::Compact)).constData());
      QVERIFY2(a["body"] == b["body"], (where + " body").constData());
      const QJsonObject ha = a["headers"].toObject(), hb = b["headers"].toObject();
      // Only these protocol headers are compared; any other header may differ between the clients.
      for (const char* header : {"apikey", "authorization", "accept", "prefer", "accept-profile", "content-profile"}) {
        // The official client leaves Accept to fetch's "*/*" where we ask for JSON, as the
        // protocol note says; the backend answers JSON to both.
        if (QByteArrayView(header) == "accept" && ha[header] == QStringLiteral("*/*") &&
            hb[header] == QStringLiteral("application/json"))
          continue;
        if (ha[header] != hb[header])
          mismatches << where + " header " + header + ": " + ha[header].toString().toUtf8() + " vs " +
                            hb[header].toString().toUtf8();
      }
    }
    // Each line names the request index, method, path and header, with the official value first.
    QVERIFY2(mismatches.isEmpty(), mismatches.join('\n').constData());
  }
};

// Runs under a QCoreApplication, since nothing here needs a display.
QTEST_GUILESS_MAIN(BackendConformanceTest)
#include "tst_backend_conformance.moc"
