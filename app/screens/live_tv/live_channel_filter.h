// Which of the loaded live channels the live screen lists: one category, the favourites or the
// recently watched ones; without adult content in kids mode; narrowed by the search text.
//
// Built for lists of hundreds of thousands of channels: the rows of each category are indexed in
// one pass per list, the collection is computed once per choice and kept, a search that extends
// the previous one only narrows the previous result, and names are matched on their UTF-8 bytes
// without building a string per channel.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

#include "models/catalogue_list.h"

namespace orbit {

class LiveChannelFilter {
 public:
  struct Collection {
    QString categoryId;  // "favorites", "recent" or a provider category id
    QSet<QString> ids;   // the favourite or recent channel ids, for those two
    bool kidsMode = false;
    bool operator==(const Collection&) const = default;
  };

  // The rows of `channels` to list, in list order. The list must not change between calls
  // without invalidate().
  const std::vector<qsizetype>& rows(const LiveChannelList& channels, const Collection& collection,
                                     const QString& query);
  // All rows of one provider category, in list order.
  const std::vector<qsizetype>& categoryRows(const LiveChannelList& channels, const QString& categoryId);
  void invalidate();

  // A search text in the forms the rule compares.
  struct Query {
    explicit Query(const QString& typed);
    QString lowered;
    QByteArray loweredUtf8;
    QByteArray typedUtf8;
  };
  // The search rule for one row: the lower-cased name contains the lower-cased query, or the
  // number contains the query as typed.
  static bool matches(const LiveChannelList& channels, qsizetype row, const Query& query);

 private:
  void index(const LiveChannelList& channels);

  const LiveChannelList* m_list = nullptr;
  bool m_indexed = false;
  QHash<QString, std::vector<qsizetype>> m_byCategory;
  bool m_baseValid = false;
  Collection m_collection;
  std::vector<qsizetype> m_base;  // the collection without the search
  QString m_query;
  std::vector<qsizetype> m_result;
};

}  // namespace orbit
