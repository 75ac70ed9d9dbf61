// The content service against the local provider: log-in, categories, prefetch, caches, backup
// switch, status messages, episodes, guide, validation warnings, M3U lists and log-out.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "provider_emulator.h"
#include "services/iptv_service.h"
#include "services/storage_service.h"
#include "services/tmdb_service.h"
#include "wait.h"

using namespace orbit;

namespace {

// Cover hosts handed to every IptvService built here; the second name is the host that
// episodesAndGuide expects poster addresses to start with.
const CoverHosts kHosts{QStringLiteral("images.proxy.test"), QStringLiteral("image.tmdb.org")};

// The backup defaults to empty, so a test without a backup exercises the single-server path. Tests
// pass another password to get the account warning instead of a clean log-in.
IptvPlaylist xtreamPlaylist(const QString& server, const QString& backup = {},
                            const QString& password = QStringLiteral("demo123")) {
  IptvPlaylist p;
  p.id = QStringLiteral("pl_x");
  p.name = QStringLiteral("Provedor");
  p.type = PlaylistType::xtream;
  p.serverUrl = server;
  p.backupUrl = backup;
  p.username = QStringLiteral("demo");
  p.password = password;
  return p;
}

// Only the id and the address vary between M3U records; the name is always "Lista".
IptvPlaylist m3uPlaylist(const QString& id, const QString& url) {
  IptvPlaylist p;
  p.id = id;
  p.name = QStringLiteral("Lista");
  p.type = PlaylistType::m3u;
  p.m3uUrl = url;
  return p;
}

// A port nobody listens on.
QString deadServer() {
  // The emulator is a local object, so it is destroyed when this function returns; only its
  // address string is left for the caller.
  test::ProviderEmulator down({QStringLiteral("--fault"), QStringLiteral("down")});
  return down.base();
}

}  // namespace

