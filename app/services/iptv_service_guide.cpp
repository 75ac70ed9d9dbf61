// Series episodes and the short programme guide of the content service.
#include <QDebug>

#include "services/iptv_service.h"
#include "services/tmdb_service.h"
#include "services/xtream_api.h"

namespace orbit {

QCoro::Task<QList<SeriesEpisode>> IptvService::fetchSeriesEpisodes(QString seriesId) {
  // Episodes exist only for Xtream accounts. Other playlists, network failures and non-200 answers
  // all give an empty list.
  if (!m_activePlaylist || m_activePlaylist->type != PlaylistType::xtream) co_return {};
  const XtreamAccount credentials = account();
  auto pending = xtream::get(credentials, QStringLiteral("&action=get_series_info&series_id=") + seriesId,
                             kXtreamTimeoutMs);
  const HttpResponse response = co_await pending;
  if (response.failed()) {
    qDebug().noquote() << QStringLiteral("[IptvService] fetchSeriesEpisodes error for %1: %2")
                              .arg(seriesId, response.error);
    co_return {};
  }
  if (response.status != 200) co_return {};
  co_return episodesFromSeriesInfo(parseJsonOrDiscarded(response.text()), credentials);
}

QCoro::Task<QList<EpgProgram>> IptvService::getChannelEpg(QString streamId) {
  // An empty id is answered without a request, and so is a stream whose cached guide is non-empty.
  if (streamId.isEmpty()) co_return {};
  if (const auto cached = getCachedEpg(streamId)) co_return *cached;
  // The guide needs a user name, so playlists without one get an empty list.
  if (!m_activePlaylist || m_activePlaylist->username.isEmpty()) co_return {};
  QPointer<IptvService> self(this);
  // Taken before the first await, so a guide fetched for a catalogue dropped meanwhile is still
  // returned but not cached.
  const quint64 generation = m_generation;
  auto pending = xtream::get(account(),
                             QStringLiteral("&action=get_short_epg&stream_id=") + streamId +
                                 QStringLiteral("&limit=6"),
                             kGuideTimeoutMs);
  const HttpResponse response = co_await pending;
  if (!self) co_return {};
  if (response.failed()) {
    qDebug().noquote() << QStringLiteral("[IptvService] getChannelEpg error for %1: %2")
                              .arg(streamId, response.error);
    co_return {};
  }
  if (response.status != 200) co_return {};
  QList<EpgProgram> programs = programsFromShortEpg(parseJsonOrDiscarded(response.text()));
  if (programs.isEmpty()) co_return {};

  // Only the first programme is looked up, by its title. Its artwork and rating come from the
  // match, and the match's overview is used only when the programme has no description of its own.
  auto lookup = m_tmdb.search(programs.first().title);
  const auto metadata = co_await lookup;
  if (!self) co_return {};
  if (metadata) {
    EpgProgram& first = programs.first();
    first.posterUrl = metadata->posterUrl;
    first.backdropUrl = metadata->backdropUrl;
    first.rating = metadata->voteAverage;
    if (first.description.isEmpty() && !metadata->overview.isEmpty()) first.overview = metadata->overview;
  }
  if (stillCurrent(generation)) m_epgCache.insert(streamId, programs);
  co_return programs;
}

std::optional<QList<EpgProgram>> IptvService::getCachedEpg(const QString& streamId) const {
  const auto it = m_epgCache.constFind(streamId);
  // An empty entry counts as absent, so an empty guide is never served from the cache.
  if (it == m_epgCache.cend() || it->isEmpty()) return std::nullopt;
  return *it;
}

}  // namespace orbit
