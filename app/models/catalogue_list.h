// Compact lists of channels, films and series. Fields live as UTF-8 in one buffer (see
// TextTable); a record is built when asked for with at(). Large catalogues stay a few hundred
// bytes per entry, and walking a list by one field (a category, a favourite mark) builds nothing.
#pragma once

#include <QString>

#include <iterator>

#include "models/catalogue_items.h"
#include "models/text_table.h"
#include "utils/large_array.h"

namespace orbit {

// How a column's values are stored (see TextTable): each in its row, each distinct value once
// (categories), or addresses whose folders are stored once.
enum class ColumnStorage { Plain, Shared, Address };

// Which text columns a record has, and how each is stored.
template <typename Record>
struct CatalogueColumns;

template <>
struct CatalogueColumns<LiveChannel> {
  enum Column { Id, Name, Logo, Url, CategoryId, CategoryName, Number, Count };
  static constexpr ColumnStorage kStorage[Count] = {
      ColumnStorage::Plain,  ColumnStorage::Plain,  ColumnStorage::Address, ColumnStorage::Address,
      ColumnStorage::Shared, ColumnStorage::Shared, ColumnStorage::Plain};
};

template <>
struct CatalogueColumns<VodMovie> {
  enum Column { Id, Name, Poster, Year, Genre, Url, CategoryId, CategoryName, Count };
  static constexpr ColumnStorage kStorage[Count] = {
      ColumnStorage::Plain,  ColumnStorage::Plain,   ColumnStorage::Address, ColumnStorage::Plain,
      ColumnStorage::Shared, ColumnStorage::Address, ColumnStorage::Shared,  ColumnStorage::Shared};
};

template <>
struct CatalogueColumns<SeriesItem> {
  enum Column { Id, Name, Cover, Backdrop, Year, Plot, Genre, CategoryId, CategoryName, Count };
  static constexpr ColumnStorage kStorage[Count] = {
      ColumnStorage::Plain, ColumnStorage::Plain, ColumnStorage::Address, ColumnStorage::Address, ColumnStorage::Plain,
      ColumnStorage::Plain, ColumnStorage::Shared, ColumnStorage::Shared, ColumnStorage::Shared};
};

template <typename Record>
class CatalogueList {
 public:
  using Columns = CatalogueColumns<Record>;

  CatalogueList() : m_table(Columns::Count) {}

  qsizetype size() const { return m_table.size(); }
  bool isEmpty() const { return size() == 0; }
  void clear() {
    m_table.clear();
    m_favorites.clear();
    m_ratings.clear();
  }

  Record at(qsizetype row) const;
  Record first() const { return at(0); }
  Record last() const { return at(size() - 1); }

  void append(const Record& record);
  void append(const CatalogueList& other);

  // Fields without building the record; bytes() is for columns other than addresses.
  QByteArrayView bytes(qsizetype row, typename Columns::Column column) const {
    Q_ASSERT(Columns::kStorage[column] != ColumnStorage::Address);
    return m_table.bytes(row, column);
  }
  bool equals(qsizetype row, typename Columns::Column column, QByteArrayView utf8) const {
    return m_table.equals(row, column, utf8);
  }
  QString text(qsizetype row, typename Columns::Column column) const { return m_table.text(row, column); }
  QString id(qsizetype row) const { return text(row, Columns::Id); }
  QString categoryId(qsizetype row) const { return text(row, Columns::CategoryId); }
  bool isFavorite(qsizetype row) const { return m_favorites.at(size_t(row)) != 0; }
  void setFavorite(qsizetype row, bool favorite) { m_favorites.set(size_t(row), favorite ? 1 : 0); }

  // Rows of one category, in list order; dropping them.
  CatalogueList ofCategory(const QString& categoryId) const;
  void removeCategory(const QString& categoryId);

  // For builders that have the fields as UTF-8: a new empty row, then its fields.
  qsizetype addRow() { return m_table.addRow(); }
  void setField(qsizetype row, typename Columns::Column column, QByteArrayView utf8) {
    switch (Columns::kStorage[column]) {
      case ColumnStorage::Plain:
        m_table.set(row, column, utf8);
        break;
      case ColumnStorage::Shared:
        m_table.setShared(row, column, utf8);
        break;
      case ColumnStorage::Address:
        m_table.setAddress(row, column, utf8);
        break;
    }
  }
  // For the shared columns: a value looked up once, for builders that set it into many rows.
  TextTable::SharedValue sharedValue(QByteArrayView utf8) { return m_table.shared(utf8); }
  void setField(qsizetype row, typename Columns::Column column, TextTable::SharedValue value) {
    Q_ASSERT(Columns::kStorage[column] == ColumnStorage::Shared);
    m_table.setShared(row, column, value);
  }
  void setText(qsizetype row, typename Columns::Column column, const QString& text) {
    if (Columns::kStorage[column] == ColumnStorage::Plain)
      m_table.setText(row, column, text);
    else
      setField(row, column, QByteArrayView(text.toUtf8()));
  }
  void setRating(qsizetype row, double rating) { m_ratings.set(size_t(row), rating); }
  double rating(qsizetype row) const { return m_ratings.at(size_t(row)); }

  qsizetype memoryBytes() const {
    return m_table.memoryBytes() + qsizetype(m_favorites.memoryBytes() + m_ratings.memoryBytes());
  }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Record;
    using difference_type = qsizetype;
    using pointer = void;
    using reference = Record;
    const_iterator(const CatalogueList* list, qsizetype row) : m_list(list), m_row(row) {}
    Record operator*() const { return m_list->at(m_row); }
    const_iterator& operator++() {
      ++m_row;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return m_row == other.m_row; }
    bool operator!=(const const_iterator& other) const { return m_row != other.m_row; }

   private:
    const CatalogueList* m_list;
    qsizetype m_row;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  void copyRow(const CatalogueList& from, qsizetype row);

  TextTable m_table;
  // Up to the last favourite and the last rated row: lists without them keep nothing.
  TailArray<quint8> m_favorites;  // 1 for a favourite
  TailArray<double> m_ratings;
};

template <> LiveChannel CatalogueList<LiveChannel>::at(qsizetype row) const;
template <> void CatalogueList<LiveChannel>::append(const LiveChannel& record);
template <> VodMovie CatalogueList<VodMovie>::at(qsizetype row) const;
template <> void CatalogueList<VodMovie>::append(const VodMovie& record);
template <> SeriesItem CatalogueList<SeriesItem>::at(qsizetype row) const;
template <> void CatalogueList<SeriesItem>::append(const SeriesItem& record);

using LiveChannelList = CatalogueList<LiveChannel>;
using VodMovieList = CatalogueList<VodMovie>;
using SeriesItemList = CatalogueList<SeriesItem>;

extern template class CatalogueList<LiveChannel>;
extern template class CatalogueList<VodMovie>;
extern template class CatalogueList<SeriesItem>;

}  // namespace orbit
