// Lifecycle of the content service: start, (re)load, switch, validate, log out.
#include "iptv_service.h"

#include <QDebug>

#include <qcoro/qcorofuture.h>

#include "services/app_settings.h"
#include "services/storage_service.h"
#include "services/tmdb_service.h"
#include "services/xtream_api.h"
#include "utils/url_helper.h"

namespace orbit {

// Keeps references to the storage and metadata services, so both must outlive this object; the
// cover hosts are kept by value.
IptvService::IptvService(StorageService& storage, TmdbService& tmdb, CoverHosts hosts,
                         QObject* parent)
    : QObject(parent), m_storage(storage), m_tmdb(tmdb), m_hosts(std::move(hosts)) {}

// The shared instance is built on first use from the other services' shared instances and the
// cover hosts read from settings. It is never deleted, so it stays valid until the process ends.
IptvService& IptvService::instance() {
  static IptvService* service = new IptvService(StorageService::instance(), TmdbService::instance(),
                                                CoverHosts::fromSettings());
  return *service;
}

void IptvService::setErrorMessage(std::optional<QString> message) {
  // Equal messages, two empty ones included, emit nothing, so views are not refreshed for a change
  // that changes nothing.
  if (m_errorMessage == message) return;
  m_errorMessage = std::move(message);
  Q_EMIT errorMessageChanged();
}

void IptvService::makeActive(const IptvPlaylist& playlist) {
  m_activePlaylist = playlist;
  Q_EMIT activePlaylistChanged();
}

XtreamAccount IptvService::account() const {
  // With no active playlist the account is default-constructed. Otherwise the server address is
  // cleaned on every call, so callers never see the raw stored form.
  if (!m_activePlaylist) return {};
  return {UrlHelper::cleanServerUrl(m_activePlaylist->serverUrl), m_activePlaylist->username,
          m_activePlaylist->password};
}

void IptvService::applyCatalogue(M3uCatalogue catalogue) {
  // A kind is replaced only when its item list is non-empty, and then its categories and
  // per-category cache go with it. For example, a list holding only live channels leaves films and
  // series as they were.
  if (!catalogue.liveChannels.isEmpty()) {
    m_liveCategories = std::move(catalogue.liveCategories);
    m_liveChannels = std::move(catalogue.liveChannels);
    m_liveCache.clear();
  }
  if (!catalogue.vodMovies.isEmpty()) {
    m_vodCategories = std::move(catalogue.vodCategories);
    m_vodMovies = std::move(catalogue.vodMovies);
    m_vodCache.clear();
  }
  if (!catalogue.seriesList.isEmpty()) {
    m_seriesCategories = std::move(catalogue.seriesCategories);
    m_seriesList = std::move(catalogue.seriesList);
    m_seriesCache.clear();
  }
  Q_EMIT catalogueChanged();
}

void IptvService::setFavoriteMark(const QString& id, bool favorite) {
  const QByteArray wanted = id.toUtf8();
  // The store keeps one favourites set for channels, films and series, so all three lists are
  // scanned. Every row whose Id column equals the UTF-8 bytes of `id` is marked; an id found in
  // none of them changes nothing.
  const auto mark = [&](auto& list) {
    for (qsizetype row = 0; row < list.size(); ++row)
      if (list.bytes(row, std::remove_reference_t<decltype(list)>::Columns::Id) == QByteArrayView(wanted))
        list.setFavorite(row, favorite);
  };
  mark(m_liveChannels);
  mark(m_vodMovies);
  mark(m_seriesList);
}

QCoro::Task<bool> IptvService::toggleFavorite(QString id) {
  QFuture<void> written = m_storage.toggleFavorite(id);
  // Records are marked only after the store's write has finished, and the new state is read back
  // from the store rather than taken as the opposite of the old one.
  co_await written;
  const bool favorite = m_storage.isFavorite(id);
  setFavoriteMark(id, favorite);
  co_return favorite;
}

QSet<QString> IptvService::favoriteSet() const {
  const QStringList favorites = m_storage.getFavorites();
  return QSet<QString>(favorites.begin(), favorites.end());
}

// Drops items and caches but keeps the categories and the account info. The Xtream loader uses
// this to empty the lists while the category lists stay shown.
void IptvService::clearItemsAndCaches() {
  m_liveChannels.clear();
  m_vodMovies.clear();
  m_seriesList.clear();
  m_liveCache.clear();
  m_vodCache.clear();
  m_seriesCache.clear();
  m_epgCache.clear();
}

void IptvService::clearCatalogue() {
  // The generation is bumped first so that every request still in flight fails its stillCurrent
  // check; its results are then dropped instead of landing in the emptied catalogue.
  ++m_generation;
  clearItemsAndCaches();
  m_liveCategories.clear();
  m_vodCategories.clear();
  m_seriesCategories.clear();
  if (m_accountInfo) {
    m_accountInfo.reset();
    Q_EMIT accountInfoChanged();
  }
  Q_EMIT catalogueChanged();
}

QCoro::Task<> IptvService::init() {
  const QList<IptvPlaylist> playlists = m_storage.getPlaylists();
  // With no stored playlists there is nothing to activate and nothing is loaded.
  if (playlists.isEmpty()) co_return;
  const auto activeId = m_storage.getActivePlaylistId();
  const IptvPlaylist* chosen = nullptr;
  if (activeId) {
    for (const auto& p : playlists)
      if (p.id == *activeId) chosen = &p;
  }
  // The stored active id wins. When it is missing or matches no playlist, the first playlist
  // flagged active is taken, else the first in the list, and that choice is written back so the
  // next start finds it directly.
  if (!chosen) {
    const auto marked = std::find_if(playlists.begin(), playlists.end(),
                                     [](const IptvPlaylist& p) { return p.isActive; });
    chosen = marked != playlists.end() ? &*marked : &playlists.first();
    m_storage.setActivePlaylistId(chosen->id);
  }
  makeActive(*chosen);
  auto loading = loadContent();
  co_await loading;
}

QCoro::Task<> IptvService::loadContent() {
  if (!m_activePlaylist) co_return;
  // The guard lets the code after each await see that the service was destroyed meanwhile and stop
  // before it touches members.
  QPointer<IptvService> self(this);
  // A counter rather than a flag, so overlapping loads keep isLoading true until the last of them
  // ends.
  ++m_loadsRunning;
  Q_EMIT loadingChanged();
  setErrorMessage(std::nullopt);

  IptvPlaylist& active = *m_activePlaylist;
  if (active.type == PlaylistType::m3u && !active.m3uUrl.isEmpty()) {
    // An M3U address that carries Xtream credentials turns the playlist into an Xtream one in
    // place and saves it, so later loads take the Xtream path.
    if (const auto credentials = UrlHelper::parseM3uCredentials(active.m3uUrl)) {
      active.type = PlaylistType::xtream;
      active.serverUrl = credentials->server;
      active.username = credentials->username;
      active.password = credentials->password;
      m_storage.savePlaylist(active);
      Q_EMIT activePlaylistChanged();
    }
  }
  // Another provider's catalogue is never shown as this one's.
  if (m_catalogueOwner != active.id) {
    clearCatalogue();
    m_catalogueOwner = active.id;
  }

  Failure failure;
  // A playlist that fits neither branch leaves failure empty, so loading ends with no error and
  // nothing loaded.
  if (active.type == PlaylistType::xtream && !active.serverUrl.isEmpty() && !active.username.isEmpty()) {
    auto loading = loadXtreamContent();
    failure = co_await loading;
  } else if (active.type == PlaylistType::m3u && !active.m3uUrl.isEmpty()) {
    auto loading = loadM3uContent();
    failure = co_await loading;
  }
  if (!self) co_return;
  if (failure) {
    // A failure replaces the message cleared above. A success leaves it cleared, unless the loader
    // set a message of its own.
    setErrorMessage(failure);
    qDebug().noquote() << "[IptvService] loadContent error:" << *failure;
  }
  if (m_loadsRunning > 0) --m_loadsRunning;  // a log-out in between already cleared it
  Q_EMIT loadingChanged();
}

QCoro::Task<> IptvService::setPlaylist(IptvPlaylist playlist) {
  // The playlist is made active and stored before loading starts, and the cloud push is started
  // without being waited for.
  makeActive(playlist);
  m_storage.setActivePlaylistId(playlist.id);
  m_storage.savePlaylist(playlist);
  if (m_cloudSync) m_cloudSync->pushPlaylists();
  auto loading = loadContent();
  co_await loading;
}

QCoro::Task<bool> IptvService::validateAndSavePlaylist(IptvPlaylist playlist) {
  QPointer<IptvService> self(this);
  // A pasted M3U address with credentials becomes a fresh Xtream playlist. It keeps only the id,
  // name, backup and M3U addresses, gets one connection and is marked active; every other field of
  // the input is dropped.
  if (playlist.type == PlaylistType::m3u && !playlist.m3uUrl.isEmpty()) {
    if (const auto credentials = UrlHelper::parseM3uCredentials(playlist.m3uUrl)) {
      IptvPlaylist converted;
      converted.id = playlist.id;
      converted.name = playlist.name;
      converted.backupUrl = playlist.backupUrl;
      converted.m3uUrl = playlist.m3uUrl;
      converted.type = PlaylistType::xtream;
      converted.serverUrl = credentials->server;
      converted.username = credentials->username;
      converted.password = credentials->password;
      converted.maxConnections = 1;
      converted.isActive = true;
      playlist = converted;
    }
  }
  setErrorMessage(std::nullopt);

  std::optional<QString> warning;
  bool credentialsRefused = false;
  if (playlist.type == PlaylistType::xtream) {
    // Addresses are cleaned and credentials trimmed before anything is saved, so the stored
    // playlist, the check and the later load all use the same values.
    playlist.serverUrl = UrlHelper::cleanServerUrl(playlist.serverUrl);
    playlist.backupUrl = UrlHelper::cleanServerUrl(playlist.backupUrl);
    playlist.username = playlist.username.trimmed();
    playlist.password = playlist.password.trimmed();
    const XtreamAccount credentials{playlist.serverUrl, playlist.username, playlist.password};
    // A missing M3U address is filled in with the account's list address.
    if (playlist.m3uUrl.isEmpty()) playlist.m3uUrl = xtream::listAddress(credentials);
    makeActive(playlist);
    // The playlist is saved and activated before the credential check, so it is kept even when the
    // check fails; the check only produces a warning.
    m_storage.savePlaylist(playlist);
    m_storage.setActivePlaylistId(playlist.id);
    if (m_cloudSync) m_cloudSync->pushPlaylists();

    auto checking = xtream::get(credentials, QString(), kVerifyTimeoutMs);
    const HttpResponse answer = co_await checking;
    // Every path gives true; problems reach the screens only through errorMessage.
    if (!self) co_return true;
    if (answer.failed()) {
      warning = QStringLiteral("Aviso: Falha de conexão com o servidor IPTV. Verifique o endereço e conexão.");
    } else if (answer.status != 200) {
      warning = QStringLiteral("Aviso: O servidor retornou status %1. Verifique a URL do servidor.")
                    .arg(answer.status);
    } else {
      const Json body = parseJsonOrDiscarded(answer.text());
      // Only an object with a user_info member is inspected. An answer without one, or one that
      // cannot be parsed, raises no warning.
      const auto info = body.is_object() ? body.find("user_info") : body.end();
      if (body.is_object() && info != body.end()) {
        const auto auth = info->is_object() ? info->find("auth") : info->end();
        // Credentials count as refused when auth is the number 0 or the string "0", or when status
        // reads "Disabled". Any other auth value, or no auth member at all, passes.
        const bool refused =
            info->is_object() && auth != info->end() &&
            ((auth->is_number() && auth->get<double>() == 0) || (auth->is_string() && auth->get<std::string>() == "0"));
        const bool disabled = jsonAsText(*info, "status") == QStringLiteral("Disabled");
        credentialsRefused = refused || disabled;
        if (credentialsRefused)
          warning = QStringLiteral("Aviso: Usuário ou senha incorretos, ou assinatura expirada no servidor.");
      }
    }
    setErrorMessage(warning);
  } else {
    makeActive(playlist);
    m_storage.savePlaylist(playlist);
    m_storage.setActivePlaylistId(playlist.id);
    if (m_cloudSync) m_cloudSync->pushPlaylists();
  }

  auto loading = loadContent();
  co_await loading;
  // A failed credential check is not success: its warning stays unless the load failed itself.
  // Refused credentials make the load fail too; the warning says why, so it is the one shown.
  if (self && warning && (!m_errorMessage || credentialsRefused)) setErrorMessage(warning);
  co_return true;
}

QCoro::Task<> IptvService::logout() {
  // The owner id is cleared along with the active playlist, so the next loadContent starts from a
  // cleared catalogue whatever playlist it gets.
  m_activePlaylist.reset();
  m_catalogueOwner.clear();
  clearCatalogue();
  setErrorMessage(std::nullopt);
  // Loads still running are forgotten: the counter drops to zero, and the check in loadContent
  // keeps their later ends from pushing it below zero.
  if (m_loadsRunning) {
    m_loadsRunning = 0;
    Q_EMIT loadingChanged();
  }
  Q_EMIT activePlaylistChanged();
  // The store's clearing is started but not awaited before the cloud link is told of the log-out.
  QFuture<void> cleared = m_storage.clearActivePlaylist();
  if (m_cloudSync) m_cloudSync->signOut();
  co_return;
}

}  // namespace orbit
