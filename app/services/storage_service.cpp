/*
 * Keeps the app's remembered state in a PreferenceStore: playlists, watch history, profiles and
 * episode-to-series links are stored as JSON text, favourites and recent live channels as string
 * lists, and parental switches as booleans. Each setter writes through m_store, emits its change
 * signal and returns the store's write future. List operations read the whole list, change it and
 * write it back. Unreadable stored text falls back to empty lists or the built-in profiles instead
 * of failing. init opens the store first and only then creates a missing device identifier.
 */
#include "storage_service.h"

#include <QRandomGenerator>

#include "services/app_settings.h"
#include "utils/pin_hash.h"

namespace orbit {
namespace {

// A JSON array whose elements all read as T; absent when the text is not such an array.
template <typename T, typename Read>
std::optional<QList<T>> readList(const QString& text, Read read) {
  // Text that is not JSON is treated like any non-array value, so a malformed entry reads as
  // absent rather than throwing.
  const Json json = parseJsonOrDiscarded(text);
  if (!json.is_array()) return std::nullopt;
  QList<T> out;
  out.reserve(qsizetype(json.size()));
  for (const Json& element : json) {
    std::optional<T> value = read(element);
    // One unreadable element rejects the whole list; most callers then turn that into an empty
    // list with value_or.
    if (!value) return std::nullopt;
    out.append(std::move(*value));
  }
  return out;
}

template <typename T>
QString writeList(const QList<T>& items) {
  // The inverse of readList: each item's toJson becomes one array element, so what is written here
  // reads back through fromJson.
  Json array = Json::array();
  for (const T& item : items) array.push_back(item.toJson());
  return dumpJson(array);
}

// Builds a colon-separated identifier of six two-digit lowercase hex pairs: the first three are
// fixed and the last three random, e.g. bytes 10, 255, 3 give "00:1a:79:0a:ff:03".
QString newDeviceId() {
  auto* random = QRandomGenerator::global();
  const int bytes[6] = {0x00, 0x1a, 0x79, int(random->bounded(256)), int(random->bounded(256)),
                        int(random->bounded(256))};
  QStringList pairs;
  for (int b : bytes) pairs << QStringLiteral("%1").arg(b, 2, 16, QChar(u'0'));
  return pairs.join(u':');
}

}  // namespace

// An empty Clock is replaced by the wall clock, so tests can inject a fixed time while production
// code passes nothing.
StorageService::StorageService(QString filePath, QString defaultParentalPin, Clock clock,
                               QObject* parent)
    : QObject(parent),
      m_store(std::move(filePath)),
      m_defaultParentalPin(std::move(defaultParentalPin)),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

StorageService& StorageService::instance() {
  // Built on the first call from the AppSettings preferences file and default PIN; every later
  // call returns the same object.
  static StorageService* service = new StorageService(
      AppSettings::preferencesFilePath(), AppSettings::instance().defaultParentalPin());
  return *service;
}

QCoro::Task<> StorageService::init() {
  const bool opened = co_await m_store.open();
  // The identifier is generated and saved only when the store opened; otherwise getDeviceId keeps
  // answering with kFallbackDeviceId.
  if (opened) ensureDeviceId();
}

QString StorageService::text(const QString& key) const { return m_store.value(key).toString(); }

// A stored bool is returned as is; text equal to "true" or "false" is accepted as well; anything
// else, including a missing key, yields fallback.
bool StorageService::flag(const QString& key, bool fallback) const {
  const QVariant v = m_store.value(key);
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  const QString s = v.toString();
  if (s == QLatin1String("true")) return true;
  if (s == QLatin1String("false")) return false;
  return fallback;
}

// --- Device identifier -----------------------------------------------------------------------

QString StorageService::ensureDeviceId() {
  // Generates and persists an identifier only when none is stored, so an existing one is kept
  // across runs.
  QString id = text(prefkey::kDeviceId);
  if (id.isEmpty()) {
    id = newDeviceId();
    setDeviceId(id);
  }
  return id;
}

QString StorageService::getDeviceId() const {
  const QString id = text(prefkey::kDeviceId);
  // Readers never see an empty identifier: before one is saved they get kFallbackDeviceId.
  return id.isEmpty() ? kFallbackDeviceId : id;
}

QFuture<void> StorageService::setDeviceId(const QString& id) {
  auto done = m_store.setValue(prefkey::kDeviceId, id);
  Q_EMIT deviceIdChanged();
  return done;
}

// --- Playlists -------------------------------------------------------------------------------

QList<IptvPlaylist> StorageService::getPlaylists() const {
  return readList<IptvPlaylist>(text(prefkey::kPlaylists), &IptvPlaylist::fromJson)
      .value_or(QList<IptvPlaylist>{});
}

QFuture<void> StorageService::writePlaylists(const QList<IptvPlaylist>& playlists) {
  auto done = m_store.setValue(prefkey::kPlaylists, writeList(playlists));
  Q_EMIT playlistsChanged();
  return done;
}

QFuture<void> StorageService::savePlaylist(const IptvPlaylist& playlist) {
  QList<IptvPlaylist> list = getPlaylists();
  // Matching is by id: a playlist with a known id replaces the stored one in place, keeping its
  // position; a new id is appended at the end.
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const IptvPlaylist& p) { return p.id == playlist.id; });
  if (it != list.end())
    *it = playlist;
  else
    list.append(playlist);
  return writePlaylists(list);
}

