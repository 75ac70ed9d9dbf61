// A watched film, episode or channel with its resume position, as kept in the local store.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "media_enums.h"
#include "utils/json_text.h"

namespace orbit {

struct WatchHistoryItem {
  QString id;  // the stream address: progress is found again by it
  QString title;
  QString streamUrl;
  QString poster;
  int positionSeconds = 0;
  int durationSeconds = 0;
  MediaType type = MediaType::movie;
  QDateTime updatedAt;  // local time

  // Absent when the value is not an object or a field has the wrong kind (a number that is not
  // an integer, for example). `now` stands in for a missing or unreadable "updatedAt".
  static std::optional<WatchHistoryItem> fromJson(const Json& json, const QDateTime& now);
  Json toJson() const;

  // Worth resuming: past the first 15 seconds of something longer than a minute, and not
  // within its last 30 seconds.
  bool isResumable() const {
    return positionSeconds > 15 && durationSeconds > 60 && positionSeconds < durationSeconds - 30;
  }

  bool operator==(const WatchHistoryItem&) const = default;
};

}  // namespace orbit
