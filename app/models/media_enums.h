// The enumerations of the catalogue; each value is written as its name.
#pragma once

#include <QString>

#include <optional>

namespace orbit {

enum class PlaylistType { m3u, xtream };
enum class MediaType { live, movie, series, episode };
// "auto" is a C++ keyword: the value is auto_ and is written "auto".
enum class AspectRatioMode { auto_, fit, fill, sixteenNine, fourThree };

QString toName(PlaylistType type);
QString toName(MediaType type);
QString toName(AspectRatioMode mode);

std::optional<MediaType> mediaTypeFromName(const QString& name);
std::optional<AspectRatioMode> aspectRatioModeFromName(const QString& name);

}  // namespace orbit
