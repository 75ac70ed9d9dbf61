/*
 * Exposes the favourite channels, films and series to the view as variant lists, and turns a
 * chosen index back into a play or open request. Each list is rebuilt on every call from the
 * service's current catalogue and the stored favourites, and adult items are dropped in kids mode.
 * The changed signal fires when the catalogue, the favourites or the active profile changes,
 * telling the view to read the lists again. Indexes are positions in those filtered lists, so
 * openFilm and openSeries redo the same filtering to find the row.
 */
#include "favorites_screen.h"

#include "screens/library/library_items.h"
#include "screens/movie_detail/movie_detail.h"
#include "services/iptv_service.h"
#include "services/parental_control_service.h"
#include "services/storage_service.h"

namespace orbit {
namespace {

// The rows of `list` whose id is a favourite, without adult items in kids mode.
template <typename Record>
std::vector<qsizetype> favoriteRows(const CatalogueList<Record>& list, const QSet<QString>& favorites, bool kids) {
  using Column = typename CatalogueList<Record>::Columns;
  // An empty favourite set returns before any row is scanned.
  std::vector<qsizetype> rows;
  if (favorites.isEmpty()) return rows;
  for (qsizetype row = 0; row < list.size(); ++row) {
    if (!favorites.contains(list.id(row))) continue;
    // In kids mode, a favourite whose name or category name counts as adult is left out, so the
    // indexes the view sees skip it as well.
    if (kids && ParentalControlService::isAdultContent(list.text(row, Column::Name),
                                                       list.text(row, Column::CategoryName)))
      continue;
    rows.push_back(row);
  }
  return rows;
}

// A set gives a quick lookup per row; duplicate stored ids collapse into one.
QSet<QString> favoriteSet(const StorageService& storage) {
  const QStringList favorites = storage.getFavorites();
  return QSet<QString>(favorites.begin(), favorites.end());
}

QVariantMap card(const QString& id, const QString& title, const QString& poster, double rating, const QString& year,
                 const QString& subtitle) {
  return {{QStringLiteral("id"), id},         {QStringLiteral("title"), title},
          {QStringLiteral("poster"), poster}, {QStringLiteral("rating"), rating},
          {QStringLiteral("year"), year},     {QStringLiteral("subtitle"), subtitle}};
}

// The favourite items of `list` as the view shows them.
template <typename Record, typename ToMap>
QVariantList favoriteItems(const CatalogueList<Record>& list, const StorageService& storage, ToMap toMap) {
  QVariantList out;
  // Favourites and kids mode are read from storage on each call, so every list reflects the latest
  // stored state.
  for (const qsizetype row : favoriteRows(list, favoriteSet(storage), storage.isKidsMode())) out << toMap(list.at(row));
  return out;
}

}  // namespace

FavoritesScreenState::FavoritesScreenState(QObject* parent)
    : FavoritesScreenState(IptvService::instance(), StorageService::instance(), parent) {}

FavoritesScreenState::FavoritesScreenState(IptvService& iptv, StorageService& storage, QObject* parent)
    : QObject(parent), m_iptv(iptv), m_storage(storage) {
  // All three sources feed the one changed signal, since each alters data the lists read.
  connect(&m_iptv, &IptvService::catalogueChanged, this, &FavoritesScreenState::changed);
  connect(&m_storage, &StorageService::favoritesChanged, this, &FavoritesScreenState::changed);
  connect(&m_storage, &StorageService::activeProfileChanged, this, &FavoritesScreenState::changed);
}

QVariantList FavoritesScreenState::channels() const {
  return favoriteItems(m_iptv.liveChannels(), m_storage, [](const LiveChannel& channel) {
    return QVariantMap{{QStringLiteral("channelId"), channel.id},
                       {QStringLiteral("name"), channel.name},
                       {QStringLiteral("logo"), channel.logo},
                       {QStringLiteral("url"), channel.url}};
  });
}

QVariantList FavoritesScreenState::films() const {
  return favoriteItems(m_iptv.vodMovies(), m_storage, [](const VodMovie& film) {
    return card(film.streamId, film.name, film.poster, film.rating, film.year, film.categoryName);
  });
}

QVariantList FavoritesScreenState::series() const {
  return favoriteItems(m_iptv.seriesList(), m_storage, [](const SeriesItem& item) {
    return card(item.id, item.name, item.cover, item.rating, item.year, item.categoryName);
  });
}

void FavoritesScreenState::playChannel(int index) {
  const QVariantList list = channels();
  // An out-of-range index is ignored. The list is rebuilt here, so the index refers to it as it
  // stands now.
  if (index < 0 || index >= list.size()) return;
  const QVariantMap channel = list[index].toMap();
  Q_EMIT playRequested(channel[QStringLiteral("name")].toString(), channel[QStringLiteral("url")].toString(),
                       QStringLiteral("live"), channel[QStringLiteral("logo")].toString());
}

void FavoritesScreenState::openFilm(int index) {
  // Uses rows instead of the maps so the detail screen gets the full record's fields. The filter
  // is the same one films() uses, which keeps the indexes aligned.
  const auto rows = favoriteRows(m_iptv.vodMovies(), favoriteSet(m_storage), m_storage.isKidsMode());
  if (index >= 0 && size_t(index) < rows.size())
    Q_EMIT openDetailRequested(MovieDetailState::filmFields(m_iptv.vodMovies().at(rows[size_t(index)])));
}

void FavoritesScreenState::openSeries(int index) {
  // Mirrors openFilm for series: the same filtering as series(), so the index picks the row the
  // view showed.
  const auto rows = favoriteRows(m_iptv.seriesList(), favoriteSet(m_storage), m_storage.isKidsMode());
  if (index >= 0 && size_t(index) < rows.size())
    Q_EMIT openSeriesRequested(LibrarySource::seriesFields(m_iptv.seriesList().at(rows[size_t(index)])));
}

}  // namespace orbit
