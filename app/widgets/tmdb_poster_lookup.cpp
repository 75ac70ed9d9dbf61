/*
 * Runs at most one TMDB search per object, raising tried at once and setting posterUrl only when a
 * non-empty poster comes back.
 */
#include "tmdb_poster_lookup.h"

#include <QPointer>

#include "services/tmdb_service.h"

namespace orbit {

TmdbPosterLookup::TmdbPosterLookup(QObject* parent) : TmdbPosterLookup(TmdbService::instance(), parent) {}

TmdbPosterLookup::TmdbPosterLookup(TmdbService& tmdb, QObject* parent) : QObject(parent), m_tmdb(tmdb) {}

QCoro::Task<> TmdbPosterLookup::run() {
  if (m_tried) co_return;
  m_tried = true;
  Q_EMIT changed();
  // Keeps the coroutine from touching an object destroyed during the search.
  QPointer<TmdbPosterLookup> self(this);
  auto searching = m_tmdb.search(m_title);
  const auto found = co_await searching;
  if (!self || !found) co_return;
  const QString poster = found->posterUrl.value_or(QString());
  if (poster.isEmpty()) co_return;
  m_posterUrl = poster;
  Q_EMIT changed();
}

}  // namespace orbit
