/*
 * Reads and writes one entry of the watch history as JSON. Reading fails only for a non-object, or
 * for a position or duration that is not a whole number fitting in an int. A missing or unknown
 * type falls back to movie, and a missing or unreadable time falls back to the caller's now.
 */
#include "watch_history_item.h"

#include <limits>

namespace orbit {
namespace {

// Missing or null reads as 0; any other value must be an integer that fits.
bool readInteger(const Json& json, const char* key, int* out) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) {
    *out = 0;
    return true;
  }
  if (!it->is_number_integer()) return false;
  const auto value = it->get<std::int64_t>();
  // A value such as 3000000000 exceeds int and rejects the item rather than wrapping.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return false;
  *out = int(value);
  return true;
}

QDateTime readLocalDateTime(const Json& json, const QDateTime& now) {
  const auto text = jsonAsText(json, "updatedAt");
  if (!text) return now;
  // Tries ISO with milliseconds first, then plain ISO; the result is converted to local time,
  // matching how toJson writes it.
  QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
  if (!parsed.isValid()) parsed = QDateTime::fromString(*text, Qt::ISODate);
  return parsed.isValid() ? parsed.toLocalTime() : now;
}

}  // namespace

std::optional<WatchHistoryItem> WatchHistoryItem::fromJson(const Json& json, const QDateTime& now) {
  if (!json.is_object()) return std::nullopt;
  WatchHistoryItem item;
  item.id = jsonAsText(json, "id").value_or(QString());
  item.title = jsonAsText(json, "title").value_or(QString());
  item.streamUrl = jsonAsText(json, "streamUrl").value_or(QString());
  item.poster = jsonAsText(json, "poster").value_or(QString());
  if (!readInteger(json, "positionSeconds", &item.positionSeconds) ||
      !readInteger(json, "durationSeconds", &item.durationSeconds))
    return std::nullopt;
  item.type = mediaTypeFromName(jsonAsText(json, "type").value_or(QString())).value_or(MediaType::movie);
  item.updatedAt = readLocalDateTime(json, now);
  return item;
}

Json WatchHistoryItem::toJson() const {
  Json json = Json::object();
  json["id"] = stdstr(id);
  json["title"] = stdstr(title);
  json["streamUrl"] = stdstr(streamUrl);
  json["poster"] = stdstr(poster);
  json["positionSeconds"] = positionSeconds;
  json["durationSeconds"] = durationSeconds;
  json["type"] = stdstr(toName(type));
  // Written in local time with milliseconds, the first format the reader tries.
  json["updatedAt"] = stdstr(updatedAt.toLocalTime().toString(Qt::ISODateWithMs));
  return json;
}

}  // namespace orbit
