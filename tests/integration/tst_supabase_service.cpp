// The cloud link against the backend stand-in on real PostgreSQL: registration, playlist sync
// both ways, the echo of our own push, remote changes, provider messages, favourites, remote
// configuration and server codes.
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "backend_emulator.h"
#include "services/storage_service.h"
#include "services/supabase_service.h"
#include "services/tmdb_service.h"
#include "wait.h"

using namespace orbit;

namespace {

// The name is derived from the id, so "a" becomes "Lista a".
IptvPlaylist playlist(const QString& id, bool active = false) {
  IptvPlaylist p;
  p.id = id;
  p.name = QStringLiteral("Lista ") + id;
  p.type = PlaylistType::xtream;
  p.serverUrl = QStringLiteral("http://127.0.0.1:9");  // nothing listens: loads fail fast
  p.username = QStringLiteral("u");
  p.password = QStringLiteral("p");
  p.isActive = active;
  return p;
}

// Keeps the order of the list, so comparisons also check that the order is preserved.
QStringList ids(const QList<IptvPlaylist>& list) {
  QStringList out;
  for (const auto& p : list) out << p.id;
  return out;
}

// Serialises the playlists as a JSON array and doubles every single quote, so the text can sit
// inside an SQL string literal.
QString playlistsSql(const QStringList& idList) {
  Json array = Json::array();
  for (const QString& id : idList) array.push_back(playlist(id).toJson());
  return QString::fromStdString(array.dump()).replace(u'\'', QStringLiteral("''"));
}

}  // namespace

