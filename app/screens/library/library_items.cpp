/*
 * Adapts the content service's films and series to one LibrarySource interface and lists chosen
 * rows of it in a QML model. Each source reads the service's current lists on every call and keeps
 * nothing but the service. Row numbers are therefore positions in those lists and go stale when
 * the lists change; the library screen rebuilds its rows on catalogue changes while shown.
 * LibraryItemModel holds only a vector of such source rows and a non-owning source pointer, and
 * asks the source for each field as views request it.
 */
#include "library_items.h"

#include "screens/movie_detail/movie_detail.h"
#include "services/iptv_service.h"
#include "services/storage_service.h"

namespace orbit {
namespace {

// The content service's films.
class FilmSource : public LibrarySource {
 public:
  using Column = CatalogueColumns<VodMovie>;
  explicit FilmSource(IptvService& iptv) : m_iptv(iptv) {}

  IptvService& service() const override { return m_iptv; }
  const QList<IptvCategory>& categories() const override { return m_iptv.vodCategories(); }
  qsizetype size() const override { return m_iptv.vodMovies().size(); }
  bool isFavorite(qsizetype row) const override { return m_iptv.vodMovies().isFavorite(row); }
  // The record goes through the film detail's own field map, so the detail screen receives the
  // keys it reads.
  QVariantMap record(qsizetype row) const override { return MovieDetailState::filmFields(m_iptv.vodMovies().at(row)); }
  QCoro::Task<> fetch(QString categoryId) const override {
    auto fetching = m_iptv.fetchVodForCategory(categoryId);
    co_await fetching;
  }

  QString text(qsizetype row, LibraryField field) const override {
    const VodMovieList& films = m_iptv.vodMovies();
    switch (field) {
      // Each field is returned as the text stored in the list. Artwork is read from the poster
      // column.
      case LibraryField::Id: return films.text(row, Column::Id);
      case LibraryField::Name: return films.text(row, Column::Name);
      case LibraryField::Artwork: return films.text(row, Column::Poster);
      case LibraryField::Year: return films.text(row, Column::Year);
      case LibraryField::Genre: return films.text(row, Column::Genre);
      case LibraryField::CategoryId: return films.text(row, Column::CategoryId);
      case LibraryField::CategoryName: return films.text(row, Column::CategoryName);
    }
    // Reached only for a value outside the enum.
    return {};
  }

  // The player keeps a film's stream address as its history id.
  std::vector<qsizetype> started(const StorageService& storage) const override {
    // History ids of movie entries are stream addresses, so they are matched against the Url
    // column rather than the Id column.
    QSet<QString> urls;
    for (const WatchHistoryItem& item : storage.getWatchHistory())
      if (item.type == MediaType::movie) urls.insert(item.id);
    std::vector<qsizetype> rows;
    const VodMovieList& films = m_iptv.vodMovies();
    // When no films have been started, the scan is skipped. Rows come back in catalogue order, not
    // history order, and each film appears once.
    if (urls.isEmpty()) return rows;
    for (qsizetype row = 0; row < films.size(); ++row)
      if (urls.contains(films.text(row, Column::Url))) rows.push_back(row);
    return rows;
  }

 private:
  IptvService& m_iptv;
};

// The content service's series.
class SeriesSource : public LibrarySource {
 public:
  using Column = CatalogueColumns<SeriesItem>;
  explicit SeriesSource(IptvService& iptv) : m_iptv(iptv) {}

  IptvService& service() const override { return m_iptv; }
  const QList<IptvCategory>& categories() const override { return m_iptv.seriesCategories(); }
  qsizetype size() const override { return m_iptv.seriesList().size(); }
  bool isFavorite(qsizetype row) const override { return m_iptv.seriesList().isFavorite(row); }
  QCoro::Task<> fetch(QString categoryId) const override {
    auto fetching = m_iptv.fetchSeriesForCategory(categoryId);
    co_await fetching;
  }

  // Series records use seriesFields, the map the series detail takes.
  QVariantMap record(qsizetype row) const override { return seriesFields(m_iptv.seriesList().at(row)); }

