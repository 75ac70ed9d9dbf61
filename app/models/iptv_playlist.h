// One provider account, in the JSON form stored locally and exchanged with the cloud.
#pragma once

#include <QString>

#include <optional>

#include "media_enums.h"
#include "utils/json_text.h"

namespace orbit {

struct IptvPlaylist {
  QString id;
  QString name;
  PlaylistType type = PlaylistType::xtream;
  QString serverUrl;  // canonical base address; empty for an M3U list without credentials
  QString backupUrl;
  QString username;
  QString password;
  QString m3uUrl;
  std::optional<QString> expiryDate;  // DD/MM/YYYY
  int maxConnections = 1;
  bool isActive = false;

  // Reads both key spellings and the web portal's variants; absent keys take their defaults.
  // Absent only when the value is not a JSON object.
  static std::optional<IptvPlaylist> fromJson(const Json& json);
  Json toJson() const;

  bool operator==(const IptvPlaylist&) const = default;
};

}  // namespace orbit
