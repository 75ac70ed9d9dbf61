// The provider's catalogue: channels, films, series, episodes and their categories. Plain
// values owned by the content service; repeated texts (category names, ids) share storage.
#pragma once

#include <QString>

#include <optional>

#include "models/xtream_object.h"
#include "utils/channel_cover_filter.h"

namespace orbit {

struct IptvCategory {
  QString id;
  QString name;

  static IptvCategory fromJson(const Json& json);
  bool operator==(const IptvCategory&) const = default;
};

struct LiveChannel {
  QString id;        // Xtream stream id, or "ch_<n>" for M3U entries
  QString streamId;  // same value as id
  QString name;
  QString logo;
  QString url;
  QString categoryId;
  QString categoryName;
  std::optional<QString> number;  // "#<n>"
  bool isFavorite = false;

  // Built through the compact list (see xtream_answers.h), so both paths map alike.
  static constexpr std::string_view kXtreamKeys[] = {
      "stream_id", "id", "stream_icon", "logo", "cover", "icon", "tvg_logo", "tvg-logo",
      "channel_logo", "name", "category_id", "num"};
  static LiveChannel fromXtream(const XtreamObject& json, const QString& serverUrl,
                                const QString& username, const QString& password,
                                const QString& categoryName,
                                const CoverHosts& hosts = CoverHosts::fromSettings());
  bool operator==(const LiveChannel&) const = default;
};

struct VodMovie {
  QString streamId;  // Xtream stream id, or "m_<n>" for M3U entries
  QString name;
  QString poster;
  double rating = 0;
  QString year;
  QString genre;
  QString url;
  QString categoryId;
  QString categoryName;
  bool isFavorite = false;

  static constexpr std::string_view kXtreamKeys[] = {
      "stream_id", "container_extension", "rating", "stream_icon", "movie_image", "cover",
      "poster", "logo", "name", "year", "category_id"};
  static VodMovie fromXtream(const XtreamObject& json, const QString& serverUrl,
                             const QString& username, const QString& password,
                             const CoverHosts& hosts = CoverHosts::fromSettings());
  bool operator==(const VodMovie&) const = default;
};

struct SeriesItem {
  QString id;        // Xtream series id, or "s_<n>" for M3U entries
  QString seriesId;  // same value as id
  QString name;
  QString cover;
  QString backdrop;
  double rating = 0;
  QString year;
  QString plot;
  QString genre;
  QString categoryId;
  QString categoryName;
  bool isFavorite = false;

  static constexpr std::string_view kXtreamKeys[] = {
      "series_id", "rating", "cover", "stream_icon", "series_image", "poster", "logo",
      "backdrop_path", "name", "year", "plot", "genre", "category_id"};
  static SeriesItem fromXtream(const XtreamObject& json,
                               const CoverHosts& hosts = CoverHosts::fromSettings());
  bool operator==(const SeriesItem&) const = default;
};

struct SeriesEpisode {
  int season = 0;
  QString title;
  int durationMinutes = 0;
  QString plot;
  QString image;
  QString url;
  bool operator==(const SeriesEpisode&) const = default;
};

}  // namespace orbit
