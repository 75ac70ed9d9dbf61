#include "m3u_catalogue_builder.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace orbit {
namespace {

// prefix followed by the decimal number.
QByteArrayView numbered(char (&buffer)[24], std::string_view prefix, int number) {
  std::memcpy(buffer, prefix.data(), prefix.size());
  const auto end = std::to_chars(buffer + prefix.size(), buffer + sizeof buffer, number).ptr;
  return QByteArrayView(buffer, end - buffer);
}

}  // namespace

M3uCatalogueBuilder::M3uCatalogueBuilder(QSet<QString> favorites) : m_favorites(std::move(favorites)) {}

M3uCatalogue M3uCatalogueBuilder::finish() { return std::move(m_out); }

template <typename List>
TextTable::SharedValue M3uCatalogueBuilder::category(Kind& kind, List& list, const M3uGroup& group) {
  if (size_t(group.number) >= m_groups.size()) m_groups.resize(size_t(group.number) + 1);
  GroupUse& use = m_groups[size_t(group.number)];
  const quint8 bit = quint8(1 << kind.position);
  if (!(use.registeredIn & bit)) {
    use.registeredIn |= bit;
    use.titleIn[kind.position] = list.sharedValue(group.titleUtf8);
    if (!kind.index.contains(group.title)) {
      kind.index.insert(group.title, kind.categories->size());
      kind.categories->append(IptvCategory{group.title, group.title});
    }
  }
  return use.titleIn[kind.position];
}

void M3uCatalogueBuilder::add(const M3uBatch& batch) {
  for (const M3uBatch::Entry& entry : batch.entries()) {
    const QByteArrayView name = batch.text(entry.name);
    const QByteArrayView logo = batch.text(entry.logo);
    char number[24];
    char channelNumber[24];
    switch (entry.kind) {
      case M3uKind::Series: {
        const auto title = category(m_series, m_out.seriesList, *entry.group);
        using C = SeriesItemList::Columns;
        const QByteArrayView id = numbered(number, "s_", ++m_series.count);
        const qsizetype row = m_out.seriesList.addRow();
        m_out.seriesList.setField(row, C::Id, id);
        m_out.seriesList.setField(row, C::Name, name);
        m_out.seriesList.setField(row, C::Cover, logo);
        m_out.seriesList.setField(row, C::Backdrop, logo);
        m_out.seriesList.setField(row, C::CategoryId, title);
        m_out.seriesList.setField(row, C::CategoryName, title);
        if (!m_favorites.isEmpty()) m_out.seriesList.setFavorite(row, m_favorites.contains(QString::fromLatin1(id)));
        break;
      }
      case M3uKind::Film: {
        const auto title = category(m_vod, m_out.vodMovies, *entry.group);
        using C = VodMovieList::Columns;
        const QByteArrayView id = numbered(number, "m_", ++m_vod.count);
        const qsizetype row = m_out.vodMovies.addRow();
        m_out.vodMovies.setField(row, C::Id, id);
        m_out.vodMovies.setField(row, C::Name, name);
        m_out.vodMovies.setField(row, C::Poster, logo);
        m_out.vodMovies.setField(row, C::Url, batch.text(entry.address));
        m_out.vodMovies.setField(row, C::CategoryId, title);
        m_out.vodMovies.setField(row, C::CategoryName, title);
        if (!m_favorites.isEmpty()) m_out.vodMovies.setFavorite(row, m_favorites.contains(QString::fromLatin1(id)));
        break;
      }
      case M3uKind::Live: {
        const auto title = category(m_live, m_out.liveChannels, *entry.group);
        using C = LiveChannelList::Columns;
        const QByteArrayView id = numbered(number, "ch_", ++m_live.count);
        const qsizetype row = m_out.liveChannels.addRow();
        m_out.liveChannels.setField(row, C::Id, id);
        m_out.liveChannels.setField(row, C::Name, name);
        m_out.liveChannels.setField(row, C::Logo, logo);
        m_out.liveChannels.setField(row, C::Url, batch.text(entry.address));
        m_out.liveChannels.setField(row, C::CategoryId, title);
        m_out.liveChannels.setField(row, C::CategoryName, title);
        m_out.liveChannels.setField(row, C::Number, numbered(channelNumber, "#", m_live.count));
        if (!m_favorites.isEmpty())
          m_out.liveChannels.setFavorite(row, m_favorites.contains(QString::fromLatin1(id)));
        break;
      }
    }
  }
}

}  // namespace orbit
