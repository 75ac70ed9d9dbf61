/*
 * Converts catalogue records to and from rows of CatalogueList. Text columns live in m_table,
 * while favourite flags and ratings live in side arrays indexed by row. at and append are
 * specialised per record type, field by field. The shared members copy rows between lists, filter
 * by category and drop a category, keeping the side arrays aligned with the table rows. The
 * explicit instantiations at the end are the three record types the list is built for.
 */
#include "catalogue_list.h"

namespace orbit {

// --- Records to rows and back ------------------------------------------------------------------

template <>
LiveChannel CatalogueList<LiveChannel>::at(qsizetype row) const {
  using C = Columns;
  LiveChannel c;
  c.id = text(row, C::Id);
  // streamId is not stored. It is rebuilt from the Id column, since both hold the same value.
  c.streamId = c.id;
  c.name = text(row, C::Name);
  c.logo = text(row, C::Logo);
  c.url = text(row, C::Url);
  c.categoryId = text(row, C::CategoryId);
  c.categoryName = text(row, C::CategoryName);
  // Number may be absent. optionalText keeps absent apart from empty, and append writes it only
  // when it is set.
  c.number = m_table.optionalText(row, C::Number);
  c.isFavorite = isFavorite(row);
  return c;
}

template <>
void CatalogueList<LiveChannel>::append(const LiveChannel& c) {
  using C = Columns;
  const qsizetype row = addRow();
  setText(row, C::Id, c.id);
  setText(row, C::Name, c.name);
  setText(row, C::Logo, c.logo);
  setText(row, C::Url, c.url);
  setText(row, C::CategoryId, c.categoryId);
  setText(row, C::CategoryName, c.categoryName);
  if (c.number) setText(row, C::Number, *c.number);
  setFavorite(row, c.isFavorite);
}

template <>
VodMovie CatalogueList<VodMovie>::at(qsizetype row) const {
  using C = Columns;
  VodMovie m;
  m.streamId = text(row, C::Id);
  m.name = text(row, C::Name);
  m.poster = text(row, C::Poster);
  // Rating and favourite come from their side arrays, not from text columns.
  m.rating = rating(row);
  m.year = text(row, C::Year);
  m.genre = text(row, C::Genre);
  m.url = text(row, C::Url);
  m.categoryId = text(row, C::CategoryId);
  m.categoryName = text(row, C::CategoryName);
  m.isFavorite = isFavorite(row);
  return m;
}

template <>
void CatalogueList<VodMovie>::append(const VodMovie& m) {
  using C = Columns;
  const qsizetype row = addRow();
  // For films the Id column holds streamId.
  setText(row, C::Id, m.streamId);
  setText(row, C::Name, m.name);
  setText(row, C::Poster, m.poster);
  setText(row, C::Year, m.year);
  setText(row, C::Genre, m.genre);
  setText(row, C::Url, m.url);
  setText(row, C::CategoryId, m.categoryId);
  setText(row, C::CategoryName, m.categoryName);
  setRating(row, m.rating);
  setFavorite(row, m.isFavorite);
}

template <>
SeriesItem CatalogueList<SeriesItem>::at(qsizetype row) const {
  using C = Columns;
  SeriesItem s;
  s.id = text(row, C::Id);
  // seriesId is rebuilt from the Id column, like streamId for channels.
  s.seriesId = s.id;
  s.name = text(row, C::Name);
  s.cover = text(row, C::Cover);
  s.backdrop = text(row, C::Backdrop);
  s.rating = rating(row);
  s.year = text(row, C::Year);
  s.plot = text(row, C::Plot);
  s.genre = text(row, C::Genre);
  s.categoryId = text(row, C::CategoryId);
  s.categoryName = text(row, C::CategoryName);
  s.isFavorite = isFavorite(row);
  return s;
}

template <>
void CatalogueList<SeriesItem>::append(const SeriesItem& s) {
  using C = Columns;
  const qsizetype row = addRow();
  setText(row, C::Id, s.id);
  setText(row, C::Name, s.name);
  setText(row, C::Cover, s.cover);
  setText(row, C::Backdrop, s.backdrop);
  setText(row, C::Year, s.year);
  setText(row, C::Plot, s.plot);
  setText(row, C::Genre, s.genre);
  setText(row, C::CategoryId, s.categoryId);
  setText(row, C::CategoryName, s.categoryName);
  setRating(row, s.rating);
  setFavorite(row, s.isFavorite);
}

// --- Shared ------------------------------------------------------------------------------------

template <typename Record>
void CatalogueList<Record>::copyRow(const CatalogueList& from, qsizetype fromRow) {
  const qsizetype row = addRow();
  // A single buffer is filled for each column in turn, and resize(0) empties it before each one.
  QByteArray value;  // reused from field to field
  for (int c = 0; c < Columns::Count; ++c) {
    // Absent fields are skipped, so they stay absent in the copy instead of becoming empty texts.
    if (from.m_table.isAbsent(fromRow, c)) continue;
    value.resize(0);
    from.m_table.appendTo(fromRow, c, value);
    // Casts the loop index back to the column enum, which relies on columns numbered from 0 to
    // Count minus 1.
    setField(row, typename Columns::Column(c), value);
  }
  // Side-array values are copied separately because they are not table columns.
  setFavorite(row, from.isFavorite(fromRow));
  setRating(row, from.rating(fromRow));
}

template <typename Record>
void CatalogueList<Record>::append(const CatalogueList& other) {
  for (qsizetype row = 0; row < other.size(); ++row) copyRow(other, row);
}

template <typename Record>
CatalogueList<Record> CatalogueList<Record>::ofCategory(const QString& categoryId) const {
  // Compared as UTF-8 bytes with exact equality, so "10" does not match "1".
  const QByteArray wanted = categoryId.toUtf8();
  CatalogueList out;
  for (qsizetype row = 0; row < size(); ++row)
    if (bytes(row, Columns::CategoryId) == wanted) out.copyRow(*this, row);
  return out;
}

template <typename Record>
void CatalogueList<Record>::removeCategory(const QString& categoryId) {
  const QByteArray unwanted = categoryId.toUtf8();
  // retainRows returns the old indexes of the kept rows, listed by new position. The side arrays
  // are rebuilt from that list: keeping rows 0 and 2 of three moves row 2's flag and rating to
  // index 1.
  const std::vector<qsizetype> kept =
      m_table.retainRows([&](qsizetype row) { return bytes(row, Columns::CategoryId) != unwanted; });
  TailArray<quint8> favorites;
  TailArray<double> ratings;
  for (std::size_t to = 0; to < kept.size(); ++to) {
    favorites.set(to, m_favorites.at(size_t(kept[to])));
    ratings.set(to, m_ratings.at(size_t(kept[to])));
  }
  m_favorites = std::move(favorites);
  m_ratings = std::move(ratings);
}

template class CatalogueList<LiveChannel>;
template class CatalogueList<VodMovie>;
template class CatalogueList<SeriesItem>;

}  // namespace orbit
