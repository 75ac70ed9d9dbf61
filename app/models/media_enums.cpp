/*
 * Maps the enumerations to their written names and back through tables indexed by enumerator
 * value, so the order of each table must match its enum's declaration.
 */
#include "media_enums.h"

#include <array>

namespace orbit {
namespace {

constexpr std::array kMediaTypeNames{"live", "movie", "series", "episode"};
constexpr std::array kAspectNames{"auto", "fit", "fill", "sixteenNine", "fourThree"};

// Linear, case-sensitive search; the index of the match is cast to the enum, and an unknown name
// gives none.
template <typename Enum, std::size_t N>
std::optional<Enum> fromName(const std::array<const char*, N>& names, const QString& name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (name == QLatin1String(names[i])) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

QString toName(PlaylistType type) {
  // Every value other than m3u is written xtream.
  return type == PlaylistType::m3u ? QStringLiteral("m3u") : QStringLiteral("xtream");
}

QString toName(MediaType type) {
  return QLatin1String(kMediaTypeNames[static_cast<std::size_t>(type)]);
}

QString toName(AspectRatioMode mode) {
  return QLatin1String(kAspectNames[static_cast<std::size_t>(mode)]);
}

std::optional<MediaType> mediaTypeFromName(const QString& name) {
  return fromName<MediaType>(kMediaTypeNames, name);
}

std::optional<AspectRatioMode> aspectRatioModeFromName(const QString& name) {
  return fromName<AspectRatioMode>(kAspectNames, name);
}

}  // namespace orbit