  QString text(qsizetype row, LibraryField field) const override {
    const SeriesItemList& list = m_iptv.seriesList();
    switch (field) {
      case LibraryField::Id: return list.text(row, Column::Id);
      case LibraryField::Name: return list.text(row, Column::Name);
      // Series artwork is the cover column.
      case LibraryField::Artwork: return list.text(row, Column::Cover);
      case LibraryField::Year: return list.text(row, Column::Year);
      case LibraryField::Genre: return list.text(row, Column::Genre);
      case LibraryField::CategoryId: return list.text(row, Column::CategoryId);
      case LibraryField::CategoryName: return list.text(row, Column::CategoryName);
    }
    return {};
  }

  // History entries of series by series id, and of episodes through the series they were played
  // from.
  std::vector<qsizetype> started(const StorageService& storage) const override {
    QSet<QString> ids;
    // An episode entry counts only if the stored links name its series; unlinked episodes are
    // ignored. The set merges a series that was started several times.
    const QHash<QString, QString> seriesOfEpisode = storage.getEpisodeSeriesLinks();
    for (const WatchHistoryItem& item : storage.getWatchHistory()) {
      if (item.type == MediaType::series) ids.insert(item.id);
      if (item.type == MediaType::episode && seriesOfEpisode.contains(item.id)) ids.insert(seriesOfEpisode.value(item.id));
    }
    std::vector<qsizetype> rows;
    const SeriesItemList& list = m_iptv.seriesList();
    if (ids.isEmpty()) return rows;
    for (qsizetype row = 0; row < list.size(); ++row)
      if (ids.contains(list.id(row))) rows.push_back(row);
    return rows;
  }

 private:
  IptvService& m_iptv;
};

}  // namespace

QVariantMap LibrarySource::seriesFields(const SeriesItem& series) {
  // Includes seriesId alongside id, and the item's own favourite flag.
  return {{QStringLiteral("id"), series.id},         {QStringLiteral("seriesId"), series.seriesId},
          {QStringLiteral("name"), series.name},     {QStringLiteral("cover"), series.cover},
          {QStringLiteral("backdrop"), series.backdrop}, {QStringLiteral("rating"), series.rating},
          {QStringLiteral("year"), series.year},     {QStringLiteral("plot"), series.plot},
          {QStringLiteral("genre"), series.genre},   {QStringLiteral("categoryId"), series.categoryId},
          {QStringLiteral("categoryName"), series.categoryName},
          {QStringLiteral("isFavorite"), series.isFavorite}};
}

// Each call makes a new source bound to the given service, and the caller owns it.
std::unique_ptr<LibrarySource> LibrarySource::films(IptvService& iptv) { return std::make_unique<FilmSource>(iptv); }

std::unique_ptr<LibrarySource> LibrarySource::series(IptvService& iptv) { return std::make_unique<SeriesSource>(iptv); }

void LibraryItemModel::setRows(std::vector<qsizetype> rows) {
  // The row set is replaced wholesale, so the model does a full reset. count is announced after
  // endResetModel so readers see the new size.
  beginResetModel();
  m_rows = std::move(rows);
  endResetModel();
  Q_EMIT countChanged();
}

int LibraryItemModel::rowCount(const QModelIndex& parent) const {
  // The model is a flat list: any valid parent has no children.
  return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LibraryItemModel::data(const QModelIndex& index, int role) const {
  // checkIndex rejects rows past m_rows before sourceRow indexes it without a bounds check.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const qsizetype row = sourceRow(index.row());
  switch (role) {
    case IdRole: return m_source->text(row, LibraryField::Id);
    case Qt::DisplayRole:
    // DisplayRole and NameRole both return the name.
    case NameRole: return m_source->text(row, LibraryField::Name);
    case ArtworkRole: return m_source->text(row, LibraryField::Artwork);
    case YearRole: return m_source->text(row, LibraryField::Year);
    case GenreRole: return m_source->text(row, LibraryField::Genre);
    // The favourite flag comes from the list itself, not from the stored favourite ids.
    case IsFavoriteRole: return m_source->isFavorite(row);
    default: return {};
  }
}

QHash<int, QByteArray> LibraryItemModel::roleNames() const {
  // The id role is exposed to QML as itemId.
  return {{IdRole, "itemId"},     {NameRole, "name"},   {ArtworkRole, "artwork"},
          {YearRole, "year"},     {GenreRole, "genre"}, {IsFavoriteRole, "isFavorite"}};
}

}  // namespace orbit
