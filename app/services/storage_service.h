// Everything the installation remembers between runs: playlists and the active one, the device
// identifier, favourites, the watch history, the recent live channels, profiles and the parental settings.
//
// Reads come from memory. Writes change memory at once and return a future that completes when
// the value is on disk; read-modify-write operations read, change and hand over the new value in
// one step, so operations started one after another always see each other's changes.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "models/iptv_playlist.h"
#include "models/user_profile.h"
#include "models/watch_history_item.h"
#include "services/preference_store.h"

namespace orbit {

class AppSettings;

namespace prefkey {
inline const QString kPlaylists = QStringLiteral("zx_playlists");
inline const QString kActivePlaylist = QStringLiteral("zx_active_playlist");
inline const QString kDeviceId = QStringLiteral("zx_did");
inline const QString kFavorites = QStringLiteral("zx_favs");
inline const QString kHistory = QStringLiteral("zx_history");
inline const QString kRecentLive = QStringLiteral("zx_recent_live");
inline const QString kEpisodeSeries = QStringLiteral("zx_episode_series");
inline const QString kProfiles = QStringLiteral("zx_profiles");
inline const QString kActiveProfile = QStringLiteral("zx_active_profile");
inline const QString kParentalPin = QStringLiteral("zx_parental_pin");
inline const QString kParentalEnabled = QStringLiteral("zx_parental_enabled");
inline const QString kHideAdultCategories = QStringLiteral("zx_hide_adult_categories");
}  // namespace prefkey

class StorageService : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxHistory = 50;
  static constexpr int kMaxRecentLive = 50;
  static inline const QString kFallbackDeviceId = QStringLiteral("00:1a:79:00:00:01");

  using Clock = std::function<QDateTime()>;

  StorageService(QString filePath, QString defaultParentalPin, Clock clock = {},
                 QObject* parent = nullptr);

  // The process-wide store, on the preferences file of AppSettings.
  static StorageService& instance();

  // Opens the store once (later calls keep it) and makes sure a device identifier exists.
  QCoro::Task<> init();
  bool isOpen() const { return m_store.isOpen(); }
  // Completes when every write made so far is on disk.
  QFuture<void> flushed() { return m_store.flushed(); }

  QString getDeviceId() const;
  QFuture<void> setDeviceId(const QString& id);

  QList<IptvPlaylist> getPlaylists() const;
  QFuture<void> savePlaylist(const IptvPlaylist& playlist);
  QFuture<void> setPlaylists(const QList<IptvPlaylist>& playlists);
  QFuture<void> deletePlaylist(const QString& id);
  QFuture<void> clearAllPlaylists();
  std::optional<QString> getActivePlaylistId() const;
  QFuture<void> setActivePlaylistId(const QString& id);
  QFuture<void> clearActivePlaylist();

  QStringList getFavorites() const;  // insertion order
  bool isFavorite(const QString& id) const;
  QFuture<void> toggleFavorite(const QString& id);

  QList<WatchHistoryItem> getWatchHistory() const;  // most recent first
  QFuture<void> saveWatchHistory(const WatchHistoryItem& item);
  std::optional<WatchHistoryItem> getWatchProgress(const QString& id) const;

  // Live channels that started playing, most recent first; kept apart from the watch history
  // so zapping never pushes resume positions out.
  QStringList getRecentLiveChannels() const;
  QFuture<void> addRecentLiveChannel(const QString& id);

  // The series each played episode belongs to, by the episode's stream address (its history
  // id). Links whose episode left the history are dropped with the next link written.
  QHash<QString, QString> getEpisodeSeriesLinks() const;
  QFuture<void> linkEpisodeToSeries(const QString& episodeUrl, const QString& seriesId);

  QList<UserProfile> getProfiles() const;
  QString getActiveProfileId() const;
  QFuture<void> setActiveProfileId(const QString& id);
  UserProfile getActiveProfile() const;
  bool isKidsMode() const;

  // The PIN itself is never handed out: only whether a given PIN is the right one.
  bool verifyParentalPin(const QString& pin);
  QFuture<void> setParentalPin(const QString& pin);
  bool isParentalEnabled() const;
  QFuture<void> setParentalEnabled(bool value);
  bool shouldHideAdultCategories() const;
  QFuture<void> setHideAdultCategories(bool value);

  static QList<UserProfile> builtInProfiles();

 Q_SIGNALS:
  void playlistsChanged();
  void activePlaylistChanged();
  void favoritesChanged();
  void historyChanged();
  void recentLiveChanged();
  void activeProfileChanged();
  void parentalSettingsChanged();
  void deviceIdChanged();

 private:
  QString ensureDeviceId();
  QString text(const QString& key) const;
  bool flag(const QString& key, bool fallback) const;
  QFuture<void> writePlaylists(const QList<IptvPlaylist>& playlists);
  QFuture<void> writeHistory(const QList<WatchHistoryItem>& history);

  PreferenceStore m_store;
  QString m_defaultParentalPin;
  Clock m_clock;
  mutable QSet<QString> m_favoriteSet;  // mirrors zx_favs for fast look-ups
  mutable bool m_favoriteSetValid = false;
};

}  // namespace orbit
