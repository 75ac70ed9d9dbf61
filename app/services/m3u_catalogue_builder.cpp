/*
 * Turns each batch's entries into rows of the catalogue's live, film and series lists, in the
 * order given. add sends every entry through addRow, which numbers it within its kind, writes the
 * fields common to all kinds and marks favourites. addRow in turn calls category, which files the
 * entry's group once per kind; m_groups, indexed by group number, records which kinds already hold
 * each group. finish hands the catalogue over and belongs after the last add.
 */
#include "m3u_catalogue_builder.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace orbit {
namespace {

// prefix followed by the decimal number.
QByteArrayView numbered(char (&buffer)[24], std::string_view prefix, int number) {
  // The prefix and the digits are written with no terminator: "ch_" and 42 give the five bytes
  // "ch_42", and the view covers exactly those; 24 bytes hold any prefix used here plus an int's
  // sign and digits.
  std::memcpy(buffer, prefix.data(), prefix.size());
  const auto end = std::to_chars(buffer + prefix.size(), buffer + sizeof buffer, number).ptr;
  return QByteArrayView(buffer, end - buffer);
}

}  // namespace

M3uCatalogueBuilder::M3uCatalogueBuilder(QSet<QString> favorites) : m_favorites(std::move(favorites)) {}

// The catalogue is moved out, so this is called once, after the last add.
M3uCatalogue M3uCatalogueBuilder::finish() { return std::move(m_out); }

template <typename List>
TextTable::SharedValue M3uCatalogueBuilder::category(Kind& kind, List& list, const M3uGroup& group) {
  if (size_t(group.number) >= m_groups.size()) m_groups.resize(size_t(group.number) + 1);
  GroupUse& use = m_groups[size_t(group.number)];
  // One bit per kind position: a group met in live and then in films ends with registeredIn 0b011.
  const quint8 bit = quint8(1 << kind.position);
  if (!(use.registeredIn & bit)) {
    use.registeredIn |= bit;
    use.titleIn[kind.position] = list.sharedValue(group.titleUtf8);
    // Categories are keyed by decoded title, so two groups whose raw bytes differ but decode alike
    // share one category in a kind, each still keeping its own stored title.
    if (!kind.index.contains(group.title)) {
      kind.index.insert(group.title, kind.categories->size());
      kind.categories->append(IptvCategory{group.title, group.title});
    }
  }
  return use.titleIn[kind.position];
}

template <typename List>
qsizetype M3uCatalogueBuilder::addRow(Kind& kind, List& list, std::string_view idPrefix, const M3uGroup& group,
                                      QByteArrayView name) {
  using C = typename List::Columns;
  const TextTable::SharedValue title = category(kind, list, group);
  char number[24];
  // The count is raised first, so ids of a kind run "m_1", "m_2" and so on, and the count then
  // equals this row's number.
  const QByteArrayView id = numbered(number, idPrefix, ++kind.count);
  const qsizetype row = list.addRow();
  list.setField(row, C::Id, id);
  list.setField(row, C::Name, name);
  list.setField(row, C::CategoryId, title);
  list.setField(row, C::CategoryName, title);
  // With no favourites the mark is not set at all; the id is ASCII, so the Latin-1 conversion
  // reproduces it exactly.
  if (!m_favorites.isEmpty()) list.setFavorite(row, m_favorites.contains(QString::fromLatin1(id)));
  return row;
}

void M3uCatalogueBuilder::add(const M3uBatch& batch) {
  for (const M3uBatch::Entry& entry : batch.entries()) {
    const QByteArrayView name = batch.text(entry.name);
    const QByteArrayView logo = batch.text(entry.logo);
    switch (entry.kind) {
      case M3uKind::Series: {
        using C = SeriesItemList::Columns;
        SeriesItemList& list = m_out.seriesList;
        const qsizetype row = addRow(m_series, list, "s_", *entry.group, name);
        // Series rows take the logo as both cover and backdrop and get no address.
        list.setField(row, C::Cover, logo);
        list.setField(row, C::Backdrop, logo);
        break;
      }
      case M3uKind::Film: {
        using C = VodMovieList::Columns;
        VodMovieList& list = m_out.vodMovies;
        const qsizetype row = addRow(m_vod, list, "m_", *entry.group, name);
        list.setField(row, C::Poster, logo);
        list.setField(row, C::Url, batch.text(entry.address));
        break;
      }
      case M3uKind::Live: {
        using C = LiveChannelList::Columns;
        LiveChannelList& list = m_out.liveChannels;
        const qsizetype row = addRow(m_live, list, "ch_", *entry.group, name);
        list.setField(row, C::Logo, logo);
        list.setField(row, C::Url, batch.text(entry.address));
        char number[24];
        // addRow has just raised m_live.count, so the channel "ch_7" gets the number "#7".
        list.setField(row, C::Number, numbered(number, "#", m_live.count));
        break;
      }
    }
  }
}

}  // namespace orbit
