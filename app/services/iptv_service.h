// The one owner of the loaded catalogue: the active playlist, its categories and items, the
// per-category and guide caches, the account information and the last error. Loads M3U lists
// and Xtream Codes accounts, answers the screens' per-category, episode and guide questions, and
// switches, validates and forgets playlists.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

#include <qcoro/qcorotask.h>

#include "models/catalogue_items.h"
#include "models/epg_program.h"
#include "models/iptv_playlist.h"
#include "models/xtream_answers.h"
#include "services/m3u_catalogue_builder.h"

namespace orbit {

class StorageService;
class TmdbService;

// What the cloud link adds to playlist changes (set once the cloud link exists).
class PlaylistCloudSync {
 public:
  virtual ~PlaylistCloudSync() = default;
  // Started without waiting whenever a playlist is saved or activated.
  virtual void pushPlaylists() = 0;
  // After a log-out.
  virtual void signOut() = 0;
};

class IptvService : public QObject {
  Q_OBJECT

 public:
  static constexpr int kXtreamTimeoutMs = 8000;
  static constexpr int kVerifyTimeoutMs = 7000;
  static constexpr int kGuideTimeoutMs = 6000;
  static constexpr int kM3uTimeoutMs = 20000;

  IptvService(StorageService& storage, TmdbService& tmdb, CoverHosts hosts,
              QObject* parent = nullptr);
  static IptvService& instance();

  // The local store the service reads favourites and playlists from.
  StorageService& storage() const { return m_storage; }

  void setCloudSync(PlaylistCloudSync* sync) { m_cloudSync = sync; }
  PlaylistCloudSync* cloudSync() const { return m_cloudSync; }

  // --- State ---------------------------------------------------------------------------------
  const std::optional<IptvPlaylist>& activePlaylist() const { return m_activePlaylist; }
  // Keys: status, expiryDate, maxConnections, activeConnections, username, server.
  const std::optional<QVariantMap>& accountInfo() const { return m_accountInfo; }
  const QList<IptvCategory>& liveCategories() const { return m_liveCategories; }
  const LiveChannelList& liveChannels() const { return m_liveChannels; }
  const QList<IptvCategory>& vodCategories() const { return m_vodCategories; }
  const VodMovieList& vodMovies() const { return m_vodMovies; }
  const QList<IptvCategory>& seriesCategories() const { return m_seriesCategories; }
  const SeriesItemList& seriesList() const { return m_seriesList; }
  bool isLoading() const { return m_loadsRunning > 0; }
  // Holds the kinds of `catalogue` that have entries in place of the loaded ones; the other
  // kinds keep what they had. The M3U loader ends with it; tests and benchmarks hand in
  // catalogues made by hand.
  void applyCatalogue(M3uCatalogue catalogue);
  // Marks the loaded channel, film or series `id` as a favourite or not (after the store was
  // changed; the store keeps one set for all three).
  void setFavoriteMark(const QString& id, bool favorite);
  // Toggles `id` in the store and, once that is on disk, marks the loaded record; gives the new
  // state.
  QCoro::Task<bool> toggleFavorite(QString id);
  const std::optional<QString>& errorMessage() const { return m_errorMessage; }

  // --- Lifecycle -----------------------------------------------------------------------------
  QCoro::Task<> init();
  QCoro::Task<> loadContent();
  QCoro::Task<> setPlaylist(IptvPlaylist playlist);
  QCoro::Task<bool> validateAndSavePlaylist(IptvPlaylist playlist);
  QCoro::Task<> logout();

  // --- Per-category contents (Xtream: fetched once and cached; M3U: filtered) ----------------
  // Whether a per-category fetch can bring channels the loaded lists do not hold yet (an Xtream
  // account); otherwise it only filters what is loaded.
  bool fetchesPerCategory() const {
    return m_activePlaylist && m_activePlaylist->type == PlaylistType::xtream;
  }
  QCoro::Task<LiveChannelList> fetchLiveForCategory(QString categoryId);
  QCoro::Task<VodMovieList> fetchVodForCategory(QString categoryId);
  QCoro::Task<SeriesItemList> fetchSeriesForCategory(QString categoryId);

  // --- Episodes and guide --------------------------------------------------------------------
  QCoro::Task<QList<SeriesEpisode>> fetchSeriesEpisodes(QString seriesId);
  QCoro::Task<QList<EpgProgram>> getChannelEpg(QString streamId);
  std::optional<QList<EpgProgram>> getCachedEpg(const QString& streamId) const;

 Q_SIGNALS:
  void catalogueChanged();
  void activePlaylistChanged();
  void accountInfoChanged();
  void loadingChanged();
  void errorMessageChanged();

 private:
  // A loader's failure: the text that becomes errorMessage.
  using Failure = std::optional<QString>;

  QCoro::Task<Failure> loadXtreamContent();
  QCoro::Task<Failure> loadM3uContent();
  QCoro::Task<> prefetchCategories();
  template <typename Item, typename Map>
  QCoro::Task<CatalogueList<Item>> fetchForCategory(QString categoryId, const char* what, QString action,
                                                    QHash<QString, CatalogueList<Item>>& cache,
                                                    CatalogueList<Item>& flat, Map map);

  void setErrorMessage(std::optional<QString> message);
  void makeActive(const IptvPlaylist& playlist);
  void clearCatalogue();
  void clearItemsAndCaches();
  XtreamAccount account() const;
  // Results of a load are applied only while the catalogue they belong to is still held.
  bool stillCurrent(quint64 generation) const { return generation == m_generation; }
  QSet<QString> favoriteSet() const;

  StorageService& m_storage;
  TmdbService& m_tmdb;
  CoverHosts m_hosts;
  PlaylistCloudSync* m_cloudSync = nullptr;

  std::optional<IptvPlaylist> m_activePlaylist;
  QString m_catalogueOwner;  // id of the playlist whose catalogue is held
  quint64 m_generation = 0;  // bumped whenever the held catalogue is dropped
  std::optional<QVariantMap> m_accountInfo;
  QList<IptvCategory> m_liveCategories;
  LiveChannelList m_liveChannels;
  QList<IptvCategory> m_vodCategories;
  VodMovieList m_vodMovies;
  QList<IptvCategory> m_seriesCategories;
  SeriesItemList m_seriesList;
  QHash<QString, LiveChannelList> m_liveCache;
  QHash<QString, VodMovieList> m_vodCache;
  QHash<QString, SeriesItemList> m_seriesCache;
  QHash<QString, QList<EpgProgram>> m_epgCache;
  int m_loadsRunning = 0;
  std::optional<QString> m_errorMessage;
};

}  // namespace orbit
