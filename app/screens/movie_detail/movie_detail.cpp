/*
 * Holds the film panel's state around a film map set from QML, usually one built by filmFields.
 * Every resume property (resumable, fraction, progressText, playLabel) goes through resumePoint,
 * which reads the watch history from storage on each call and caches nothing. Any history change
 * is passed on as changed, so bindings read those values again. toggle updates the favourite
 * through the IPTV service, and play emits the close and play requests.
 */
#include "movie_detail.h"

#include <QPointer>

#include "services/iptv_service.h"
#include "services/storage_service.h"

namespace orbit {

// Uses the app-wide service instances. The second constructor takes explicit services instead.
MovieDetailState::MovieDetailState(QObject* parent)
    : MovieDetailState(IptvService::instance(), StorageService::instance(), parent) {}

MovieDetailState::MovieDetailState(IptvService& iptv, StorageService& storage, QObject* parent)
    : QObject(parent), m_iptv(iptv), m_storage(storage) {
  // The resume properties are computed from storage on each read, so a history change has to be
  // announced for QML to re-read them.
  connect(&m_storage, &StorageService::historyChanged, this, &MovieDetailState::changed);
}

// The keys here are the ones the rest of the class reads from m_film: url, rating, streamId, name,
// poster and isFavorite.
QVariantMap MovieDetailState::filmFields(const VodMovie& film) {
  return {{QStringLiteral("streamId"), film.streamId},
          {QStringLiteral("name"), film.name},
          {QStringLiteral("poster"), film.poster},
          {QStringLiteral("rating"), film.rating},
          {QStringLiteral("year"), film.year},
          {QStringLiteral("genre"), film.genre},
          {QStringLiteral("url"), film.url},
          {QStringLiteral("categoryId"), film.categoryId},
          {QStringLiteral("categoryName"), film.categoryName},
          {QStringLiteral("isFavorite"), film.isFavorite}};
}

void MovieDetailState::setFilm(const QVariantMap& film) {
  m_film = film;
  Q_EMIT changed();
}

QString MovieDetailState::ratingText() const {
  const double rating = m_film.value(QStringLiteral("rating")).toDouble();
  // For example, 7.46 gives "7.5". A missing or non-positive rating gives an empty string.
  return rating > 0 ? QString::number(rating, 'f', 1) : QString();
}

std::optional<WatchHistoryItem> MovieDetailState::resumePoint() const {
  auto entry = m_storage.getWatchProgress(m_film.value(QStringLiteral("url")).toString());
  // A film with no entry, or with an entry that is not resumable, has no resume point.
  if (!entry || !entry->isResumable()) return std::nullopt;
  return entry;
}

bool MovieDetailState::resumable() const { return resumePoint().has_value(); }

double MovieDetailState::fraction() const {
  const auto point = resumePoint();
  // Divides position by duration, so 600 s of 3000 s gives 0.2. The result is clamped to [0, 1].
  return point ? qBound(0.0, double(point->positionSeconds) / point->durationSeconds, 1.0) : 0.0;
}

QString MovieDetailState::progressText() const {
  const auto point = resumePoint();
  if (!point) return {};
  // Both parts are truncated. For 125 s of 600 s this gives "2m" and 20%.
  return QStringLiteral("Parou em %1m (%2% assistido)")
      .arg(point->positionSeconds / 60)
      .arg(int(double(point->positionSeconds) / point->durationSeconds * 100));
}

QString MovieDetailState::playLabel() const {
  const auto point = resumePoint();
  return point ? QStringLiteral("Continuar (%1 min)").arg(point->positionSeconds / 60)
               : QStringLiteral("Assistir Agora");
}

QCoro::Task<> MovieDetailState::toggle() {
  // The object may be destroyed while the toggle is pending, and self detects that after the
  // await.
  QPointer<MovieDetailState> self(this);
  auto toggling = m_iptv.toggleFavorite(m_film.value(QStringLiteral("streamId")).toString());
  const bool favorite = co_await toggling;
  if (!self) co_return;
  // Stores the favourite state that the service returns rather than flipping the local flag.
  m_film[QStringLiteral("isFavorite")] = favorite;
  Q_EMIT changed();
}

void MovieDetailState::play() {
  // Close is emitted before play, so the dialog is gone before the player opens.
  Q_EMIT closeRequested();
  Q_EMIT playRequested(m_film.value(QStringLiteral("name")).toString(), m_film.value(QStringLiteral("url")).toString(),
                       QStringLiteral("movie"), m_film.value(QStringLiteral("poster")).toString());
}

}  // namespace orbit