QFuture<void> StorageService::setPlaylists(const QList<IptvPlaylist>& playlists) {
  auto done = writePlaylists(playlists);
  const auto active = getActivePlaylistId();
  // If the active playlist is not among the new ones, the active id is cleared and the returned
  // future becomes that later write.
  if (active && std::none_of(playlists.begin(), playlists.end(),
                             [&](const IptvPlaylist& p) { return p.id == *active; }))
    done = clearActivePlaylist();
  return done;
}

QFuture<void> StorageService::deletePlaylist(const QString& id) {
  QList<IptvPlaylist> list = getPlaylists();
  list.removeIf([&](const IptvPlaylist& p) { return p.id == id; });
  auto done = writePlaylists(list);
  // Comparing the optional with id is false when no playlist is active, so the active id is then
  // left alone.
  if (getActivePlaylistId() == id) done = clearActivePlaylist();
  return done;
}

QFuture<void> StorageService::clearAllPlaylists() {
  writePlaylists({});
  return clearActivePlaylist();
}

std::optional<QString> StorageService::getActivePlaylistId() const {
  const QString id = text(prefkey::kActivePlaylist);
  // An empty stored string means no active playlist; clearActivePlaylist relies on this by writing
  // an empty string.
  if (id.isEmpty()) return std::nullopt;
  return id;
}

QFuture<void> StorageService::setActivePlaylistId(const QString& id) {
  auto done = m_store.setValue(prefkey::kActivePlaylist, id);
  Q_EMIT activePlaylistChanged();
  return done;
}

QFuture<void> StorageService::clearActivePlaylist() { return setActivePlaylistId(QStringLiteral("")); }

// --- Favourites ------------------------------------------------------------------------------

QStringList StorageService::getFavorites() const {
  return m_store.value(prefkey::kFavorites).toStringList();
}

bool StorageService::isFavorite(const QString& id) const {
  // The set is rebuilt lazily from the stored list on the first look-up after toggleFavorite
  // invalidates it.
  if (!m_favoriteSetValid) {
    const QStringList favorites = getFavorites();
    m_favoriteSet = QSet<QString>(favorites.begin(), favorites.end());
    m_favoriteSetValid = true;
  }
  return m_favoriteSet.contains(id);
}

QFuture<void> StorageService::toggleFavorite(const QString& id) {
  QStringList favorites = getFavorites();
  // Toggling removes every copy of an existing id, or appends a new one at the end, keeping
  // insertion order.
  if (favorites.contains(id))
    favorites.removeAll(id);
  else
    favorites.append(id);
  auto done = m_store.setValue(prefkey::kFavorites, favorites);
  m_favoriteSetValid = false;
  Q_EMIT favoritesChanged();
  return done;
}

// --- History ---------------------------------------------------------------------------------

QList<WatchHistoryItem> StorageService::getWatchHistory() const {
  // The time is read once, so every history item is built against the same moment.
  const QDateTime now = m_clock();
  return readList<WatchHistoryItem>(text(prefkey::kHistory),
                                    [&](const Json& j) { return WatchHistoryItem::fromJson(j, now); })
      .value_or(QList<WatchHistoryItem>{});
}

QFuture<void> StorageService::writeHistory(const QList<WatchHistoryItem>& history) {
  auto done = m_store.setValue(prefkey::kHistory, writeList(history));
  Q_EMIT historyChanged();
  return done;
}

QFuture<void> StorageService::saveWatchHistory(const WatchHistoryItem& item) {
  QList<WatchHistoryItem> history = getWatchHistory();
  // The same id is removed before prepending, so a replayed item moves to the front instead of
  // appearing twice.
  history.removeIf([&](const WatchHistoryItem& h) { return h.id == item.id; });
  history.prepend(item);
  // One call adds at most one item, so dropping the oldest entry once brings a list of 51 back to
  // kMaxHistory.
  if (history.size() > kMaxHistory) history.removeLast();
  return writeHistory(history);
}

std::optional<WatchHistoryItem> StorageService::getWatchProgress(const QString& id) const {
  for (const WatchHistoryItem& item : getWatchHistory()) {
    if (item.id == id) return item;
  }
  return std::nullopt;
}

// --- Recent live channels -------------------------------------------------------------------

QStringList StorageService::getRecentLiveChannels() const {
  return m_store.value(prefkey::kRecentLive).toStringList();
}

QFuture<void> StorageService::addRecentLiveChannel(const QString& id) {
  QStringList recent = getRecentLiveChannels();
  // Playing the channel already at the front changes nothing: no write and no recentLiveChanged.
  if (!recent.isEmpty() && recent.first() == id) return QtFuture::makeReadyFuture();
  recent.removeAll(id);
  recent.prepend(id);
  while (recent.size() > kMaxRecentLive) recent.removeLast();
  auto done = m_store.setValue(prefkey::kRecentLive, recent);
  Q_EMIT recentLiveChanged();
  return done;
}

