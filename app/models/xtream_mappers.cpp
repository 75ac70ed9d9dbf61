// Xtream Codes objects to catalogue records.
#include <cmath>

#include "models/catalogue_items.h"
#include "utils/url_helper.h"

namespace orbit {
namespace {

double ratingOf(const XtreamObject& json) {
  bool ok = false;
  const double value = json.text("rating").value_or(QString()).trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

}  // namespace

IptvCategory IptvCategory::fromJson(const Json& json) {
  return IptvCategory{jsonFirstText(json, {"category_id", "id"}).value_or(QString()),
                      jsonFirstText(json, {"category_name", "name"})
                          .value_or(QStringLiteral("Sem Categoria"))};
}

LiveChannel LiveChannel::fromXtream(const XtreamObject& json, const QString& serverUrl,
                                    const QString& username, const QString& password,
                                    const QString& categoryName, const CoverHosts& hosts) {
  LiveChannel c;
  c.id = json.text("stream_id").value_or(json.text("id").value_or(QString()));
  c.streamId = c.id;
  c.url = UrlHelper::buildStreamUrl(serverUrl, username, password, c.id, QStringLiteral("live"),
                                    QStringLiteral("m3u8"));
  c.logo = ChannelCoverFilter::filter(
      firstNonEmpty({json.text("stream_icon"), json.text("logo"), json.text("cover"),
                     json.text("icon"), json.text("tvg_logo"), json.text("tvg-logo"),
                     json.text("channel_logo")}),
      serverUrl, hosts);
  c.name = json.text("name").value_or(QStringLiteral("Canal sem nome"));
  c.categoryId = json.text("category_id").value_or(QStringLiteral("0"));
  c.categoryName = categoryName;
  if (const auto num = json.text("num")) c.number = u'#' + *num;
  return c;
}

VodMovie VodMovie::fromXtream(const XtreamObject& json, const QString& serverUrl,
                              const QString& username, const QString& password,
                              const CoverHosts& hosts) {
  VodMovie m;
  m.streamId = json.text("stream_id").value_or(QString());
  m.url = UrlHelper::buildStreamUrl(serverUrl, username, password, m.streamId,
                                    QStringLiteral("movie"),
                                    json.text("container_extension").value_or(QStringLiteral("mp4")));
  m.rating = ratingOf(json);
  m.poster = ChannelCoverFilter::filter(
      firstNonEmpty({json.text("stream_icon"), json.text("movie_image"), json.text("cover"),
                     json.text("poster"), json.text("logo")}),
      serverUrl, hosts);
  m.name = json.text("name").value_or(QStringLiteral("Filme"));
  m.year = json.text("year").value_or(QString());
  m.categoryId = json.text("category_id").value_or(QStringLiteral("0"));
  return m;
}

SeriesItem SeriesItem::fromXtream(const XtreamObject& json, const CoverHosts& hosts) {
  SeriesItem s;
  s.id = json.text("series_id").value_or(QString());
  s.seriesId = s.id;
  s.rating = ratingOf(json);
  s.cover = ChannelCoverFilter::filter(
      firstNonEmpty({json.text("cover"), json.text("stream_icon"), json.text("series_image"),
                     json.text("poster"), json.text("logo")}),
      QString(), hosts);
  if (const auto* backdrop = json.field("backdrop_path");
      backdrop && backdrop->kind == XtreamObject::Kind::Array && backdrop->firstElement)
    s.backdrop = *backdrop->firstElement;
  s.name = json.text("name").value_or(QStringLiteral("Série"));
  s.year = json.text("year").value_or(QString());
  s.plot = json.text("plot").value_or(QString());
  s.genre = json.text("genre").value_or(QString());
  s.categoryId = json.text("category_id").value_or(QStringLiteral("0"));
  return s;
}

}  // namespace orbit
