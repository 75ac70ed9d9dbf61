// Xtream Codes objects to catalogue records. The mapping writes straight into a compact list
// (UTF-8 in, UTF-8 out: a 100,000-row answer builds no text per field); a single record is the
// one row of such a list.
#include <cmath>

#include "models/xtream_answers.h"
#include "utils/url_helper.h"

namespace orbit {
namespace {

// Wraps a std::string_view as a Qt view over the same bytes. The second overload uses fallback
// when the field is absent or null.
QByteArrayView view(std::string_view s) { return QByteArrayView(s.data(), qsizetype(s.size())); }
QByteArrayView view(const std::optional<std::string_view>& s, std::string_view fallback) {
  return view(s.value_or(fallback));
}

double ratingOf(const XtreamObject& json) {
  bool ok = false;
  const double value = view(json.utf8("rating"), "").trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

template <typename List>
void markFavorite(List& list, qsizetype row, QByteArrayView id, const QSet<QString>* favorites) {
  if (favorites && !favorites->isEmpty()) list.setFavorite(row, favorites->contains(QString::fromUtf8(id)));
}

// Cleans the server address once and keeps it twice: as UTF-8 for stream addresses and as QString
// for resolving relative covers. Favourites stay null here, so single-record callers mark nothing.
XtreamStreamContext contextFor(const QString& serverUrl, const QString& username,
                               const QString& password, const QString& categoryName,
                               const CoverHosts& hosts) {
  const QString server = UrlHelper::cleanServerUrl(serverUrl);
  return XtreamStreamContext{server.toUtf8(), username.toUtf8(), password.toUtf8(), server,
                             categoryName.toUtf8(), &hosts, nullptr};
}

}  // namespace

XtreamStreamContext XtreamStreamContext::forAccount(const XtreamAccount& account,
                                                    const QString& categoryName,
                                                    const CoverHosts& hosts,
                                                    const QSet<QString>* favorites) {
  XtreamStreamContext c = contextFor(account.server, account.username, account.password,
                                     categoryName, hosts);
  // Favourites are set after the common context is built; this is the only path that gives them
  // one.
  c.favorites = favorites;
  return c;
}

IptvCategory IptvCategory::fromJson(const Json& json) {
  // category_id is tried before id, and category_name before name. A missing id becomes empty and
  // a missing name becomes "Sem Categoria".
  return IptvCategory{jsonFirstText(json, {"category_id", "id"}).value_or(QString()),
                      jsonFirstText(json, {"category_name", "name"})
                          .value_or(QStringLiteral("Sem Categoria"))};
}

void appendLiveChannel(LiveChannelList& list, const XtreamObject& json, const XtreamStreamContext& c) {
  using C = LiveChannelList::Columns;
  // One scratch buffer, shared through the context, is emptied before each field built in it. Each
  // such field is stored with setField before the next resize(0).
  QByteArray& scratch = c.scratch;
  const qsizetype row = list.addRow();
  // stream_id wins over id; with neither, the id is empty.
  const QByteArrayView id = view(json.utf8("stream_id") ? json.utf8("stream_id") : json.utf8("id"), "");
  list.setField(row, C::Id, id);
  scratch.resize(0);
  // Live addresses always take the m3u8 extension, whereas films take theirs from the row.
  UrlHelper::appendStreamUrl(scratch, c.server, c.username, c.password, id, "live", "m3u8");
  list.setField(row, C::Url, scratch);
  scratch.resize(0);
  // The first non-empty logo among seven keys is filtered against the cover hosts, with the server
  // as base for relative paths. The result lands in scratch.
  ChannelCoverFilter::filterUtf8(
      view(firstNonEmpty({json.utf8("stream_icon"), json.utf8("logo"), json.utf8("cover"), json.utf8("icon"),
                          json.utf8("tvg_logo"), json.utf8("tvg-logo"), json.utf8("channel_logo")})),
      c.serverText, *c.hosts, scratch);
  list.setField(row, C::Logo, scratch);
  list.setField(row, C::Name, view(json.utf8("name"), "Canal sem nome"));
  list.setField(row, C::CategoryId, view(json.utf8("category_id"), "0"));
  list.setField(row, C::CategoryName, c.categoryName);
  // Shown as "#" plus the text, so num 12 gives "#12". An absent or null num leaves the column
  // unset.
  if (const auto num = json.utf8("num")) {
    scratch.resize(0);
    scratch.append('#').append(view(*num));
    list.setField(row, C::Number, scratch);
  }
  markFavorite(list, row, id, c.favorites);
}

void appendVodMovie(VodMovieList& list, const XtreamObject& json, const XtreamStreamContext& c) {
  using C = VodMovieList::Columns;
  QByteArray& scratch = c.scratch;
  const qsizetype row = list.addRow();
  // Films read only stream_id; there is no fallback to id as for channels.
  const QByteArrayView id = view(json.utf8("stream_id"), "");
  list.setField(row, C::Id, id);
  scratch.resize(0);
  UrlHelper::appendStreamUrl(scratch, c.server, c.username, c.password, id, "movie",
                             view(json.utf8("container_extension"), "mp4"));
  list.setField(row, C::Url, scratch);
  list.setRating(row, ratingOf(json));
  scratch.resize(0);
  ChannelCoverFilter::filterUtf8(
      view(firstNonEmpty({json.utf8("stream_icon"), json.utf8("movie_image"), json.utf8("cover"),
                          json.utf8("poster"), json.utf8("logo")})),
      c.serverText, *c.hosts, scratch);
  list.setField(row, C::Poster, scratch);
  list.setField(row, C::Name, view(json.utf8("name"), "Filme"));
  list.setField(row, C::Year, view(json.utf8("year"), ""));
  list.setField(row, C::CategoryId, view(json.utf8("category_id"), "0"));
  markFavorite(list, row, id, c.favorites);
}

void appendSeriesItem(SeriesItemList& list, const XtreamObject& json, const XtreamStreamContext& c) {
  using C = SeriesItemList::Columns;
  QByteArray& scratch = c.scratch;
  const qsizetype row = list.addRow();
  const QByteArrayView id = view(json.utf8("series_id"), "");
  list.setField(row, C::Id, id);
  list.setRating(row, ratingOf(json));
  scratch.resize(0);
  ChannelCoverFilter::filterUtf8(
      view(firstNonEmpty({json.utf8("cover"), json.utf8("stream_icon"), json.utf8("series_image"),
                          json.utf8("poster"), json.utf8("logo")})),
      QString(), *c.hosts, scratch);  // no base: relative covers are dropped
  list.setField(row, C::Cover, scratch);
  // Only the first element of a backdrop_path array is kept, as its text form, so a string element
  // gives its contents. A string value or an empty array leaves Backdrop unset.
  if (const auto* backdrop = json.field("backdrop_path");
      backdrop && backdrop->kind == XtreamObject::Kind::Array && backdrop->firstElement)
    list.setField(row, C::Backdrop, view(*backdrop->firstElement));
  list.setField(row, C::Name, view(json.utf8("name"), "Série"));
  list.setField(row, C::Year, view(json.utf8("year"), ""));
  list.setField(row, C::Plot, view(json.utf8("plot"), ""));
  list.setField(row, C::Genre, view(json.utf8("genre"), ""));
  list.setField(row, C::CategoryId, view(json.utf8("category_id"), "0"));
  markFavorite(list, row, id, c.favorites);
}

LiveChannel LiveChannel::fromXtream(const XtreamObject& json, const QString& serverUrl,
                                    const QString& username, const QString& password,
                                    const QString& categoryName, const CoverHosts& hosts) {
  // A one-row list serves as the builder, so single records and big lists go through the same
  // mapper; first() takes that row. With no favourite set, the record is never marked.
  LiveChannelList one;
  appendLiveChannel(one, json, contextFor(serverUrl, username, password, categoryName, hosts));
  return one.first();
}

VodMovie VodMovie::fromXtream(const XtreamObject& json, const QString& serverUrl,
                              const QString& username, const QString& password,
                              const CoverHosts& hosts) {
  VodMovieList one;
  appendVodMovie(one, json, contextFor(serverUrl, username, password, QString(), hosts));
  return one.first();
}

SeriesItem SeriesItem::fromXtream(const XtreamObject& json, const CoverHosts& hosts) {
  SeriesItemList one;
  // Series rows read no account, so server, user and password are all empty.
  appendSeriesItem(one, json, contextFor(QString(), QString(), QString(), QString(), hosts));
  return one.first();
}

}  // namespace orbit