// --- Episodes and their series ---------------------------------------------------------------

QHash<QString, QString> StorageService::getEpisodeSeriesLinks() const {
  QHash<QString, QString> links;
  const Json json = parseJsonOrDiscarded(text(prefkey::kEpisodeSeries));
  // Anything but a JSON object reads as no links, and entries whose series id is not a string are
  // skipped.
  if (!json.is_object()) return links;
  for (const auto& [url, seriesId] : json.items()) {
    if (seriesId.is_string()) links.insert(qstr(url), qstr(seriesId.get<std::string>()));
  }
  return links;
}

QFuture<void> StorageService::linkEpisodeToSeries(const QString& episodeUrl, const QString& seriesId) {
  // The new link is always written; of the old ones only those whose episode is still in the watch
  // history survive, so the map shrinks as history entries are dropped.
  QSet<QString> watched;
  for (const WatchHistoryItem& item : getWatchHistory()) watched.insert(item.id);
  Json links = Json::object();
  links[stdstr(episodeUrl)] = stdstr(seriesId);
  const QHash<QString, QString> held = getEpisodeSeriesLinks();
  for (auto it = held.cbegin(); it != held.cend(); ++it) {
    if (it.key() != episodeUrl && watched.contains(it.key())) links[stdstr(it.key())] = stdstr(it.value());
  }
  return m_store.setValue(prefkey::kEpisodeSeries, dumpJson(links));
}

// --- Profiles --------------------------------------------------------------------------------

QList<UserProfile> StorageService::builtInProfiles() {
  return {UserProfile{QStringLiteral("prof_1"), QStringLiteral("Geral"), QStringLiteral("1"), false,
                      std::nullopt},
          UserProfile{QStringLiteral("prof_2"), QStringLiteral("Kids"), QStringLiteral("2"), true,
                      std::nullopt}};
}

QList<UserProfile> StorageService::getProfiles() const {
  const QString stored = text(prefkey::kProfiles);
  // Nothing stored gives both built-in profiles, as does a stored empty list.
  if (stored.isEmpty()) return builtInProfiles();
  const auto profiles = readList<UserProfile>(stored, &UserProfile::fromJson);
  // Stored text that cannot be read gives only the first built-in profile, the general one.
  if (!profiles) return {builtInProfiles().first()};
  return profiles->isEmpty() ? builtInProfiles() : *profiles;
}

QString StorageService::getActiveProfileId() const {
  const QVariant stored = m_store.value(prefkey::kActiveProfile);
  // Only a missing value falls back to "prof_1"; getActiveProfile handles an id that matches no
  // profile.
  return stored.isValid() ? stored.toString() : QStringLiteral("prof_1");
}

QFuture<void> StorageService::setActiveProfileId(const QString& id) {
  auto done = m_store.setValue(prefkey::kActiveProfile, id);
  Q_EMIT activeProfileChanged();
  return done;
}

UserProfile StorageService::getActiveProfile() const {
  const QList<UserProfile> profiles = getProfiles();
  const QString active = getActiveProfileId();
  for (const UserProfile& profile : profiles) {
    if (profile.id == active) return profile;
  }
  // An unknown active id resolves to the first profile.
  return profiles.isEmpty() ? builtInProfiles().first() : profiles.first();
}

bool StorageService::isKidsMode() const { return getActiveProfile().isKids; }

// --- Parental settings -----------------------------------------------------------------------

bool StorageService::verifyParentalPin(const QString& pin) {
  const QString stored = text(prefkey::kParentalPin);
  // With no stored PIN, the configured default PIN is the one that matches.
  if (stored.isEmpty()) return pinMatches(pin, m_defaultParentalPin);
  const bool matches = pinMatches(pin, stored);
  // A stored PIN that is not yet hashed is replaced by the hash of the matching PIN; the write is
  // not awaited.
  if (matches && isPlainPin(stored)) setParentalPin(pin);  // keep only the hash from now on
  return matches;
}

QFuture<void> StorageService::setParentalPin(const QString& pin) {
  auto done = m_store.setValue(prefkey::kParentalPin, hashPin(pin));
  Q_EMIT parentalSettingsChanged();
  return done;
}

// Parental control counts as enabled until it is explicitly turned off.
bool StorageService::isParentalEnabled() const { return flag(prefkey::kParentalEnabled, true); }

QFuture<void> StorageService::setParentalEnabled(bool value) {
  auto done = m_store.setValue(prefkey::kParentalEnabled, value);
  Q_EMIT parentalSettingsChanged();
  return done;
}

bool StorageService::shouldHideAdultCategories() const {
  return flag(prefkey::kHideAdultCategories, false);
}

QFuture<void> StorageService::setHideAdultCategories(bool value) {
  auto done = m_store.setValue(prefkey::kHideAdultCategories, value);
  Q_EMIT parentalSettingsChanged();
  return done;
}

}  // namespace orbit
