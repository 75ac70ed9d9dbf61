#include "live_channel_filter.h"

#include <algorithm>

#include "services/parental_control_service.h"

namespace orbit {
namespace {

using Column = CatalogueColumns<LiveChannel>;

bool isAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (uchar(c) & 0x80) == 0; });
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Whether the ASCII `text`, lower-cased, contains `lowered`.
bool asciiContainsLowered(QByteArrayView text, QByteArrayView lowered) {
  if (lowered.isEmpty()) return true;
  if (lowered.size() > text.size()) return false;
  const auto end = std::search(text.begin(), text.end(), lowered.begin(), lowered.end(),
                               [](char a, char b) { return asciiLower(a) == b; });
  return end != text.end();
}

}  // namespace

LiveChannelFilter::Query::Query(const QString& typed)
    : lowered(typed.toLower()), loweredUtf8(lowered.toUtf8()), typedUtf8(typed.toUtf8()) {}

bool LiveChannelFilter::matches(const LiveChannelList& channels, qsizetype row, const Query& query) {
  const QByteArrayView name = channels.bytes(row, Column::Name);
  const bool nameMatches = isAscii(name) ? asciiContainsLowered(name, query.loweredUtf8)
                                         : QString::fromUtf8(name).toLower().contains(query.lowered);
  return nameMatches || channels.bytes(row, Column::Number).contains(query.typedUtf8);
}

void LiveChannelFilter::invalidate() {
  m_baseValid = false;
  m_query.clear();
  m_result.clear();
}

const std::vector<qsizetype>& LiveChannelFilter::rows(const LiveChannelList& channels,
                                                      const Collection& collection, const QString& query) {
  if (m_list != &channels || !m_baseValid || !(collection == m_collection)) {
    m_list = &channels;
    m_collection = collection;
    m_base.clear();
    const QByteArray categoryId = collection.categoryId.toUtf8();
    const bool byIds = collection.categoryId == QLatin1String("favorites") ||
                       collection.categoryId == QLatin1String("recent");
    for (qsizetype row = 0; row < channels.size(); ++row) {
      const bool inCollection = byIds ? !collection.ids.isEmpty() && collection.ids.contains(channels.id(row))
                                      : channels.bytes(row, Column::CategoryId) == QByteArrayView(categoryId);
      if (!inCollection) continue;
      if (collection.kidsMode &&
          ParentalControlService::isAdultContent(channels.text(row, Column::Name),
                                                 channels.text(row, Column::CategoryName)))
        continue;
      m_base.push_back(row);
    }
    m_baseValid = true;
    m_query.clear();
    m_result = m_base;
  }
  if (query == m_query) return m_result;

  // A longer search keeps only what the shorter one kept; anything else starts from the whole
  // collection.
  const bool narrows = !m_query.isEmpty() && query.startsWith(m_query);
  const std::vector<qsizetype>& from = narrows ? m_result : m_base;
  std::vector<qsizetype> result;
  if (query.isEmpty()) {
    result = m_base;
  } else {
    const Query parsed(query);
    result.reserve(from.size());
    for (const qsizetype row : from)
      if (matches(channels, row, parsed)) result.push_back(row);
  }
  m_result = std::move(result);
  m_query = query;
  return m_result;
}

}  // namespace orbit
