/*
 * Converts a provider account between its JSON form and the struct. Reading accepts camelCase,
 * snake_case and portal key spellings, normalises server addresses, fills a missing server and
 * credentials from the M3U address, and infers the playlist type. Writing emits both spellings of
 * several keys, so readers that know either one find them.
 */
#include "iptv_playlist.h"

#include "utils/url_helper.h"

namespace orbit {
namespace {

// True when any listed key holds boolean true; strings such as "true" and numbers do not count.
bool anyIsTrue(const Json& json, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const auto it = json.find(key);
    if (it != json.end() && it->is_boolean() && it->get<bool>()) return true;
  }
  return false;
}

// A missing or non-numeric count gives 1, the default; a parsed 0 or negative value is kept as
// sent.
int connectionsFrom(const Json& json) {
  const auto text = jsonFirstText(json, {"maxConnections", "max_connections"});
  bool ok = false;
  const int value = text ? text->trimmed().toInt(&ok) : 0;
  return ok ? value : 1;
}

}  // namespace

std::optional<IptvPlaylist> IptvPlaylist::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  IptvPlaylist p;
  p.serverUrl = UrlHelper::cleanServerUrl(jsonFirstText(json, {"serverUrl", "server_url", "server"})
                                              .value_or(QString()));
  p.backupUrl =
      UrlHelper::cleanServerUrl(jsonFirstText(json, {"backupUrl", "backup_url"}).value_or(QString()));
  p.m3uUrl = jsonFirstText(json, {"m3uUrl", "m3u_url", "url"}).value_or(QString()).trimmed();
  p.username = jsonAsText(json, "username").value_or(QString()).trimmed();
  p.password = jsonAsText(json, "password").value_or(QString()).trimmed();

  // An M3U address carrying credentials supplies the server, and supplies the username and
  // password only where the JSON gave none.
  if (p.serverUrl.isEmpty() && !p.m3uUrl.isEmpty()) {
    if (const auto credentials = UrlHelper::parseM3uCredentials(p.m3uUrl)) {
      p.serverUrl = credentials->server;
      if (p.username.isEmpty()) p.username = credentials->username;
      if (p.password.isEmpty()) p.password = credentials->password;
    }
  }

  p.isActive = anyIsTrue(json, {"isDefault", "is_default", "isActive", "is_active"});
  const bool declaredM3u =
      jsonAsText(json, "type").value_or(QString()).toLower() == QLatin1String("m3u");
  // The type is m3u when declared so, or when only an M3U address is known; otherwise it is
  // xtream.
  p.type = declaredM3u || (p.serverUrl.isEmpty() && !p.m3uUrl.isEmpty()) ? PlaylistType::m3u
                                                                         : PlaylistType::xtream;
  p.id = jsonAsText(json, "id").value_or(QString());
  p.name = jsonAsText(json, "name").value_or(QStringLiteral("Playlist"));
  p.expiryDate = jsonFirstText(json, {"expiryDate", "expiry_date"});
  p.maxConnections = connectionsFrom(json);
  return p;
}

Json IptvPlaylist::toJson() const {
  Json json = Json::object();
  json["id"] = stdstr(id);
  json["name"] = stdstr(name);
  json["type"] = stdstr(toName(type));
  json["serverUrl"] = stdstr(serverUrl);
  json["server_url"] = stdstr(serverUrl);
  json["backupUrl"] = stdstr(backupUrl);
  json["backup_url"] = stdstr(backupUrl);
  json["username"] = stdstr(username);
  json["password"] = stdstr(password);
  json["m3uUrl"] = stdstr(m3uUrl);
  // The url key carries the M3U address, or the server when there is none, for readers that only
  // know that key.
  json["url"] = stdstr(m3uUrl.isEmpty() ? serverUrl : m3uUrl);
  json["expiryDate"] = expiryDate ? Json(stdstr(*expiryDate)) : Json(nullptr);
  json["maxConnections"] = maxConnections;
  json["isDefault"] = isActive;
  json["isActive"] = isActive;
  return json;
}

}  // namespace orbit