// Every slot starts from fresh storage, a fresh provider and a fresh service built in init.
// Because of this, a fault set with command() or a replaced provider never carries over to the
// next slot.
class IptvServiceTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> m_dir;
  // The service is handed *m_storage, so the storage must outlive m_service; makeService and
  // cleanup drop the service first.
  std::unique_ptr<StorageService> m_storage;
  std::unique_ptr<TmdbService> m_tmdb;
  std::unique_ptr<IptvService> m_service;
  std::unique_ptr<test::ProviderEmulator> m_provider;

  // The old service was handed the previous TmdbService, so it is dropped before m_tmdb is
  // replaced. Only episodesAndGuide passes the emulator's address and a key; every other slot
  // keeps the loopback default.
  void makeService(const QString& tmdbBase = QStringLiteral("http://127.0.0.1:9"),
                   const QString& tmdbKey = QString()) {
    m_service.reset();
    m_tmdb = std::make_unique<TmdbService>(tmdbBase, QStringLiteral("https://image.tmdb.org"), tmdbKey);
    m_service = std::make_unique<IptvService>(*m_storage, *m_tmdb, kHosts);
  }

  // A key the emulator never recorded reads as an undefined JSON value, and toInt turns that into
  // 0.
  int requests(const QString& key) { return m_provider->stats().value(key).toInt(); }

 private Q_SLOTS:
  // A new temporary directory per slot means no playlist or active id saved by an earlier slot is
  // visible. The storage's init is awaited before the service is built on it.
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_storage = std::make_unique<StorageService>(m_dir->filePath(QStringLiteral("p.ini")), QStringLiteral("0000"));
    QCoro::waitFor(m_storage->init());
    m_provider = std::make_unique<test::ProviderEmulator>();
    QVERIFY(m_provider->ok());
    makeService();
  }

  // The service goes before the provider, so it is destroyed while the server it talked to still
  // exists.
  void cleanup() {
    m_service.reset();
    m_provider.reset();
  }

  void loginCategoriesAndPrefetch() {
    // The address is typed with "/player_api.php" and the user name with blanks; the stored record
    // checked below shows both normalised.
    IptvPlaylist typed = xtreamPlaylist(m_provider->base() + "/player_api.php");
    typed.username = QStringLiteral(" demo ");  // blanks typed around the user name
    QVERIFY(QCoro::waitFor(m_service->validateAndSavePlaylist(typed)));
    QVERIFY2(!m_service->errorMessage(), qPrintable(m_service->errorMessage().value_or("")));
    QCOMPARE(m_service->liveCategories().size(), 8);
    QCOMPARE(m_service->vodCategories().size(), 6);
    QCOMPARE(m_service->seriesCategories().size(), 4);

    const QVariantMap info = *m_service->accountInfo();
    QCOMPARE(info["status"].toString(), QStringLiteral("Active"));
    // fromSecsSinceEpoch uses local time, so the service must format the account's expiry in local
    // time as dd/MM/yyyy for this to match.
    QCOMPARE(info["expiryDate"].toString(), QDateTime::fromSecsSinceEpoch(1893456000).toString("dd/MM/yyyy"));
    QCOMPARE(info["maxConnections"].toInt(), 2);
    QCOMPARE(info["username"].toString(), QStringLiteral("demo"));
    QCOMPARE(info["server"].toString(), m_provider->base());

    // "Eventos" and "Lançamentos 2026" were fetched ahead, once each, and nothing else.
    const QJsonObject stats = m_provider->stats();
    // Stats keys read endpoint:action:category, so these count one request each for live category
    // 1 and VOD category 60.
    QCOMPARE(stats.value("player_api:get_live_streams:1").toInt(), 1);
    QCOMPARE(stats.value("player_api:get_vod_streams:60").toInt(), 1);
    int streamRequests = 0;
    // Every streams request and every series request is summed. A prefetch of any other category
    // would raise the total above the two counted above.
    for (auto it = stats.begin(); it != stats.end(); ++it)
      if (it.key().contains("_streams") || it.key().contains("get_series:")) streamRequests += it.value().toInt();
    QCOMPARE(streamRequests, 2);
    QVERIFY(!m_service->liveChannels().isEmpty());
    QCOMPARE(m_service->liveChannels().first().categoryName, QStringLiteral("Eventos"));

    // Stored with the blanks removed, the derived list address and the expiry.
    const IptvPlaylist stored = m_storage->getPlaylists().first();
    QCOMPARE(stored.username, QStringLiteral("demo"));
    QCOMPARE(stored.serverUrl, m_provider->base());
    // The list address is built from server, user and password, with m3u_plus and ts appended.
    QCOMPARE(stored.m3uUrl, m_provider->base() + "/get.php?username=demo&password=demo123&type=m3u_plus&output=ts");
    QCOMPARE(stored.expiryDate, info["expiryDate"].toString());
    // A successful validateAndSavePlaylist also makes the saved list the active one.
    QCOMPARE(m_storage->getActivePlaylistId(), QStringLiteral("pl_x"));
  }

  void categoryFetchedOnceAndAgainAfterAFailure() {
    QCoro::waitFor(m_service->setPlaylist(xtreamPlaylist(m_provider->base())));
    // Cleared so the prefetch requests made by setPlaylist are not counted below.
    m_provider->resetStats();
    const auto first = QCoro::waitFor(m_service->fetchLiveForCategory(QStringLiteral("3")));
    QVERIFY(!first.isEmpty());
    const auto again = QCoro::waitFor(m_service->fetchLiveForCategory(QStringLiteral("3")));
    QCOMPARE(again.size(), first.size());
    // The second call for category 3 is answered from the cache, so the server saw one request.
    QCOMPARE(requests("player_api:get_live_streams:3"), 1);

    // With "fault drop" the fetch yields an empty list rather than an error.
    QVERIFY(m_provider->command("fault drop"));
    QVERIFY(QCoro::waitFor(m_service->fetchVodForCategory(QStringLiteral("61"))).isEmpty());
    const int afterFailure = requests("player_api:get_vod_streams:61");  // Qt may resend once
    QVERIFY(afterFailure >= 1);
    QVERIFY(m_provider->command("fault none"));
    QVERIFY(!QCoro::waitFor(m_service->fetchVodForCategory(QStringLiteral("61"))).isEmpty());
    QCOMPARE(requests("player_api:get_vod_streams:61"), afterFailure + 1);  // the failure was not cached

    // The flat list holds each fetched category once.
    const auto series = QCoro::waitFor(m_service->fetchSeriesForCategory(QStringLiteral("100")));
    QVERIFY(!series.isEmpty());
    // The prefetch fetched no series, so after one category the flat list must hold exactly its
    // items; a second copy would double the size.
    QCOMPARE(m_service->seriesList().size(), series.size());
  }

  void backupTakesOverADeadPrimary() {
    // The primary refuses the connection, so the backup is tried and no error is left behind.
    QCoro::waitFor(m_service->setPlaylist(xtreamPlaylist(deadServer(), m_provider->base())));
    QVERIFY2(!m_service->errorMessage(), qPrintable(m_service->errorMessage().value_or("")));
    QVERIFY(!m_service->liveCategories().isEmpty());
    QCOMPARE(m_storage->getPlaylists().first().serverUrl, m_provider->base());  // the backup is the server now
  }

  void backupTakesOverAPrimaryAnswering404() {
    test::ProviderEmulator broken({QStringLiteral("--fault"), QStringLiteral("404")});
    QCoro::waitFor(m_service->setPlaylist(xtreamPlaylist(broken.base(), m_provider->base())));
    QVERIFY(!m_service->errorMessage());
    // A 404 from the primary also switches over; the account info then names the backup as the
    // server.
    QCOMPARE(m_service->accountInfo()->value("server").toString(), m_provider->base());
  }

  // Messages are prefixes checked with startsWith, so the "dead without backup" row matches
  // whatever reason follows the colon.
  void failureMessages_data() {
    QTest::addColumn<QString>("primaryFault");
    QTest::addColumn<bool>("withBackup");
    QTest::addColumn<QString>("message");
    QTest::newRow("404 without backup") << "404" << false
                                        << "Servidor IPTV retornou status 404 (página da API não encontrada).";
    QTest::newRow("dead without backup") << "down" << false << "Falha de conexão com o servidor IPTV: ";
    QTest::newRow("dead with dead backup") << "down" << true
                                           << "Falha de conexão com os servidores primário e de backup.";
  }

  void failureMessages() {
    QFETCH(QString, primaryFault);
    QFETCH(bool, withBackup);
    QFETCH(QString, message);
    test::ProviderEmulator primary({QStringLiteral("--fault"), primaryFault});
    // With a backup, both addresses come from deadServer, so both servers fail.
    QCoro::waitFor(m_service->setPlaylist(xtreamPlaylist(primary.base(), withBackup ? deadServer() : QString())));
    QVERIFY(m_service->errorMessage());
    QVERIFY2(m_service->errorMessage()->startsWith(message), qPrintable(*m_service->errorMessage()));
    // The error text must not leak the password, even when it comes from a failed request address.
    QVERIFY(!m_service->errorMessage()->contains(QLatin1String("demo123")));
    // The loading flag is cleared after a failure as well.
    QVERIFY(!m_service->isLoading());
  }

  void slowServerTimesOut() {
    // The fault is set on the shared provider; init builds a new one for the next slot, so it does
    // not leak.
    QVERIFY(m_provider->command("fault timeout"));
    QElapsedTimer timer;
    timer.start();
    QCoro::waitFor(m_service->setPlaylist(xtreamPlaylist(m_provider->base())));
    QVERIFY2(m_service->errorMessage()->startsWith(QStringLiteral("Falha de conexão com o servidor IPTV: tempo esgotado")),
             qPrintable(m_service->errorMessage().value_or("-")));
    QVERIFY(timer.elapsed() < 20000);  // the 8 s limit, not the server's minute
  }

  void validationWarnings_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << "nope"
                                    << "Aviso: Usuário ou senha incorretos, ou assinatura expirada no servidor.";
  }

  void validationWarnings() {
    QFETCH(QString, password);
    QFETCH(QString, message);
    // Even with a wrong password the call returns true: the list is saved and the reason comes
    // back as a warning.
    QVERIFY(QCoro::waitFor(m_service->validateAndSavePlaylist(xtreamPlaylist(m_provider->base(), {}, password))));
    QCOMPARE(m_service->errorMessage().value_or(QString()), message);
    QCOMPARE(m_storage->getActivePlaylistId(), QStringLiteral("pl_x"));  // stored and active all the same
  }

  void episodesAndGuide() {
    // The TMDB service points at the emulator with a key, so guide entries can be enriched with a
    // poster and a rating.
    makeService(m_provider->base(), QStringLiteral("test-key"));
    QCoro::waitFor(m_service->setPlaylist(xtreamPlaylist(m_provider->base())));
    const auto episodes = QCoro::waitFor(m_service->fetchSeriesEpisodes(QStringLiteral("80001")));
    QCOMPARE(episodes.size(), 6);
    QCOMPARE(episodes[0].season, 1);
    QCOMPARE(episodes[0].durationMinutes, 45);
    QCOMPARE(episodes[2].title, QStringLiteral("Episódio 3"));
    // The third episode's duration must read as 0 minutes, while the first reads 45.
    QCOMPARE(episodes[2].durationMinutes, 0);
    // Episode addresses follow base/series/user/password/.
    QVERIFY(episodes[0].url.startsWith(m_provider->base() + "/series/demo/demo123/"));

    m_provider->resetStats();
    // Nothing is cached before the first guide request.
    QVERIFY(!m_service->getCachedEpg(QStringLiteral("1000")));
    const auto guide = QCoro::waitFor(m_service->getChannelEpg(QStringLiteral("1000")));
    QCOMPARE(guide.size(), 6);
    QCOMPARE(guide[0].title, QStringLiteral("Programa 1 do canal 1000"));
    QCOMPARE(guide[5].title, QStringLiteral("Programa 6 do canal 1000"));  // plain text kept
    QVERIFY(guide[0].posterUrl && guide[0].posterUrl->startsWith(QLatin1String("https://image.tmdb.org/t/p/w500/")));
    QCOMPARE(guide[0].rating, 7.8);
    QVERIFY(!guide[0].overview);  // it has its own description
    QCOMPARE(QCoro::waitFor(m_service->getChannelEpg(QStringLiteral("1000"))).size(), 6);
    // The second getChannelEpg above was served from the cache, so one get_short_epg request was
    // made.
    QCOMPARE(requests("player_api:get_short_epg"), 1);
    QVERIFY(m_service->getCachedEpg(QStringLiteral("1000")));
    // An empty stream id yields an empty guide.
    QVERIFY(QCoro::waitFor(m_service->getChannelEpg(QString())).isEmpty());
  }

  void m3uAddressWithCredentialsIsXtream() {
    // A get.php address carrying username and password is saved as an Xtream record, with the
    // server taken from the address.
    IptvPlaylist list = m3uPlaylist(QStringLiteral("pl_m"), m_provider->base() + "/get.php?username=demo&password=demo123&type=m3u_plus");
    QCoro::waitFor(m_service->validateAndSavePlaylist(list));
    QVERIFY(!m_service->errorMessage());
    const IptvPlaylist stored = m_storage->getPlaylists().first();
    QCOMPARE(stored.type, PlaylistType::xtream);
    QCOMPARE(stored.serverUrl, m_provider->base());
    QCOMPARE(stored.username, QStringLiteral("demo"));
    QVERIFY(!m_service->liveCategories().isEmpty());
  }

  void plainM3uList() {
    QCoro::waitFor(m_service->setPlaylist(m3uPlaylist(QStringLiteral("pl_m"), m_provider->base() + "/playlist.m3u")));
    QVERIFY2(!m_service->errorMessage(), qPrintable(m_service->errorMessage().value_or("")));
    // The live and VOD counts are checked as a sum, not each on its own.
    QCOMPARE(m_service->liveChannels().size() + m_service->vodMovies().size(), qsizetype(60 + 40));
    QCOMPARE(m_service->seriesList().size(), 16);
    QCOMPARE(m_service->liveCategories().first().name, QStringLiteral("Eventos"));
    // For a list, a category's items come from the flat list.
    const auto films = QCoro::waitFor(m_service->fetchVodForCategory(QStringLiteral("Ação")));
    QVERIFY(!films.isEmpty());
    for (const auto& f : films) QCOMPARE(f.categoryName, QStringLiteral("Ação"));
  }

  void largeListArrivesWholeAndInOrder() {
    // Far more pieces than the parser is handed at once: the download waits for it.
    m_provider = std::make_unique<test::ProviderEmulator>(
        QStringList{QStringLiteral("--live"), QStringLiteral("30000"), QStringLiteral("--vod"), QStringLiteral("0"),
                    QStringLiteral("--series"), QStringLiteral("0")});
    QVERIFY(m_provider->ok());
    QCoro::waitFor(m_service->setPlaylist(m3uPlaylist(QStringLiteral("pl_big"), m_provider->base() + "/playlist.m3u")));
    QVERIFY2(!m_service->errorMessage(), qPrintable(m_service->errorMessage().value_or("")));
    // "Filmes 24h" makes its channels films: each kind keeps the list's order, and together
    // they hold every entry once.
    const LiveChannelList& channels = m_service->liveChannels();
    const VodMovieList& films = m_service->vodMovies();
    QCOMPARE(channels.size() + films.size(), 30000);
    QVERIFY(!films.isEmpty());
    // One flag per entry index, so an entry reached twice fails the check.
    QList<bool> seen(30000, false);
    const auto check = [&](const auto& list, auto url, auto number) {
      int previous = -1;
      for (qsizetype i = 0; i < list.size(); ++i) {
        const auto item = list.at(i);
        const QString address = url(item);
        // The entry index comes from the last path segment minus 1000; for example ".../1005.ts"
        // gives "1005", and that gives 5.
        const int entry = address.section(u'/', -1).section(u'.', 0, 0).toInt() - 1000;
        // Strictly rising indices keep each kind in list order, and the flags rule out repeats.
        // Since the sizes sum to 30000, every entry appears exactly once.
        QVERIFY2(entry > previous && entry < 30000 && !seen[entry], qPrintable(address));
        seen[entry] = true;
        previous = entry;
        number(item, i);
      }
    };
    check(channels, [](const LiveChannel& c) { return c.url; },
          [](const LiveChannel& c, qsizetype i) { QCOMPARE(c.number, QStringLiteral("#%1").arg(i + 1)); });
    check(films, [](const VodMovie& m) { return m.url; }, [](const VodMovie&, qsizetype) {});
  }

  void switchingPlaylistsNeverShowsTheOldCatalogue() {
    QCoro::waitFor(m_service->setPlaylist(xtreamPlaylist(m_provider->base())));
    QVERIFY(!m_service->liveCategories().isEmpty());
    // Loading missing.m3u fails, and the catalogue of the previous Xtream playlist must be cleared
    // rather than kept.
    QCoro::waitFor(m_service->setPlaylist(m3uPlaylist(QStringLiteral("pl_other"), m_provider->base() + "/missing.m3u")));
    QCOMPARE(m_service->errorMessage(), QStringLiteral("Exception: Falha ao descarregar M3U"));
    QVERIFY(m_service->liveCategories().isEmpty());
    QVERIFY(m_service->liveChannels().isEmpty());
    QVERIFY(!m_service->accountInfo());
  }

  void startAndLogout() {
    // "a" is saved unmarked and "b" is marked active, while the stored active id names a playlist
    // that does not exist.
    m_storage->savePlaylist(m3uPlaylist(QStringLiteral("a"), m_provider->base() + "/playlist.m3u"));
    IptvPlaylist marked = m3uPlaylist(QStringLiteral("b"), m_provider->base() + "/playlist.m3u");
    marked.isActive = true;
    m_storage->savePlaylist(marked);
    m_storage->setActivePlaylistId(QStringLiteral("gone"));
    QCoro::waitFor(m_service->init());
    QCOMPARE(m_service->activePlaylist()->id, QStringLiteral("b"));  // the one marked active
    // init rewrites the stored active id to the playlist it picked.
    QCOMPARE(m_storage->getActivePlaylistId(), QStringLiteral("b"));
    QVERIFY(!m_service->liveChannels().isEmpty());

    // Logging out clears the service's state and the stored active id, but both saved playlists
    // stay.
    QCoro::waitFor(m_service->logout());
    QVERIFY(!m_service->activePlaylist());
    QVERIFY(m_service->liveChannels().isEmpty() && m_service->liveCategories().isEmpty());
    QCOMPARE(m_storage->getPlaylists().size(), 2);
    QCOMPARE(m_storage->getActivePlaylistId(), std::nullopt);

    // A fresh service with no stored active id still picks "b".
    makeService();
    QCoro::waitFor(m_service->init());
    QCOMPARE(m_service->activePlaylist()->id, QStringLiteral("b"));
  }
};

QTEST_GUILESS_MAIN(IptvServiceTest)
#include "tst_iptv_service.moc"
