/*
 * Reads and writes a viewer profile as JSON; absent keys keep the struct's defaults.
 */
#include "user_profile.h"

namespace orbit {

std::optional<UserProfile> UserProfile::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  UserProfile profile;
  if (auto id = jsonAsText(json, "id")) profile.id = *id;
  if (auto name = jsonAsText(json, "name")) profile.name = *name;
  if (auto avatar = jsonAsText(json, "avatar")) profile.avatar = *avatar;
  const auto kids = json.find("isKids");
  // A null isKids keeps false; a string or number rejects the whole profile.
  if (kids != json.end() && !kids->is_null()) {
    if (!kids->is_boolean()) return std::nullopt;
    profile.isKids = kids->get<bool>();
  }
  // The pin stays absent when the key gives no text, and is then written back as JSON null.
  profile.pin = jsonAsText(json, "pin");
  return profile;
}

Json UserProfile::toJson() const {
  Json json = Json::object();
  json["id"] = stdstr(id);
  json["name"] = stdstr(name);
  json["avatar"] = stdstr(avatar);
  json["isKids"] = isKids;
  json["pin"] = pin ? Json(stdstr(*pin)) : Json(nullptr);
  return json;
}

}  // namespace orbit
