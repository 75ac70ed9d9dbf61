// Whole Xtream Codes answers to records: stream lists (parsed without a document tree, they can
// hold 100,000 rows), series information and the short guide.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "models/catalogue_list.h"
#include "models/epg_program.h"

namespace orbit {

struct XtreamAccount {
  QString server;  // cleaned base address
  QString username;
  QString password;
};

// What the stream mappers need besides the row itself, prepared once per answer.
struct XtreamStreamContext {
  QByteArray server;  // clean base address, UTF-8
  QByteArray username;
  QByteArray password;
  QString serverText;      // the same base, for making relative artwork absolute
  QByteArray categoryName;  // live channels
  const CoverHosts* hosts = nullptr;
  const QSet<QString>* favorites = nullptr;  // ids to mark; none when null
  mutable QByteArray scratch;              // reused while building fields

  static XtreamStreamContext forAccount(const XtreamAccount& account, const QString& categoryName,
                                        const CoverHosts& hosts, const QSet<QString>* favorites);
};

// One Xtream object as a new row of the list.
void appendLiveChannel(LiveChannelList& list, const XtreamObject& json, const XtreamStreamContext& context);
void appendVodMovie(VodMovieList& list, const XtreamObject& json, const XtreamStreamContext& context);
void appendSeriesItem(SeriesItemList& list, const XtreamObject& json, const XtreamStreamContext& context);

// Each gives no list (and the reason in *error) when the body is not valid JSON or not an array.
// Items whose id is in `favorites` are marked.
std::optional<LiveChannelList> liveStreamsFromAnswer(QByteArrayView body, const XtreamAccount& account,
                                                        const QString& categoryName,
                                                        const QSet<QString>& favorites,
                                                        const CoverHosts& hosts, QString* error);
std::optional<VodMovieList> vodStreamsFromAnswer(QByteArrayView body, const XtreamAccount& account,
                                                    const QSet<QString>& favorites,
                                                    const CoverHosts& hosts, QString* error);
std::optional<SeriesItemList> seriesFromAnswer(QByteArrayView body, const QSet<QString>& favorites,
                                                  const CoverHosts& hosts, QString* error);

// "episodes" as an object keyed by season; anything else gives no episodes.
QList<SeriesEpisode> episodesFromSeriesInfo(const Json& answer, const XtreamAccount& account);

// "epg_listings" as an array; anything else gives no entries.
QList<EpgProgram> programsFromShortEpg(const Json& answer);

// The category list answer; no list when it is not an array.
std::optional<QList<IptvCategory>> categoriesFromAnswer(const Json& answer);

}  // namespace orbit
