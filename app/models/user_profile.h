// A viewer profile; a kids profile limits the catalogue.
#pragma once

#include <QString>

#include <optional>

#include "utils/json_text.h"

namespace orbit {

struct UserProfile {
  QString id = QStringLiteral("default");
  QString name = QStringLiteral("Principal");
  QString avatar = QStringLiteral("avatar_1");
  bool isKids = false;
  std::optional<QString> pin;

  // Absent when the value is not an object or "isKids" is not a boolean.
  static std::optional<UserProfile> fromJson(const Json& json);
  Json toJson() const;

  bool operator==(const UserProfile&) const = default;
};

}  // namespace orbit
