// The playlist login against the provider and backend stand-ins: the validation messages, the
// records each tab builds and the banners after saving (with and without the account check's
// warning), server codes, linking a device identifier with and without its key, and deleting
// or clearing saved lists with the cloud row following.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "backend_emulator.h"
#include "provider_emulator.h"
#include "screens/login/login_playlist.h"
#include "services/storage_service.h"
#include "services/supabase_service.h"
#include "services/tmdb_service.h"
#include "wait.h"

using namespace orbit;

namespace {

// Ids built from the clock read pl_<kNow> for the first save and pl_<kNow+1> for the second.
constexpr qint64 kNow = 1765800000000;  // the login's clock counts up from here

// The order is kept, so comparisons of these lists check order as well as content.
QStringList ids(const QList<IptvPlaylist>& list) {
  QStringList out;
  for (const auto& p : list) out << p.id;
  return out;
}

}  // namespace

// The backend and the provider are started once for the whole case and keep their data between
// tests. Storage, services and the login screen are rebuilt before each test, each time under a
// new device identifier.
class LoginPlaylistTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::BackendEmulator> m_backend;
  std::unique_ptr<test::ProviderEmulator> m_provider;
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<StorageService> m_storage;
  std::unique_ptr<TmdbService> m_tmdb;
  std::unique_ptr<IptvService> m_iptv;
  std::unique_ptr<SupabaseService> m_cloud;
  std::unique_ptr<LoginPlaylistState> m_login;
  // Raised in every init, so each test has its own device identifier and its own server-code rows
  // in the shared backend.
  int m_device = 0;
  QString m_id;

  // setProperty on a name the screen does not declare only adds a dynamic property, so a misspelt
  // field silently changes nothing.
  void set(const char* field, const QString& value) { m_login->setProperty(field, value); }

  // The cloud row's playlist ids.
  QStringList cloudIds() {
    // Yields an empty list when the device has no row or the row has no playlist array.
    const auto row = QCoro::waitFor(m_cloud->lookUpDevice(m_id));
    QStringList out;
    if (row && (*row)["playlists"].is_array())
      for (const auto& p : (*row)["playlists"]) out << QString::fromStdString(p["id"].get<std::string>());
    return out;
  }

 private Q_SLOTS:
  void initTestCase() {
    m_backend = std::make_unique<test::BackendEmulator>();
    QVERIFY(m_backend->ok());
    m_provider = std::make_unique<test::ProviderEmulator>();
    QVERIFY(m_provider->ok());
  }

  void init() {
    // Reset from the login screen down, because the screen holds the content and cloud services
    // and those hold the storage replaced below.
    m_login.reset();
    m_cloud.reset();
    m_iptv.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    m_storage = std::make_unique<StorageService>(m_dir->filePath(QStringLiteral("p.ini")), QStringLiteral("0000"));
    QCoro::waitFor(m_storage->init());
    // For example, the first test gets "00:1a:79:00:20:01": the counter is padded to two digits
    // with zeros.
    m_id = QStringLiteral("00:1a:79:00:20:%1").arg(++m_device, 2, 10, QChar(u'0'));
    test::waitFor(m_storage->setDeviceId(m_id));
    m_tmdb = std::make_unique<TmdbService>(QString(), QString(), QString());
    m_iptv = std::make_unique<IptvService>(*m_storage, *m_tmdb, CoverHosts{});
    m_cloud = std::make_unique<SupabaseService>(*m_storage, *m_iptv, m_backend->base(), test::BackendEmulator::kAnonKey);
    // Cloud sync is wired into the content service, so saves and deletions reach the device's
    // cloud row that cloudIds reads.
    m_iptv->setCloudSync(m_cloud.get());
    // The device is synced before the screen starts, so its cloud row exists from the beginning.
    QVERIFY(QCoro::waitFor(m_cloud->syncDeviceWithCloud()));
    // The mutable counter returns kNow, then kNow+1 and so on, which makes the saved ids
    // predictable.
    m_login = std::make_unique<LoginPlaylistState>(*m_iptv, *m_storage, m_cloud.get(),
                                                   QStringLiteral("https://portal.example"), QString(),
                                                   [n = kNow]() mutable { return n++; });
    m_login->start();
  }

  void cleanupTestCase() {
    m_login.reset();
    m_cloud.reset();
    m_iptv.reset();
  }

  void validation_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("fields");  // property, value, ...
    QTest::addColumn<QString>("message");
    QTest::newRow("code without password") << 0 << QStringList{"serverCode", "acme", "codeUser", "u"}
                                           << "Por favor, informe o código do servidor, usuário e senha.";
    QTest::newRow("xtream server left at http://")
        << 1 << QStringList{"xtreamUser", "u", "xtreamPassword", "p"}
        << "Por favor, preencha todos os campos do servidor Xtream Codes.";
    QTest::newRow("xtream without user") << 1 << QStringList{"xtreamServer", "h:8080", "xtreamPassword", "p"}
                                         << "Por favor, preencha todos os campos do servidor Xtream Codes.";
    QTest::newRow("m3u url exactly http://") << 3 << QStringList{} << "Informe o nome e o link completo da lista M3U.";
    QTest::newRow("m3u without name") << 3 << QStringList{"m3uName", " ", "m3uUrl", "http://h/l.m3u"}
                                      << "Informe o nome e o link completo da lista M3U.";
    QTest::newRow("no identifier") << 2 << QStringList{"deviceField", "  "}
                                   << "Por favor, digite o endereço MAC do seu aparelho.";
    QTest::newRow("identifier with *") << 2 << QStringList{"deviceField", "00:1a:79:*"}
                                       << "O endereço MAC não pode conter \"*\".";
  }
  void validation() {
    QFETCH(int, tab);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    m_login->selectTab(tab);
    // Fields are read as property/value pairs; a trailing unpaired name is ignored, and an empty
    // list sets nothing.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) set(fields[i].toLatin1().constData(), fields[i + 1]);
    const QStringList before = ids(m_storage->getPlaylists());
    // Each tab's action runs only for its own row.
    if (tab == 0) QCoro::waitFor(m_login->connectCode());
    if (tab == 1) QCoro::waitFor(m_login->saveXtreamList());
    if (tab == 2) QCoro::waitFor(m_login->connectMac());
    if (tab == 3) QCoro::waitFor(m_login->saveM3uList());
    QCOMPARE(m_login->errorMessage(), message);
    QVERIFY(!m_login->isBusy());
    // A rejected form saves nothing and leaves the device identifier unchanged.
    QCOMPARE(ids(m_storage->getPlaylists()), before);
    QCOMPARE(m_storage->getDeviceId(), m_id);
  }

  // Tab 1: the record, then the green banner; a server that does not answer leaves the list
  // saved with the check's warning in red.
  void xtreamRecordAndBanners_data() {
    QTest::addColumn<bool>("reachable");
    QTest::newRow("account answers") << true;
    QTest::newRow("server down") << false;
  }
  void xtreamRecordAndBanners() {
    QFETCH(bool, reachable);
    // The unreachable case uses a loopback port with no server behind it, so the account check
    // fails while the save still goes ahead.
    const QString server = reachable ? m_provider->base() : QStringLiteral("http://127.0.0.1:9");
    set("xtreamName", QStringLiteral(" Casa "));
    set("xtreamServer", server + QStringLiteral("/player_api.php"));
    set("xtreamUser", QStringLiteral("demo"));
    set("xtreamPassword", QStringLiteral("demo123"));
    QSignalSpy saved(m_login.get(), &LoginPlaylistState::saved);
    QCoro::waitFor(m_login->saveXtreamList());
    // value(0) yields a default record when nothing was saved, so the comparisons below fail
    // instead of crashing.
    const IptvPlaylist stored = m_storage->getPlaylists().value(0);
    QCOMPARE(stored.id, QStringLiteral("pl_%1").arg(kNow));
    // The name is typed with blanks and stored trimmed.
    QCOMPARE(stored.name, QStringLiteral("Casa"));
    QCOMPARE(stored.type, PlaylistType::xtream);
    // The typed "/player_api.php" suffix is removed from the stored server.
    QCOMPARE(stored.serverUrl, server);
    QCOMPARE(stored.m3uUrl, server + QStringLiteral("/get.php?username=demo&password=demo123&type=m3u_plus&output=ts"));
    QCOMPARE(m_storage->getActivePlaylistId().value_or(QString()), stored.id);
    if (reachable) {
      QCOMPARE(m_login->errorMessage(), QString());
      QCOMPARE(m_login->successMessage(), QStringLiteral("Lista conectada com sucesso!"));
    } else {
      QVERIFY(!m_login->errorMessage().isEmpty());  // the content service's reason
      QCOMPARE(m_login->successMessage(), QStringLiteral("Lista salva nas configurações do aparelho!"));
    }
    QCOMPARE(saved.size(), 1);  // after the pause
    // In both cases the saved list also reaches the device's cloud row.
    QCOMPARE(cloudIds(), QStringList{stored.id});
  }

  // An M3U address carrying Xtream credentials is kept as an Xtream list with the address typed.
  void m3uWithCredentials() {
    const QString url = m_provider->base() + QStringLiteral("/get.php?username=demo&password=demo123&type=m3u_plus");
    set("m3uUrl", url);
    // No name was typed, so the record gets "Lista M3U".
    QCoro::waitFor(m_login->saveM3uList());
    const IptvPlaylist stored = m_storage->getPlaylists().value(0);
    QCOMPARE(stored.type, PlaylistType::xtream);
    QCOMPARE(stored.name, QStringLiteral("Lista M3U"));
    QCOMPARE(stored.serverUrl, m_provider->base());
    QCOMPARE(stored.username, QStringLiteral("demo"));
    // The typed address is kept as it is, unlike an Xtream save, which builds it with output=ts.
    QCOMPARE(stored.m3uUrl, url);
    QCOMPARE(m_login->successMessage(), QStringLiteral("Lista M3U processada com sucesso!"));
  }

  // Unknown codes: one text from the check, another from "Entrar no Servidor"; a known code
  // saves an Xtream list named after its server.
  void serverCodes() {
    set("serverCode", QStringLiteral("nada"));
    // checkCode and connectCode report an unknown code with different texts.
    QCoro::waitFor(m_login->checkCode());
    QCOMPARE(m_login->errorMessage(), QStringLiteral("Código de servidor \"nada\" não encontrado no sistema."));
    set("codeUser", QStringLiteral("demo"));
    set("codePassword", QStringLiteral("demo123"));
    QCoro::waitFor(m_login->connectCode());
    QCOMPARE(m_login->errorMessage(), QStringLiteral("Código de servidor \"nada\" não localizado."));

    // The server row gets code LGN<n> and slug login-<n>; n is the device counter, so rows from
    // earlier tests do not collide.
    QVERIFY(m_backend->sql(QStringLiteral("INSERT INTO iptv_servers(server_code, server_slug, name, server_url) "
                                          "VALUES ('LGN%1', 'login-%1', 'Servidor Teste', '%2')")
                               .arg(m_device)
                               .arg(m_provider->base())));
    set("serverCode", QStringLiteral(" login-%1 ").arg(m_device));
    QCoro::waitFor(m_login->checkCode());
    QCOMPARE(m_login->resolvedServerName(), QStringLiteral("Servidor Teste"));
    QCoro::waitFor(m_login->connectCode());
    const IptvPlaylist stored = m_storage->getPlaylists().value(0);
    // The id uses the code, not the slug that was typed: with n = 3 it reads
    // srv_LGN3_1765800000000.
    QCOMPARE(stored.id, QStringLiteral("srv_LGN%1_%2").arg(m_device).arg(kNow));
    QCOMPARE(stored.name, QStringLiteral("Servidor Teste"));
    QCOMPARE(stored.serverUrl, m_provider->base());
    QCOMPARE(m_login->successMessage(), QStringLiteral("Conectado com sucesso ao Servidor Teste!"));
  }

  // Another device's identifier needs its key; the installation's own needs none. Typed in upper
  // case, it is kept in lower case.
  void linkingADevice() {
    // The other device uses 99 where the test's own identifier uses 20, so the two never coincide.
    const QString other = QStringLiteral("00:1a:79:00:99:%1").arg(m_device, 2, 10, QChar(u'0'));
    QVERIFY(m_backend->sql(QStringLiteral("INSERT INTO mac_devices(mac_address, device_key, playlists) VALUES "
                                          "('%1', '246810', '[{\"id\":\"web_1\",\"name\":\"Do Portal\",\"type\":\"m3u\","
                                          "\"m3uUrl\":\"http://127.0.0.1:9/l.m3u\"}]')")
                               .arg(other)));
    set("deviceField", other.toUpper());
    // A missing key and a wrong key both fail with the same text, and neither one saves lists or
    // changes the device.
    for (const QString& key : {QString(), QStringLiteral("111111")}) {
      set("deviceKeyField", key);
      QCoro::waitFor(m_login->connectMac());
      QCOMPARE(m_login->errorMessage(), QStringLiteral("O MAC e a chave do aparelho não conferem."));
      QCOMPARE(m_storage->getDeviceId(), m_id);
      QVERIFY(m_storage->getPlaylists().isEmpty());
    }
    set("deviceKeyField", QStringLiteral(" 246810 "));
    QSignalSpy saved(m_login.get(), &LoginPlaylistState::saved);
    QCoro::waitFor(m_login->connectMac());
    // On success the device identifier switches to the other device, and its row's playlists
    // replace the local ones.
    QCOMPARE(m_storage->getDeviceId(), other);
    QCOMPARE(ids(m_storage->getPlaylists()), QStringList{"web_1"});
    QCOMPARE(m_login->successMessage(), QStringLiteral("Aparelho conectado com sucesso!"));
    QCOMPARE(saved.size(), 1);

    // Emptied, the field takes the device identifier back; the own identifier needs no key and
    // with no lists attached says so.
    test::waitFor(m_storage->setDeviceId(m_id));
    set("deviceField", QString());
    set("deviceKeyField", QString());
    m_login->refillDeviceField();
    QCOMPARE(m_login->property("deviceField").toString(), m_id);
    // Local lists are cleared and the empty set is pushed, so the own identifier's row has no
    // playlists when it is linked below.
    test::waitFor(m_storage->clearAllPlaylists());
    QCoro::waitFor(m_cloud->pushPlaylistsToCloud(true));
    QCoro::waitFor(m_login->connectMac());
    QCOMPARE(m_login->errorMessage(),
             QStringLiteral("Nenhuma playlist ativa vinculada a este MAC. Acesse o portal web para enviar a sua lista "
                            "primeiro."));
  }

  // Deleting another list keeps the connection; deleting the connected one logs out; clearing
  // empties the cloud row too.
  void deleteAndClear() {
    for (const QString& name : {QStringLiteral("Um"), QStringLiteral("Dois")}) {
      set("m3uName", name);
      set("m3uUrl", QStringLiteral("http://127.0.0.1:9/%1.m3u").arg(name));
      QCoro::waitFor(m_login->saveM3uList());
    }
    const IptvPlaylist first = m_storage->getPlaylists().value(0);
    // Both ids come from the counting clock, in save order.
    QCOMPARE(ids(m_storage->getPlaylists()), (QStringList{QStringLiteral("pl_%1").arg(kNow), QStringLiteral("pl_%1").arg(kNow + 1)}));
    const QString active = m_iptv->activePlaylist()->id;
    // The first list is not the active one; the test relies on the later save being active, so
    // this deletion keeps the connection.
    QCoro::waitFor(m_login->deleteSavedList(first.id));
    QVERIFY(m_iptv->activePlaylist());
    QCOMPARE(cloudIds(), QStringList{active});
    QCoro::waitFor(m_login->deleteSavedList(active));
    QVERIFY(!m_iptv->activePlaylist());
    QCOMPARE(cloudIds(), QStringList{});

    // The deleted record is put back so clearSavedLists has something to remove.
    test::waitFor(m_storage->savePlaylist(first));
    QCoro::waitFor(m_login->clearSavedLists());
    QVERIFY(m_storage->getPlaylists().isEmpty());
    QCOMPARE(cloudIds(), QStringList{});
  }

  // A tab change clears the red banner and keeps the green one.
  void tabsAndBanners() {
    QCoro::waitFor(m_login->disconnectList());
    QCOMPARE(m_login->successMessage(), QStringLiteral("Lista desconectada com sucesso."));
    m_login->selectTab(1);
    // The Xtream fields are still empty, so the save fails validation and sets the red banner.
    QCoro::waitFor(m_login->saveXtreamList());
    QVERIFY(!m_login->errorMessage().isEmpty());
    m_login->selectTab(2);
    QVERIFY(m_login->errorMessage().isEmpty());
    QCOMPARE(m_login->successMessage(), QStringLiteral("Lista desconectada com sucesso."));
  }

  void serverCodeOfStartAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("code");
    // When srv and code are both present, srv gives the code.
    QTest::newRow("srv") << "orbitplayer://open?srv=252609&code=x" << "252609";
    QTest::newRow("code") << "https://app.example/?code=servidor-01" << "servidor-01";
    // A /s/<code>/ path yields the code; addresses without one, and the empty string, yield an
    // empty code.
    QTest::newRow("path") << "https://app.example/s/acme/" << "acme";
    QTest::newRow("none") << "https://app.example/start" << "";
    QTest::newRow("empty") << "" << "";
  }
  void serverCodeOfStartAddress() {
    QFETCH(QString, address);
    QFETCH(QString, code);
    QCOMPARE(LoginPlaylistState::serverCodeOf(address), code);
  }
};

QTEST_MAIN(LoginPlaylistTest)
#include "tst_login_playlist.moc"
