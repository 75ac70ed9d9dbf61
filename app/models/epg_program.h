// One entry of a channel's programme guide, with the time rules the screens use.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "utils/clock.h"
#include "utils/json_text.h"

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

  // Titles and descriptions arrive as Base64 of UTF-8 (plain text is kept as sent).
  static EpgProgram fromXtream(const Json& json);

  // 0 to 1: how much of the programme has aired.
  double progress(qint64 now = clock::nowUnixSeconds()) const;
  bool isAirNow(qint64 now = clock::nowUnixSeconds()) const;
  bool isPast(qint64 now = clock::nowUnixSeconds()) const;
  int durationMinutes() const;  // 60 when unknown
  std::optional<QDateTime> startTimeDate() const;
  QString formattedTime() const;  // "20:30 - 21:00" from the provider's own clock texts

  bool operator==(const EpgProgram&) const = default;
};

}  // namespace orbit
