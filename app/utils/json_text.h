// Reading loosely typed JSON from providers, the web portal and the local store.
#pragma once

#include <QMetaType>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orbit {

// Documents we write keep their key order.
using Json = nlohmann::ordered_json;

inline QString qstr(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
inline std::string stdstr(const QString& text) { return text.toStdString(); }

// A value "as text": absent or null stays absent; a text is itself; anything else is its
// ordinary JSON form (numbers as decimal text, booleans as true/false).
std::optional<QString> jsonAsText(const Json& value);
std::optional<QString> jsonAsText(const Json& object, std::string_view key);

// The first key of the list that is present (not absent, not null), as text.
std::optional<QString> jsonFirstText(const Json& object, std::initializer_list<std::string_view> keys);

// Parses without throwing; a discarded value on any syntax error.
Json parseJsonOrDiscarded(const QString& text);

// Compact text of a document; invalid UTF-8 never stops the write.
QString dumpJson(const Json& value);

}  // namespace orbit

Q_DECLARE_METATYPE(orbit::Json)
