// The M3U line pass: fed the list's bytes as they arrive, it sorts every entry into live
// channel, film or series by its address and group title, numbering each kind from 1 and
// keeping each kind's categories in order of first appearance. Pure: no I/O, no shared state,
// so it can run on any thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <string>

#include "models/catalogue_list.h"

namespace orbit {

struct M3uCatalogue {
  QList<IptvCategory> liveCategories;
  LiveChannelList liveChannels;
  QList<IptvCategory> vodCategories;
  VodMovieList vodMovies;
  QList<IptvCategory> seriesCategories;
  SeriesItemList seriesList;
};

class M3uParser {
 public:
  // favorites: ids that get isFavorite. declaredCharset: the server's charset, if any.
  M3uParser(QSet<QString> favorites, CoverHosts hosts, QByteArray declaredCharset = {});

  void feed(QByteArrayView bytes);
  M3uCatalogue finish();

  // The logo address of an "#EXTINF:" line, before the artwork filter.
  static QByteArrayView extinfLogo(QByteArrayView line);

 private:
  struct Kind {
    QHash<QString, qsizetype> index;  // group title -> position in categories
    QList<IptvCategory>* categories;
    int position;  // 0, 1, 2: live, films, series
    int count = 0;
    quint8 bit() const { return quint8(1 << position); }
  };
  struct Group {
    QByteArray raw;  // as the list wrote it
    QString title;
    QByteArray titleUtf8;
    bool series = false;  // the title marks series ("série", "serie", "novela")
    bool film = false;    // the title marks films ("filme", "movie", "vod")
    mutable quint8 registeredIn = 0;  // the kinds whose categories hold this group (their bits)
    mutable TextTable::SharedValue titleIn[3];  // the title in each kind's list, once registered there
  };

  // Lines are read as bytes (ASCII markers, case-insensitive matching without conversions);
  // only the fields that are kept become text, in the line's encoding.
  void processLine(QByteArrayView bytes);
  QString decode(QByteArrayView bytes, bool utf8) const;
  // The logo through the artwork filter, as UTF-8 into out.
  void filterLogo(QByteArrayView logo, bool utf8, QByteArray& out) const;
  void readExtinf(QByteArrayView line);
  void addEntry(QByteArrayView address);
  const Group& group(QByteArrayView title, bool utf8);
  // The current group's category in that kind, created on first sight; gives the group's title
  // as stored in that kind's list.
  template <typename List>
  TextTable::SharedValue category(Kind& kind, List& list);

  QSet<QString> m_favorites;
  CoverHosts m_hosts;
  QByteArray m_charset;
  QByteArray m_partial;  // the unfinished last line of the previous piece
  bool m_afterCarriageReturn = false;

  M3uCatalogue m_out;
  Kind m_live{{}, &m_out.liveCategories, 0};
  Kind m_vod{{}, &m_out.vodCategories, 1};
  Kind m_series{{}, &m_out.seriesCategories, 2};

  QHash<QByteArray, Group> m_groups;  // by the title's bytes
  const Group* m_group = nullptr;     // the current group; "Geral" until a line names one
  QByteArray m_groupKey;              // the title being looked up
  std::string m_pendingName;  // UTF-8
  bool m_hasPendingName = false;
  QByteArray m_pendingLogo;  // UTF-8, after the artwork filter
};

}  // namespace orbit
