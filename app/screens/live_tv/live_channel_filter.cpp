/*
 * Implements LiveChannelFilter's cached pipeline. index() groups row numbers by category id once
 * per channel list. rows() rebuilds the collection base only when the collection changes: a
 * category's rows, or the favourite or recent ids, minus adult rows in kids mode. It then filters
 * with matches(), starting from that base or, when the query extends the previous one, from the
 * previous result. index() recognises a list only by its address, so invalidate() must drop the
 * caches when the list's contents change. The returned references point into members.
 */
#include "live_channel_filter.h"

#include <algorithm>

#include "services/parental_control_service.h"

namespace orbit {
namespace {

using Column = CatalogueColumns<LiveChannel>;

bool isAscii(QByteArrayView bytes) {
  // A byte with its top bit set is part of a multi-byte UTF-8 sequence, so only all-ASCII names
  // take the byte-wise path.
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (uchar(c) & 0x80) == 0; });
}

// Folding only A to Z is enough, since this is used only on pure ASCII text.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Whether the ASCII `text`, lower-cased, contains `lowered`.
bool asciiContainsLowered(QByteArrayView text, QByteArrayView lowered) {
  if (lowered.isEmpty()) return true;
  if (lowered.size() > text.size()) return false;
  // Each text byte is lowered as it is compared against the already lowered needle, so no lowered
  // copy of the name is made. For example, "CNN Brasil" contains "bras".
  const auto end = std::search(text.begin(), text.end(), lowered.begin(), lowered.end(),
                               [](char a, char b) { return asciiLower(a) == b; });
  return end != text.end();
}

}  // namespace

LiveChannelFilter::Query::Query(const QString& typed)
    : lowered(typed.toLower()), loweredUtf8(lowered.toUtf8()), typedUtf8(typed.toUtf8()) {}

bool LiveChannelFilter::matches(const LiveChannelList& channels, qsizetype row, const Query& query) {
  const QByteArrayView name = channels.bytes(row, Column::Name);
  // Non-ASCII names fall back to building and lowering a QString, so accented letters fold the
  // same way as the query.
  const bool nameMatches = isAscii(name) ? asciiContainsLowered(name, query.loweredUtf8)
                                         : QString::fromUtf8(name).toLower().contains(query.lowered);
  // A plain byte substring test. For example, query "10" matches channel number "110".
  return nameMatches || channels.bytes(row, Column::Number).contains(query.typedUtf8);
}

void LiveChannelFilter::invalidate() {
  m_indexed = false;
  m_byCategory.clear();
  m_baseValid = false;
  m_query.clear();
  m_result.clear();
}

void LiveChannelFilter::index(const LiveChannelList& channels) {
  // Reindexes only for a different list address or after invalidate(); the same list object is
  // never scanned twice.
  if (m_indexed && m_list == &channels) return;
  m_byCategory.clear();
  m_list = &channels;
  // The base was built from the old index, so it must be rebuilt too.
  m_baseValid = false;
  // Channels of a category mostly stand together: a string is made per run, not per row.
  QByteArrayView runCategory;
  std::vector<qsizetype>* run = nullptr;
  for (qsizetype row = 0; row < channels.size(); ++row) {
    const QByteArrayView category = channels.bytes(row, Column::CategoryId);
    // A hash lookup and a QString are made only when a row's category differs from the previous
    // row's. A category split over several runs appends to the same vector, so list order is kept.
    if (!run || category != runCategory) {
      runCategory = category;
      run = &m_byCategory[QString::fromUtf8(category)];
    }
    run->push_back(row);
  }
  m_indexed = true;
}

const std::vector<qsizetype>& LiveChannelFilter::categoryRows(const LiveChannelList& channels,
                                                              const QString& categoryId) {
  // A static empty vector lets an unknown category return a reference that outlives the call.
  static const std::vector<qsizetype> kNone;
  index(channels);
  const auto it = m_byCategory.constFind(categoryId);
  return it == m_byCategory.cend() ? kNone : *it;
}

const std::vector<qsizetype>& LiveChannelFilter::rows(const LiveChannelList& channels,
                                                      const Collection& collection, const QString& query) {
  index(channels);
  // The base is rebuilt only after invalidation or when the category, the ids or kids mode differ
  // from the cached collection.
  if (!m_baseValid || !(collection == m_collection)) {
    m_collection = collection;
    m_base.clear();
    // Outside kids mode every row is kept. In kids mode, rows judged adult by name and category
    // name are dropped.
    const auto keep = [&](qsizetype row) {
      return !collection.kidsMode ||
             !ParentalControlService::isAdultContent(channels.text(row, Column::Name),
                                                     channels.text(row, Column::CategoryName));
    };
    if (collection.categoryId == QLatin1String("favorites") || collection.categoryId == QLatin1String("recent")) {
      // Compared as UTF-8, so no string is made per channel.
      QSet<QByteArray> ids;
      for (const QString& id : collection.ids) ids.insert(id.toUtf8());
      if (!ids.isEmpty()) {
        for (qsizetype row = 0; row < channels.size(); ++row) {
          const QByteArrayView id = channels.bytes(row, Column::Id);
          // fromRawData wraps the row's bytes without copying, so the lookup allocates nothing.
          // Rows come out in list order, not in the order of the ids.
          if (ids.contains(QByteArray::fromRawData(id.data(), id.size())) && keep(row)) m_base.push_back(row);
        }
      }
    } else {
      for (const qsizetype row : categoryRows(channels, collection.categoryId))
        if (keep(row)) m_base.push_back(row);
    }
    m_baseValid = true;
    // Clearing the cached query makes the search step below run against the fresh base.
    m_query.clear();
    m_result = m_base;
  }
  // The same query on an unchanged base returns the cached result.
  if (query == m_query) return m_result;

  // A longer search keeps only what the shorter one kept; anything else starts from the whole
  // collection.
  const bool narrows = !m_query.isEmpty() && query.startsWith(m_query);
  const std::vector<qsizetype>& from = narrows ? m_result : m_base;
  std::vector<qsizetype> result;
  // An empty query lists the whole base.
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
