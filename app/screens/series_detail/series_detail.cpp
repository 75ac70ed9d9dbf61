/*
 * Holds one series page's state for QML: the series map it was opened with, the episodes fetched
 * once through an injectable fetch function, and the chosen season that filters them. loadEpisodes
 * and toggle are coroutines that hold a QPointer across each await, so a page destroyed
 * mid-request is left untouched. Every property shares the single changed signal. playEpisode
 * records the episode-to-series link in storage before emitting playRequested.
 */
#include "series_detail.h"

#include <QPointer>

#include "services/iptv_service.h"
#include "services/storage_service.h"

namespace orbit {

SeriesDetailState::SeriesDetailState(IptvService& iptv, QVariantMap series, EpisodeFetch fetch, QObject* parent)
    : QObject(parent), m_iptv(iptv), m_series(std::move(series)), m_fetch(std::move(fetch)) {
  // With no fetch given, the default captures iptv by reference, so the service must outlive this
  // state; loadEpisodes calls it with the map's "seriesId" field.
  if (!m_fetch) {
    m_fetch = [&iptv](QString seriesId) { return iptv.fetchSeriesEpisodes(std::move(seriesId)); };
  }
}

void SeriesDetailState::selectSeason(int season) {
  // Re-selecting the current season emits nothing, sparing a refresh of every bound property.
  if (season == m_selectedSeason) return;
  m_selectedSeason = season;
  Q_EMIT changed();
}

// One pass over all fetched episodes, keeping the service's order; before loadEpisodes finishes
// this is empty.
QList<SeriesEpisode> SeriesDetailState::seasonEpisodes() const {
  QList<SeriesEpisode> out;
  for (const SeriesEpisode& episode : m_episodes)
    if (episode.season == m_selectedSeason) out.append(episode);
  return out;
}

QVariantList SeriesDetailState::listedEpisodes() const {
  QVariantList out;
  for (const SeriesEpisode& episode : seasonEpisodes()) {
    out.append(QVariantMap{{QStringLiteral("season"), episode.season},
                           {QStringLiteral("title"), episode.title},
                           {QStringLiteral("durationMinutes"), episode.durationMinutes},
                           {QStringLiteral("plot"), episode.plot},
                           {QStringLiteral("image"), episode.image},
                           {QStringLiteral("url"), episode.url}});
  }
  return out;
}

QString SeriesDetailState::ratingText() const {
  const double rating = m_series.value(QStringLiteral("rating")).toDouble();
  // Zero, negative or non-numeric ratings give an empty string; 7 gives "7.0" and 8.46 gives
  // "8.5".
  return rating > 0 ? QString::number(rating, 'f', 1) : QString();
}

QString SeriesDetailState::plotText() const {
  // A missing or empty plot falls back to a fixed Portuguese blurb, so the view never shows a
  // blank plot.
  const QString plot = field("plot");
  return plot.isEmpty()
             ? QStringLiteral("Uma série fascinante repleta de drama, reviravoltas e personagens inesquecíveis.")
             : plot;
}

QString SeriesDetailState::favoriteTooltip() const {
  return isFavorite() ? QStringLiteral("Remover dos favoritos") : QStringLiteral("Favoritar série");
}

QCoro::Task<> SeriesDetailState::loadEpisodes() {
  // m_started makes this one-shot: later calls return at once, so episodes are fetched at most
  // once per page.
  if (m_started) co_return;
  m_started = true;
  m_loading = true;
  Q_EMIT changed();
  // Taken before the await: if the page is destroyed while the fetch runs, self becomes null and
  // the result is dropped.
  QPointer<SeriesDetailState> self(this);
  auto fetching = m_fetch(field("seriesId"));
  QList<SeriesEpisode> episodes = co_await fetching;
  if (!self) co_return;  // the page was closed meanwhile
  m_episodes = std::move(episodes);
  m_loading = false;
  Q_EMIT changed();
}

QCoro::Task<> SeriesDetailState::toggle() {
  QPointer<SeriesDetailState> self(this);
  // The flag stored is the one the service returns, not a local flip of the old value.
  auto toggling = m_iptv.toggleFavorite(field("id"));
  const bool favorite = co_await toggling;
  if (!self) co_return;
  m_series[QStringLiteral("isFavorite")] = favorite;
  Q_EMIT changed();
}

void SeriesDetailState::playEpisode(int index) {
  const QList<SeriesEpisode> episodes = seasonEpisodes();
  // index counts within the chosen season's list, as listedEpisodes presents it; out-of-range
  // values do nothing.
  if (index < 0 || index >= episodes.size()) return;
  const SeriesEpisode& episode = episodes[index];
  m_iptv.storage().linkEpisodeToSeries(episode.url, field("id"));
  // The title joins series name and episode title with a dash; an episode without an image borrows
  // the series cover.
  Q_EMIT playRequested(field("name") + QStringLiteral(" — ") + episode.title, episode.url,
                       QStringLiteral("episode"), episode.image.isEmpty() ? field("cover") : episode.image);
}

}  // namespace orbit