// The backend and its database serve the whole class. Storage, services and the cloud link are
// rebuilt for each test function, and each gets a new device id, so rows left by earlier tests do
// not match.
class SupabaseServiceTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::BackendEmulator> m_backend;
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<StorageService> m_storage;
  std::unique_ptr<TmdbService> m_tmdb;
  std::unique_ptr<IptvService> m_iptv;
  std::unique_ptr<SupabaseService> m_cloud;
  // Incremented in every init: the first gives "00:1a:79:00:10:01", the next "…:02", padded to two
  // digits.
  int m_device = 0;
  QString m_id;

  // Counts the requests the backend logged with this HTTP method. The log covers the whole class,
  // so tests compare before and after counts.
  int requestsOf(const QString& method) {
    int n = 0;
    for (const auto& r : m_backend->requests())
      if (r.toObject().value("method").toString() == method) ++n;
    return n;
  }

  // A fixed 300 ms pause after the sync, so the realtime subscription is in place before the
  // database changes; no signal is awaited.
  void waitForSubscription() { QTest::qWait(300); }

 private Q_SLOTS:
  void initTestCase() {
    m_backend = std::make_unique<test::BackendEmulator>();
    QVERIFY(m_backend->ok());
  }

  void init() {
    // The cloud link and IPTV service hold references to the old storage, so they go before it is
    // replaced.
    m_cloud.reset();
    m_iptv.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    m_storage = std::make_unique<StorageService>(m_dir->filePath(QStringLiteral("p.ini")), QStringLiteral("0000"));
    QCoro::waitFor(m_storage->init());
    m_id = QStringLiteral("00:1a:79:00:10:%1").arg(++m_device, 2, 10, QChar(u'0'));
    m_storage->setDeviceId(m_id);
    m_tmdb = std::make_unique<TmdbService>(QString(), QString(), QString());
    m_iptv = std::make_unique<IptvService>(*m_storage, *m_tmdb, CoverHosts{});
    // The cloud link reads storage and IPTV, and the IPTV service is then handed the link back for
    // its own sync.
    m_cloud = std::make_unique<SupabaseService>(*m_storage, *m_iptv, m_backend->base(), test::BackendEmulator::kAnonKey);
    m_iptv->setCloudSync(m_cloud.get());
  }

  void cleanupTestCase() {
    m_cloud.reset();
    m_iptv.reset();
    m_backend.reset();
  }

  void firstStartRegistersTheDevice() {
    m_storage->savePlaylist(playlist(QStringLiteral("a")));
    m_storage->toggleFavorite(QStringLiteral("ch_1"));
    const auto row = QCoro::waitFor(m_cloud->syncDeviceWithCloud());
    QVERIFY(row);
    QVERIFY(m_cloud->deviceKey());
    // The device key must be six digits with no leading zero, from 100000 to 999999.
    QVERIFY(QRegularExpression(QStringLiteral("^[1-9]\\d{5}$")).match(*m_cloud->deviceKey()).hasMatch());
    QCOMPARE((*row)["device_name"].get<std::string>(), std::string("Smart TV OrbitPlayer"));
    QCOMPARE((*row)["playlists"][0]["id"].get<std::string>(), std::string("a"));
    QCOMPARE((*row)["favorites"][0].get<std::string>(), std::string("ch_1"));
    // A second start reads the same row back.
    init();
    QVERIFY(QCoro::waitFor(m_cloud->syncDeviceWithCloud()));
  }

  void cloudListsReplaceLocalOnesAndKeepTheCurrent() {
    // The row is stored under the upper-case address while the device id is lower case, yet the
    // sync finds it and takes its key 654321.
    QVERIFY(m_backend->sql(QStringLiteral("INSERT INTO mac_devices(mac_address, device_key, playlists, favorites) "
                                          "VALUES ('%1', '654321', '%2', '[\"m_7\",\"ch_2\"]')")
                               .arg(m_id.toUpper(), playlistsSql({"x", "b"}))));
    m_storage->savePlaylist(playlist(QStringLiteral("b")));
    m_storage->toggleFavorite(QStringLiteral("ch_2"));
    m_iptv->setCloudSync(nullptr);  // current before the cloud link starts, as at start-up
    QCoro::waitFor(m_iptv->setPlaylist(playlist(QStringLiteral("b"))));
    m_iptv->setCloudSync(m_cloud.get());
    int notified = 0;
    // Counts how often the cloud reports new playlists; one notification is expected.
    m_cloud->onCloudPlaylistsUpdated = [&] { ++notified; };
    QVERIFY(QCoro::waitFor(m_cloud->syncDeviceWithCloud()));
    // The cloud's [x, b] replaces the local [b] in the cloud's order, and b stays current because
    // it is still in the list.
    QCOMPARE(ids(m_storage->getPlaylists()), (QStringList{"x", "b"}));
    QCOMPARE(m_iptv->activePlaylist()->id, QStringLiteral("b"));  // still there: stays current
    QCOMPARE(notified, 1);
    QCOMPARE(m_cloud->deviceKey(), QStringLiteral("654321"));
    // Local ch_2 and cloud m_7 and ch_2 merge to ch_2 and m_7; the duplicate does not switch ch_2
    // off.
    QCOMPARE(m_storage->getFavorites(), (QStringList{"ch_2", "m_7"}));  // merged, nothing toggled off
  }

  void emptyCloudArrayIsFilledMissingColumnLeftAlone() {
    // An empty cloud array is filled with the one local playlist.
    QVERIFY(m_backend->sql(QStringLiteral("INSERT INTO mac_devices(mac_address, playlists) VALUES ('%1', '[]')").arg(m_id)));
    m_storage->savePlaylist(playlist(QStringLiteral("local")));
    QVERIFY(QCoro::waitFor(m_cloud->syncDeviceWithCloud()));
    const auto row = QCoro::waitFor(m_cloud->lookUpDevice(m_id));
    QCOMPARE((*row)["playlists"].size(), size_t(1));

    init();
    // This row never sets playlists, and after the sync the column is still null.
    QVERIFY(m_backend->sql(QStringLiteral("INSERT INTO mac_devices(mac_address) VALUES ('%1')").arg(m_id)));
    m_storage->savePlaylist(playlist(QStringLiteral("local")));
    QVERIFY(QCoro::waitFor(m_cloud->syncDeviceWithCloud()));
    QVERIFY((*QCoro::waitFor(m_cloud->lookUpDevice(m_id)))["playlists"].is_null());
  }

  // b makes the local lists differ from the registered [a].
  void sameListsArePushedOnceUnlessForced() {
    m_storage->savePlaylist(playlist(QStringLiteral("a")));
    QVERIFY(QCoro::waitFor(m_cloud->syncDeviceWithCloud()));  // registers with [a]
    m_storage->savePlaylist(playlist(QStringLiteral("b")));
    const int before = requestsOf(QStringLiteral("PATCH"));
    QCoro::waitFor(m_cloud->pushPlaylistsToCloud());
    QCoro::waitFor(m_cloud->pushPlaylistsToCloud());
    // Two unforced pushes of the same lists give one PATCH; the two forced pushes below add one
    // each, for 3.
    QCOMPARE(requestsOf(QStringLiteral("PATCH")) - before, 1);
    QCoro::waitFor(m_cloud->pushPlaylistsToCloud(true));
    QCoro::waitFor(m_cloud->pushPlaylistsToCloud(true));
    QCOMPARE(requestsOf(QStringLiteral("PATCH")) - before, 3);
  }

  void ownEchoChangesNothingRemoteChangeReplaces() {
    m_storage->savePlaylist(playlist(QStringLiteral("a")));
    QVERIFY(QCoro::waitFor(m_cloud->syncDeviceWithCloud()));
    waitForSubscription();
    int notified = 0;
    m_cloud->addCloudPlaylistsListener([&] { ++notified; });
    // Our own push comes back: inside the window and, a little later, as equal content.
    m_storage->savePlaylist(playlist(QStringLiteral("b")));
    QCoro::waitFor(m_cloud->pushPlaylistsToCloud());
    // The 2 s wait lets the echo of the push arrive. The unrelated device_name change then sends a
    // row whose playlists equal the local ones.
    QTest::qWait(2000);
    QVERIFY(m_backend->sql(QStringLiteral("UPDATE mac_devices SET device_name='x' WHERE mac_address='%1'").arg(m_id)));
    QTest::qWait(500);
    QCOMPARE(notified, 0);
    QCOMPARE(ids(m_storage->getPlaylists()), (QStringList{"a", "b"}));

    // Another writer (the web portal) changes the lists.
    QVERIFY(m_backend->sql(QStringLiteral("UPDATE mac_devices SET playlists='%2' WHERE mac_address='%1'")
                               .arg(m_id, playlistsSql({"portal"}))));
    // A change of the lists by another writer notifies once, replaces the local lists and makes
    // the new one current.
    QTRY_COMPARE_WITH_TIMEOUT(notified, 1, 5000);
    QCOMPARE(ids(m_storage->getPlaylists()), QStringList{"portal"});
    QCOMPARE(m_iptv->activePlaylist()->id, QStringLiteral("portal"));
  }

  void providerMessageIsHandedOnOnce() {
    QVERIFY(QCoro::waitFor(m_cloud->syncDeviceWithCloud()));
    waitForSubscription();
    QStringList shown;
    m_cloud->onBroadcastMessage = [&](const QString& title, const QString& text) { shown << title + u':' + text; };
    for (const char* text : {"Manutenção às 22h", "Manutenção às 22h", "Voltamos!"}) {
      QVERIFY(m_backend->sql(QStringLiteral("UPDATE mac_devices SET broadcast_message='%2' WHERE mac_address='%1'")
                                 .arg(m_id, QString::fromUtf8(text))));
      // The 400 ms pause lets each update arrive separately. The repeated text is shown only once,
      // under the fixed title.
      QTest::qWait(400);
    }
    QCOMPARE(shown, (QStringList{"Comunicado do Provedor:Manutenção às 22h", "Comunicado do Provedor:Voltamos!"}));
  }

  void remoteConfigurationAndServerCodes() {
    // Two published rows, one without a version. The app section read back has latest_version
    // 1.2.0, which comes from the version 4 row.
    QVERIFY(m_backend->sql(QStringLiteral(
        "INSERT INTO remote_config(version, published, config) VALUES "
        "(4, true, '{\"app\":{\"latest_version\":\"1.2.0\",\"force_update\":true}}'), (NULL, true, '{\"app\":{}}')")));
    const auto config = QCoro::waitFor(m_cloud->fetchRemoteConfig(true));
    QVERIFY(config);
    QVERIFY2(m_cloud->appConfig(), config->dump().c_str());
    QCOMPARE(m_cloud->appConfig()->at("latest_version").get<std::string>(), std::string("1.2.0"));

    QVERIFY(m_backend->sql(QStringLiteral("INSERT INTO iptv_servers(server_code, server_slug, server_url) "
                                          "VALUES ('ACME1', 'acme', 'acme.tv:8080/player_api.php')")));
    const auto server = QCoro::waitFor(m_cloud->validateServerCode(QStringLiteral(" acme ")));
    QVERIFY(server);
    QCOMPARE(server->value("server_code").toString(), QStringLiteral("ACME1"));
    QCOMPARE(server->value("name").toString(), QStringLiteral("Servidor IPTV"));
    QCOMPARE(server->value("server_url").toString(), QStringLiteral("http://acme.tv:8080"));
    // Text carrying quotes and filter syntax finds no server, and a blank code finds none either.
    QVERIFY(!QCoro::waitFor(m_cloud->validateServerCode(QStringLiteral("nope\",server_code.neq.\"zzz"))));
    QVERIFY(!QCoro::waitFor(m_cloud->validateServerCode(QStringLiteral("  "))));
  }

  void backendDownCostsALogLine() {
    // An unreachable backend makes both the sync and the remote configuration return empty
    // results.
    SupabaseService down(*m_storage, *m_iptv, QStringLiteral("http://127.0.0.1:9"), QStringLiteral("k"));
    QVERIFY(!QCoro::waitFor(down.syncDeviceWithCloud()));
    QVERIFY(!QCoro::waitFor(down.fetchRemoteConfig()));
    // With no address and no key, init leaves the link uninitialised, and a sync returns an empty
    // result.
    SupabaseService off(*m_storage, *m_iptv, QString(), QString());
    QCoro::waitFor(off.init());
    QVERIFY(!off.isInitialized());
    QVERIFY(!QCoro::waitFor(off.syncDeviceWithCloud()));
  }
};

QTEST_GUILESS_MAIN(SupabaseServiceTest)
#include "tst_supabase_service.moc"
