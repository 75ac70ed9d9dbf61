// Xtream Codes accounts: log-in with the backup switch, category lists, prefetch, and the
// per-category fetches with their caches.
#include <QDate>
#include <QDebug>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

#include "services/iptv_service.h"
#include "services/storage_service.h"
#include "services/xtream_api.h"
#include "utils/future_result.h"
#include "utils/url_helper.h"

namespace orbit {
namespace {

const QString kDefaultExpiry = QStringLiteral("16/12/2026");

// The four log-in answers of one server.
struct LoginAttempt {
  // Holds one response per request, the account answer and the live, film and series category
  // lists, plus the first network error among them.
  HttpResponse account, live, vod, series;
  std::optional<QString> failure;
};

QCoro::Task<LoginAttempt> attemptLogin(XtreamAccount server, bool hasBackup) {
  // All four requests are started before the first await, so they run together; awaiting them in
  // order only collects the answers.
  const int t = IptvService::kXtreamTimeoutMs;
  // All four at once.
  auto account = xtream::get(server, QString(), t);
  auto live = xtream::get(server, QStringLiteral("&action=get_live_categories"), t);
  auto vod = xtream::get(server, QStringLiteral("&action=get_vod_categories"), t);
  auto series = xtream::get(server, QStringLiteral("&action=get_series_categories"), t);
  LoginAttempt attempt;
  attempt.account = co_await account;
  attempt.live = co_await live;
  attempt.vod = co_await vod;
  attempt.series = co_await series;
  // Only network failures are checked here, in the order account, live, films, series. The first
  // one found becomes the attempt's failure; HTTP statuses are left to the caller.
  for (const HttpResponse* r : {&attempt.account, &attempt.live, &attempt.vod, &attempt.series}) {
    if (r->failed()) {
      attempt.failure = r->error;
      co_return attempt;
    }
  }
  // A 404 on the account answer counts as a failure only when a backup server exists, which makes
  // the caller switch. Without a backup it reaches the status message instead.
  if (attempt.account.status == 404 && hasBackup)
    attempt.failure = QStringLiteral("Servidor primário retornou rota 404");
  co_return attempt;
}

std::optional<QString> expiryFrom(const Json& userInfo) {
  const auto text = jsonAsText(userInfo, "exp_date");
  // A missing value, "null" and "0" all mean no expiry. A non-numeric value also gives none, and
  // the caller falls back to its default.
  if (!text || *text == QLatin1String("null") || *text == QLatin1String("0")) return std::nullopt;
  bool ok = false;
  const qint64 seconds = text->toLongLong(&ok);
  if (!ok) return std::nullopt;
  // The value is read as seconds since the epoch and formatted as day/month/year in local time.
  return QDateTime::fromSecsSinceEpoch(seconds).date().toString(QStringLiteral("dd/MM/yyyy"));
}

QVariant activeConnectionsFrom(const Json& userInfo) {
  const auto it = userInfo.find("active_cons");
  // A missing or null count reads as 0. An integer is kept as a 64-bit integer, any other number
  // as a double, and anything else as its text, or an empty string when there is none.
  if (it == userInfo.end() || it->is_null()) return 0;
  if (it->is_number_integer()) return QVariant::fromValue(it->get<qint64>());
  if (it->is_number()) return it->get<double>();
  return jsonAsText(*it).value_or(QString());
}

// Prefer a category of events for live, and one of releases for films.
const IptvCategory* preferredLive(const QList<IptvCategory>& categories) {
  // The first category whose id matches or whose name contains "eventos", in any case, wins.
  // Otherwise the first category is taken, and null comes back when there are none.
  for (const auto& c : categories)
    if (c.id == QLatin1String("196") || c.name.toLower().contains(QLatin1String("eventos"))) return &c;
  return categories.isEmpty() ? nullptr : &categories.first();
}

const IptvCategory* preferredFilm(const QList<IptvCategory>& categories) {
  static const QStringList kWords = {QStringLiteral("lançamento"), "lancamento", "release", "cinema",
                                     "2026", "2025", "novidades", "estreias"};
  // Names are lowered before matching, so any capitalisation of a keyword counts. The first
  // category that matches by id or keyword wins, else the first category, else null.
  for (const auto& c : categories) {
    const QString name = c.name.toLower();
    if (c.id == QLatin1String("64") ||
        std::any_of(kWords.begin(), kWords.end(), [&](const QString& w) { return name.contains(w); }))
      return &c;
  }
  return categories.isEmpty() ? nullptr : &categories.first();
}

QString categoryName(const QList<IptvCategory>& categories, const QString& id) {
  // Gives an empty name when no category has the id.
  for (const auto& c : categories)
    if (c.id == id) return c.name;
  return QString();
}

}  // namespace

QCoro::Task<IptvService::Failure> IptvService::loadXtreamContent() {
  QPointer<IptvService> self(this);
  const quint64 generation = m_generation;
  // A copy, so the playlist the load started with is used throughout, even if makeActive replaces
  // the active one during an await.
  const IptvPlaylist playlist = *m_activePlaylist;
  const QString primary = UrlHelper::cleanServerUrl(playlist.serverUrl);
  const QString backup = UrlHelper::cleanServerUrl(playlist.backupUrl);
  // A backup that equals the primary after cleaning is treated as no backup, so the same server is
  // never tried twice.
  const bool hasBackup = !backup.isEmpty() && backup != primary;

  // Items and caches are dropped, but categories stay until new ones arrive. Views are told now so
  // they empty their lists while the load runs.
  clearItemsAndCaches();
  Q_EMIT catalogueChanged();

  XtreamAccount server{primary, playlist.username, playlist.password};
  auto first = attemptLogin(server, hasBackup);
  LoginAttempt login = co_await first;
  // A log-out or playlist switch during the attempt makes this load end quietly without touching
  // any state.
  if (!self || !stillCurrent(generation)) co_return std::nullopt;
  if (login.failure) {
    if (!hasBackup)
      co_return QStringLiteral("Falha de conexão com o servidor IPTV: ") + *login.failure;
    qDebug().noquote() << "[IptvService] Servidor primário falhou (" + *login.failure +
                              "). Alternando para backup: " + backup;
    server.server = backup;
    // The backup attempt keeps hasBackup, so a 404 from the backup also counts as a failure and
    // ends the load with the combined message.
    auto second = attemptLogin(server, hasBackup);
    login = co_await second;
    if (!self || !stillCurrent(generation)) co_return std::nullopt;
    if (login.failure) {
      qDebug().noquote() << "[IptvService] Servidor de backup também falhou: " + *login.failure;
      co_return QStringLiteral("Falha de conexão com os servidores primário e de backup.");
    }
  }

  // Account.
  std::optional<QString> statusFailure;
  if (login.account.status == 200) {
    const Json body = parseJsonOrDiscarded(login.account.text());
    // An account answer that cannot be parsed ends the load before any categories are applied.
    if (body.is_discarded()) co_return QStringLiteral("Exception: resposta inválida do servidor (conta)");
    const auto info = body.is_object() ? body.find("user_info") : body.end();
    if (body.is_object() && info != body.end()) {
      const Json userInfo = info->is_object() ? *info : Json::object();
      const auto expiry = expiryFrom(userInfo);
      bool ok = false;
      // max_connections is read as text and then parsed. For example "3" gives 3, while a missing
      // or non-numeric value fails the parse and 2 is used.
      const int maxConnections = jsonAsText(userInfo, "max_connections").value_or(QString()).toInt(&ok);
      m_accountInfo = QVariantMap{
          {QStringLiteral("status"), jsonAsText(userInfo, "status").value_or(QStringLiteral("Active"))},
          {QStringLiteral("expiryDate"), expiry.value_or(kDefaultExpiry)},
          {QStringLiteral("maxConnections"), ok ? maxConnections : 2},
          {QStringLiteral("activeConnections"), activeConnectionsFrom(userInfo)},
          {QStringLiteral("username"), playlist.username},
          {QStringLiteral("server"), server.server},
      };
      Q_EMIT accountInfoChanged();

      // The server that answered, possibly the backup, is stored as the playlist's server together
      // with the expiry and connection count, so the next load starts there.
      IptvPlaylist updated = playlist;
      updated.serverUrl = server.server;
      updated.backupUrl = backup;
      if (updated.m3uUrl.isEmpty()) updated.m3uUrl = xtream::listAddress(server);
      updated.expiryDate = expiry.value_or(kDefaultExpiry);
      updated.maxConnections = ok ? maxConnections : 2;
      makeActive(updated);
      m_storage.savePlaylist(updated);
    }
  } else {
    // A non-200 account answer does not stop the load: the message is shown now and returned at
    // the end, while the categories are still read. For example, status 404 gives "status 404
    // (página da API não encontrada)".
    statusFailure = QStringLiteral("Servidor IPTV retornou status %1 (%2).")
                        .arg(login.account.status)
                        .arg(login.account.status == 404 ? QStringLiteral("página da API não encontrada")
                                                         : QStringLiteral("erro no provedor"));
    setErrorMessage(statusFailure);
  }

  // Categories.
  const std::pair<const HttpResponse*, QList<IptvCategory>*> kinds[] = {
      {&login.live, &m_liveCategories}, {&login.vod, &m_vodCategories}, {&login.series, &m_seriesCategories}};
  for (const auto& [response, target] : kinds) {
    // A kind whose answer was not 200 keeps the categories it already had.
    if (response->status != 200) continue;
    const auto categories = categoriesFromAnswer(parseJsonOrDiscarded(response->text()));
    // One unparseable category list ends the load. Kinds applied before it stay, and views are
    // told about them first.
    if (!categories) {
      Q_EMIT catalogueChanged();
      co_return QStringLiteral("Exception: resposta inválida do servidor (categorias)");
    }
    *target = *categories;
  }
  Q_EMIT catalogueChanged();

  // Prefetch failures are only logged by the fetches, so they never become the load's failure.
  auto prefetching = prefetchCategories();
  co_await prefetching;
  // The status message is the load's outcome when nothing else failed.
  co_return statusFailure;
}

QCoro::Task<> IptvService::prefetchCategories() {
  const IptvCategory* live = preferredLive(m_liveCategories);
  const IptvCategory* film = preferredFilm(m_vodCategories);
  // Both at once.
  std::optional<QCoro::Task<LiveChannelList>> liveFetch;
  std::optional<QCoro::Task<VodMovieList>> filmFetch;
  // Both tasks are created before either is awaited, so the live and film fetches run together. A
  // kind with no categories is skipped.
  if (live) liveFetch.emplace(fetchLiveForCategory(live->id));
  if (film) filmFetch.emplace(fetchVodForCategory(film->id));
  if (liveFetch) co_await *liveFetch;
  if (filmFetch) co_await *filmFetch;
}

// The steps the three per-category fetches share: the cache, the list's own items when the
// playlist is not an Xtream account, one request, the mapping off the interface thread.
template <typename Item, typename Map>
QCoro::Task<CatalogueList<Item>> IptvService::fetchForCategory(QString categoryId, const char* what,
                                                               QString action,
                                                               QHash<QString, CatalogueList<Item>>& cache,
                                                               CatalogueList<Item>& flat, Map map) {
  // The cache is checked before the playlist type, and a hit returns without any request.
  if (const auto it = cache.constFind(categoryId); it != cache.cend()) co_return *it;
  // For playlists that are not Xtream accounts, the loaded flat list is only filtered by category.
  if (!m_activePlaylist || m_activePlaylist->type != PlaylistType::xtream) co_return flat.ofCategory(categoryId);
  QPointer<IptvService> self(this);
  // Taken before the request, so results for a catalogue dropped meanwhile are thrown away at
  // either await.
  const quint64 generation = m_generation;
  auto pending = xtream::get(account(), action + categoryId, kXtreamTimeoutMs);
  HttpResponse response = co_await pending;
  if (!self || !stillCurrent(generation)) co_return CatalogueList<Item>{};
  const auto logFailure = [&](const QString& failure) {
    qDebug().noquote() << QStringLiteral("[IptvService] %1 error for %2: %3")
                              .arg(QLatin1String(what), categoryId, failure);
  };
  if (response.failed()) {
    logFailure(response.error);
    co_return CatalogueList<Item>{};
  }
  if (response.status != 200) co_return CatalogueList<Item>{};

  // The body is moved into the job and mapped on a pool thread. The job gets only the mapping
  // function and the body, so it never touches the service.
  auto mapping = takeResult(QtConcurrent::run([map, body = std::move(response.body)] {
    QString error;
    auto items = map(body, &error);
    return std::make_pair(std::move(items), error);
  }));
  auto [items, error] = co_await mapping;
  if (!self || !stillCurrent(generation)) co_return CatalogueList<Item>{};
  if (!items) {
    logFailure(error);
    co_return CatalogueList<Item>{};
  }
  cache.insert(categoryId, *items);
  // The category's old entries are removed before the new ones are appended, so a refetch replaces
  // them instead of doubling them.
  flat.removeCategory(categoryId);
  flat.append(*items);
  Q_EMIT catalogueChanged();
  co_return *items;
}

QCoro::Task<LiveChannelList> IptvService::fetchLiveForCategory(QString categoryId) {
  // The mapping runs on another thread, so the account, category name, favourites and hosts are
  // captured by value when the fetch is created. Favourites toggled after that are not reflected
  // in this batch.
  return fetchForCategory<LiveChannel>(
      categoryId, "fetchLiveForCategory", QStringLiteral("&action=get_live_streams&category_id="), m_liveCache,
      m_liveChannels,
      [account = account(), name = categoryName(m_liveCategories, categoryId), favorites = favoriteSet(),
       hosts = m_hosts](QByteArrayView body, QString* error) {
        return liveStreamsFromAnswer(body, account, name, favorites, hosts, error);
      });
}

QCoro::Task<VodMovieList> IptvService::fetchVodForCategory(QString categoryId) {
  return fetchForCategory<VodMovie>(
      categoryId, "fetchVodForCategory", QStringLiteral("&action=get_vod_streams&category_id="), m_vodCache,
      m_vodMovies,
      [account = account(), favorites = favoriteSet(), hosts = m_hosts](QByteArrayView body, QString* error) {
        return vodStreamsFromAnswer(body, account, favorites, hosts, error);
      });
}

QCoro::Task<SeriesItemList> IptvService::fetchSeriesForCategory(QString categoryId) {
  // Series mapping needs no account; it gets only the favourites and hosts.
  return fetchForCategory<SeriesItem>(
      categoryId, "fetchSeriesForCategory", QStringLiteral("&action=get_series&category_id="), m_seriesCache,
      m_seriesList, [favorites = favoriteSet(), hosts = m_hosts](QByteArrayView body, QString* error) {
        return seriesFromAnswer(body, favorites, hosts, error);
      });
}

}  // namespace orbit
