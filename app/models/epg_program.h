// One entry of a channel's programme guide.
#pragma once

#include <QString>

#include <optional>

namespace orbit {

struct EpgProgram {
  QString title;  // never empty
  QString description;
  QString start;  // provider's local time as sent, e.g. "2024-05-01 20:00:00"
  QString end;
  std::optional<qint64> startTimestamp;  // Unix seconds
  std::optional<qint64> stopTimestamp;
  // Artwork and synopsis found by the TMDB lookup.
  std::optional<QString> posterUrl;
  std::optional<QString> backdropUrl;
  std::optional<double> rating;
  std::optional<QString> overview;
};

}  // namespace orbit
