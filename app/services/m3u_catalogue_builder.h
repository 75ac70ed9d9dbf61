// The second half of the M3U line pass: entries to the catalogue. Each kind is numbered from 1,
// its categories kept in order of first appearance, and favourites marked.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <string_view>
#include <vector>

#include "models/catalogue_list.h"
#include "services/m3u_line_scanner.h"

namespace orbit {

struct M3uCatalogue {
  QList<IptvCategory> liveCategories;
  LiveChannelList liveChannels;
  QList<IptvCategory> vodCategories;
  VodMovieList vodMovies;
  QList<IptvCategory> seriesCategories;
  SeriesItemList seriesList;
};

class M3uCatalogueBuilder {
 public:
  // favorites: ids that get isFavorite.
  explicit M3uCatalogueBuilder(QSet<QString> favorites);

  // The batches in the order of their pieces.
  void add(const M3uBatch& batch);
  M3uCatalogue finish();

 private:
  struct Kind {
    QHash<QString, qsizetype> index;  // group title -> position in categories
    QList<IptvCategory>* categories;
    int position;  // 0, 1, 2: live, films, series
    int count = 0;
  };
  // What became of a group in each kind.
  struct GroupUse {
    quint8 registeredIn = 0;             // the kinds whose categories hold the group (bit per position)
    TextTable::SharedValue titleIn[3];  // the title in each kind's list, once registered there
  };

  // The group's category in that kind, created on first sight; gives the group's title as stored
  // in that kind's list.
  template <typename List>
  TextTable::SharedValue category(Kind& kind, List& list, const M3uGroup& group);
  // A new row of that kind with its fields common to every kind (id, name, category) and its
  // favourite mark.
  template <typename List>
  qsizetype addRow(Kind& kind, List& list, std::string_view idPrefix, const M3uGroup& group, QByteArrayView name);

  QSet<QString> m_favorites;
  M3uCatalogue m_out;
  Kind m_live{{}, &m_out.liveCategories, 0};
  Kind m_vod{{}, &m_out.vodCategories, 1};
  Kind m_series{{}, &m_out.seriesCategories, 2};
  std::vector<GroupUse> m_groups;  // by M3uGroup::number
};

}  // namespace orbit
