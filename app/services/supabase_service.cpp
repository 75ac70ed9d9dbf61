// The device row: registration, playlist sync both ways, realtime updates and provider messages.
#include "supabase_service.h"

#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>
#include <QTimer>

#include <qcoro/qcorofuture.h>

#include "services/app_settings.h"
#include "services/storage_service.h"

namespace orbit {
namespace {

// The backend table holding one row per device, matched by mac_address; it is used for look-ups,
// inserts, updates and the realtime binding.
const QString kDevices = QStringLiteral("mac_devices");

Json playlistsJson(const QList<IptvPlaylist>& playlists) {
  Json array = Json::array();
  for (const auto& p : playlists) array.push_back(p.toJson());
  return array;
}

// Elements that fail IptvPlaylist::fromJson are skipped, so a partly unreadable cloud list still
// yields the readable playlists.
QList<IptvPlaylist> playlistsFrom(const Json& array) {
  QList<IptvPlaylist> out;
  for (const Json& element : array)
    if (auto p = IptvPlaylist::fromJson(element)) out << *p;
  return out;
}

// Content, not text: the backend reorders keys inside objects.
nlohmann::json canonical(const Json& value) { return nlohmann::json::parse(value.dump()); }

// Picks the first playlist marked active, or else the first one; the list must not be empty, which
// adoptCloudPlaylists checks before calling.
const IptvPlaylist& preferred(const QList<IptvPlaylist>& playlists) {
  const auto marked = std::find_if(playlists.begin(), playlists.end(),
                                   [](const IptvPlaylist& p) { return p.isActive; });
  return marked != playlists.end() ? *marked : playlists.first();
}

// Gives an empty string for a successful result, "code message" when the error has a code, and the
// message alone otherwise.
QString errorText(const BackendResult& r) {
  if (!r.error) return {};
  return r.error->code.isEmpty() ? r.error->message : r.error->code + u' ' + r.error->message;
}

}  // namespace

// Holds references to the storage and IPTV services, so both must outlive this object.
SupabaseService::SupabaseService(StorageService& storage, IptvService& iptv, QString projectUrl,
                                 QString anonKey, QObject* parent)
    : QObject(parent),
      m_storage(storage),
      m_iptv(iptv),
      m_projectUrl(std::move(projectUrl)),
      m_anonKey(std::move(anonKey)) {}

SupabaseService::~SupabaseService() {
  // Detaches from the IPTV service only when it still points at this object, leaving another
  // registered sync untouched.
  if (m_iptv.cloudSync() == this) m_iptv.setCloudSync(nullptr);
}

SupabaseService& SupabaseService::instance() {
  static SupabaseService* service = [] {
    // Created once and immediately registered as the IPTV service's cloud sync.
    auto* s = new SupabaseService(StorageService::instance(), IptvService::instance(),
                                  AppSettings::instance().backendProjectUrl(),
                                  AppSettings::instance().backendAnonKey());
    IptvService::instance().setCloudSync(s);
    return s;
  }();
  return *service;
}

bool SupabaseService::ensureClient() {
  if (m_isInitialized) return true;
  // Only an absolute-looking http or https address with a key creates the client; on failure
  // nothing is cached, so the check runs again on the next call.
  const QUrl url(m_projectUrl, QUrl::StrictMode);
  if (m_projectUrl.isEmpty() || m_anonKey.isEmpty() || !url.isValid() ||
      (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
    qDebug() << "[SupabaseService] Initialization warning: backend address or key not configured";
    return false;
  }
  m_client = std::make_unique<BackendRestClient>(m_projectUrl, m_anonKey);
  m_isInitialized = true;
  qDebug() << "[SupabaseService] Initialized successfully via environment";
  return true;
}

QCoro::Task<> SupabaseService::init() {
  if (m_isInitialized) co_return;
  if (ensureClient()) fetchRemoteConfig();  // not awaited
}

QCoro::Task<std::optional<Json>> SupabaseService::lookUpDevice(QString identifier) {
  if (!ensureClient()) co_return std::nullopt;
  // The identifier is trimmed and turned into a case-insensitive equality filter; when no filter
  // can be made the look-up is skipped.
  const auto filter = BackendRestClient::ilikeEquals(identifier.trimmed());
  if (!filter) {
    qDebug() << "[SupabaseService] Identificador com \"*\" não pode ser consultado";
    co_return std::nullopt;
  }
  auto request = m_client->select(kDevices, {{QStringLiteral("select"), QStringLiteral("*")},
                                             {QStringLiteral("mac_address"), *filter}});
  BackendResult rowRows = co_await request;
  const BackendResult row = BackendRestClient::atMostOneRow(std::move(rowRows));
  if (!row.ok()) {
    qDebug().noquote() << "[SupabaseService] Device look-up failed:" << errorText(row);
    co_return std::nullopt;
  }
  // A missing row and a failed request both end as no value, so callers cannot tell them apart.
  if (row.body.is_null()) co_return std::nullopt;
  co_return row.body;
}

QCoro::Task<std::optional<Json>> SupabaseService::syncDeviceWithCloud() {
  // Each await may outlive this object, so the guarded pointer is checked after every suspension
  // before any member is touched.
  QPointer<SupabaseService> self(this);
  if (!ensureClient()) co_return std::nullopt;
  fetchRemoteConfig();  // not awaited
  const QString identifier = m_storage.getDeviceId().trimmed();
  const auto filter = BackendRestClient::ilikeEquals(identifier);
  if (!filter) {
    qDebug() << "[SupabaseService] Error syncing device: identificador com \"*\"";
    co_return std::nullopt;
  }
  auto lookup = m_client->select(kDevices, {{QStringLiteral("select"), QStringLiteral("*")},
                                            {QStringLiteral("mac_address"), *filter}});
  BackendResult foundRows = co_await lookup;
  const BackendResult found = BackendRestClient::atMostOneRow(std::move(foundRows));
  if (!self) co_return std::nullopt;
  if (!found.ok()) {
    qDebug().noquote() << "[SupabaseService] Error syncing device:" << errorText(found);
    co_return std::nullopt;
  }

  if (found.body.is_object()) {
    const Json& row = found.body;
    // The row's own mac_address is used for the subscription, since the look-up ignores case while
    // the realtime filter matches case-sensitively.
    const QString subscriptionId = jsonAsText(row, "mac_address").value_or(identifier);
    m_deviceKey = jsonAsText(row, "device_key");
    const auto playlists = row.find("playlists");
    if (playlists != row.end() && playlists->is_array()) {
      // A non-empty cloud list wins over the local one; an empty cloud list is filled from local
      // playlists with a forced push; when both are empty nothing happens.
      if (!playlists->empty()) {
        auto adopting = adoptCloudPlaylists(*playlists, true);
        co_await adopting;
        if (!self) co_return std::nullopt;
      } else if (!m_storage.getPlaylists().isEmpty()) {
        auto pushing = pushPlaylistsToCloud(true);
        co_await pushing;
        if (!self) co_return std::nullopt;
      }
    }
    const auto favorites = row.find("favorites");
    if (favorites != row.end() && favorites->is_array()) {
      // Cloud favourites are only added: toggleFavorite is called just for ids not yet local, and
      // local favourites missing in the cloud are kept.
      for (const Json& f : *favorites) {
        const auto id = jsonAsText(f);
        if (id && !m_storage.isFavorite(*id)) m_storage.toggleFavorite(*id);
      }
    }
    qDebug().noquote() << "[SupabaseService] Device synced: MAC=" + subscriptionId;
    setupRealtimeSubscription(subscriptionId);
    co_return row;
  }

  // Not registered yet.
  const QString key = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
  Json favorites = Json::array();
  for (const QString& f : m_storage.getFavorites()) favorites.push_back(stdstr(f));
  // A new device row is seeded with the current local playlists and favourites, so nothing already
  // on the device is lost by registering.
  const Json newRow = {{"mac_address", stdstr(identifier)},
                       {"device_key", stdstr(key)},
                       {"device_name", "Smart TV OrbitPlayer"},
                       {"playlists", playlistsJson(m_storage.getPlaylists())},
                       {"favorites", favorites}};
  auto inserting = m_client->insertSingle(kDevices, newRow);
  const BackendResult created = co_await inserting;
  if (!self) co_return std::nullopt;
  if (!created.ok() || !created.body.is_object()) {
    qDebug().noquote() << "[SupabaseService] Error syncing device:" << errorText(created);
    co_return std::nullopt;
  }
  m_deviceKey = jsonAsText(created.body, "device_key").value_or(key);
  qDebug().noquote() << "[SupabaseService] Device registered: MAC=" + identifier;
  setupRealtimeSubscription(identifier);
  co_return created.body;
}

QCoro::Task<> SupabaseService::adoptCloudPlaylists(const Json& playlists, bool keepCurrent) {
  QPointer<SupabaseService> self(this);
  const QList<IptvPlaylist> records = playlistsFrom(playlists);
  // The cloud content is recorded before storing, so the realtime echo of the same list compares
  // equal and is dropped.
  m_lastCloudPlaylists = canonical(playlists);
  QFuture<void> stored = m_storage.setPlaylists(records);
  co_await stored;
  if (!self) co_return;
  if (!records.isEmpty()) {
    const auto activeId = m_storage.getActivePlaylistId();
    // The current playlist is kept only when asked to, when it is still among the new records and
    // when the IPTV service has one open; otherwise the preferred record is loaded.
    const bool stillThere =
        keepCurrent && activeId && m_iptv.activePlaylist() &&
        std::any_of(records.begin(), records.end(), [&](const IptvPlaylist& p) { return p.id == *activeId; });
    if (!stillThere) {
      auto switching = m_iptv.setPlaylist(preferred(records));
      co_await switching;
      if (!self) co_return;
    }
  }
  // Listeners are notified even when the cloud list was empty and no playlist was switched.
  notifyCloudPlaylistsUpdated();
}

QCoro::Task<> SupabaseService::pushPlaylistsToCloud(bool force) {
  QPointer<SupabaseService> self(this);
  if (!ensureClient()) co_return;
  const QString identifier = m_storage.getDeviceId().trimmed();
  const QList<IptvPlaylist> playlists = m_storage.getPlaylists();
  // Without force, an empty local list is never pushed and a list equal to the last known cloud
  // content is not sent again.
  if (playlists.isEmpty() && !force) co_return;
  const Json encoded = playlistsJson(playlists);
  const nlohmann::json content = canonical(encoded);
  if (!force && content == m_lastCloudPlaylists) co_return;
  const auto filter = BackendRestClient::ilikeEquals(identifier);
  if (!filter) co_return;

  // The flag and the recorded content are set before the request, so the realtime echo that may
  // arrive while it is in flight is recognised.
  m_isLocalWrite = true;
  m_lastCloudPlaylists = content;
  const Json changes = {{"playlists", encoded},
                        {"updated_at", stdstr(QDateTime::currentDateTime().toString(Qt::ISODateWithMs))}};
  auto updating = m_client->update(kDevices, {{QStringLiteral("mac_address"), *filter}}, changes);
  const BackendResult updated = co_await updating;
  if (!self) co_return;
  if (!updated.ok()) {
    qDebug().noquote() << "[SupabaseService] Failed to push playlists:" << errorText(updated);
  } else {
    // An empty array of updated rows means no device row matched, so the device is registered
    // through syncDeviceWithCloud with the current lists.
    if (updated.body.is_array() && updated.body.empty()) {
      auto registering = syncDeviceWithCloud();  // registers with the current lists
      co_await registering;
      if (!self) co_return;
    }
    qDebug().noquote() << "[SupabaseService] Playlists pushed to cloud successfully for MAC: " + identifier;
  }
  // Our own change comes back through the realtime channel: ignore it for a moment.
  QTimer::singleShot(kLocalWriteWindowMs, this, [this] { m_isLocalWrite = false; });
}

void SupabaseService::pushPlaylists() { pushPlaylistsToCloud(false); }

void SupabaseService::signOut() {
  // Only the anonymous key is used: there is no user session to end on the backend.
}

int SupabaseService::addCloudPlaylistsListener(std::function<void()> listener) {
  // Ids count up from m_nextListenerId and are never reused, so removing an unknown or already
  // removed id does nothing.
  m_listeners.append({m_nextListenerId, std::move(listener)});
  return m_nextListenerId++;
}

void SupabaseService::removeCloudPlaylistsListener(int id) {
  m_listeners.removeIf([id](const auto& entry) { return entry.first == id; });
}

void SupabaseService::notifyCloudPlaylistsUpdated() {
  // The single callback runs first, then the listeners in registration order.
  if (onCloudPlaylistsUpdated) onCloudPlaylistsUpdated();
  const auto listeners = m_listeners;  // a listener may remove itself
  for (const auto& [id, listener] : listeners) {
    if (listener) listener();
  }
}

void SupabaseService::setupRealtimeSubscription(const QString& identifier) {
  // Destroying the old channel first leaves it no time to deliver updates for an earlier
  // identifier.
  m_channel.reset();  // one channel at a time
  RealtimeChannel::Binding binding;
  binding.table = kDevices;
  binding.filter = QStringLiteral("mac_address=eq.") + identifier;
  // The same identifier appears in the topic name and in the postgres_changes filter, e.g.
  // "mac_address=eq.00:1a:79:0a:ff:03".
  m_channel = std::make_unique<RealtimeChannel>(m_projectUrl, m_anonKey,
                                                QStringLiteral("public:mac_devices:mac_address=eq.") + identifier,
                                                binding);
  connect(m_channel.get(), &RealtimeChannel::rowChanged, this,
          [this](const Json& record) { handleRealtimeUpdate(record); });
  connect(m_channel.get(), &RealtimeChannel::rowNeedsRereading, this, [this] {
    // When a change cannot be delivered whole, the full row is read again and goes through the
    // same handler as a realtime record.
    [](QPointer<SupabaseService> self) -> QCoro::Task<> {
      auto reading = self->lookUpDevice(self->m_storage.getDeviceId());
      const auto row = co_await reading;
      if (self && row) self->handleRealtimeUpdate(*row);
    }(this);
  });
  connect(m_channel.get(), &RealtimeChannel::failed, this, [this](const QString& reason) {
    qDebug().noquote() << "[SupabaseService] Realtime subscription error: " + reason;
    // The channel emits failed from inside its own code, so it is released and deleted later
    // instead of destroyed here; no new subscription is started until the next sync.
    m_channel.release()->deleteLater();
  });
  m_channel->subscribe();
  qDebug().noquote() << "[SupabaseService] Realtime subscription established for MAC: " + identifier;
}

QCoro::Task<> SupabaseService::handleRealtimeUpdate(Json record) {
  // During the local write window the whole record is ignored, including any provider message it
  // carries.
  if (m_isLocalWrite) {
    qDebug() << "[SupabaseService] Realtime update ignored (local write)";
    co_return;
  }
  // custom_message takes precedence over broadcast_message, and the same text is shown only once,
  // however many updates repeat it.
  auto message = jsonAsText(record, "custom_message");
  if (!message) message = jsonAsText(record, "broadcast_message");
  if (message && !message->trimmed().isEmpty() && message != m_lastBroadcastMessage) {
    m_lastBroadcastMessage = message;
    qDebug().noquote() << "[SupabaseService] Mensagem de broadcast recebida: " + *message;
    if (onBroadcastMessage) onBroadcastMessage(QStringLiteral("Comunicado do Provedor"), *message);
  }

  const auto playlists = record.find("playlists");
  if (playlists == record.end() || !playlists->is_array()) co_return;
  const nlohmann::json content = canonical(*playlists);
  // Content equal to the last known cloud list is ignored; otherwise it becomes the new reference
  // before anything else is compared.
  if (content == m_lastCloudPlaylists) co_return;
  m_lastCloudPlaylists = content;
  // Both sides are re-encoded through the playlist model, so a cloud list that only differs in
  // unreadable elements or key order is not adopted again.
  if (canonical(playlistsJson(m_storage.getPlaylists())) == canonical(playlistsJson(playlistsFrom(*playlists))))
    co_return;
  qDebug() << "[SupabaseService] Remote playlist changes detected! Updating local storage.";
  // Remote changes do not keep the current playlist: the preferred cloud playlist is always
  // loaded.
  auto adopting = adoptCloudPlaylists(*playlists, false);
  co_await adopting;
}

}  // namespace orbit
