/*
 * Turns loosely typed nlohmann JSON into optional QStrings. Null values, discarded values, missing
 * keys and non-objects give nullopt; strings pass through as they are; any other value is dumped
 * as compact text. Parsing reports a syntax error as a discarded value instead of throwing.
 */
#include "json_text.h"

namespace orbit {

std::optional<QString> jsonAsText(const Json& value) {
  if (value.is_null() || value.is_discarded()) return std::nullopt;
  if (value.is_string()) return qstr(value.get_ref<const std::string&>());
  // With no indentation, 1.5 becomes "1.5" and true becomes "true"; the replace handler puts
  // U+FFFD in place of invalid UTF-8 instead of throwing.
  return qstr(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<QString> jsonAsText(const Json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(std::string(key));
  if (it == object.end()) return std::nullopt;
  return jsonAsText(*it);
}

std::optional<QString> jsonFirstText(const Json& object,
                                     std::initializer_list<std::string_view> keys) {
  for (const auto key : keys) {
    if (auto text = jsonAsText(object, key)) return text;
  }
  return std::nullopt;
}

Json parseJsonOrDiscarded(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, /*allow_exceptions=*/false);
}

QString dumpJson(const Json& value) {
  return qstr(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace orbit
