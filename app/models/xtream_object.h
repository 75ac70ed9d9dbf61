// A provider's JSON object reduced to what the mappers read: the wanted fields, each with its
// kind and its text form ("as text": a string itself, numbers and booleans as written, other
// values as their JSON). Built from simdjson (big list answers) or nlohmann (everything else),
// so one mapper serves both.
#pragma once

#include <QString>

#include <QByteArray>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "utils/json_text.h"

namespace orbit {

class XtreamObject {
 public:
  enum class Kind { Null, String, Number, Bool, Array, Object };
  struct Field {
    std::string_view key;  // one of the wanted keys (static storage)
    Kind kind = Kind::Null;
    QString text;
    std::optional<QString> firstElement;  // arrays: the text form of their first element
  };
  using Keys = std::span<const std::string_view>;

  // Only keys listed in `wanted` are kept; the views in `wanted` must outlive the object.
  static XtreamObject fromJson(const Json& object, Keys wanted);

  // Walks a JSON array answer without building a document, handing each object element to
  // `visit` (other elements are skipped). False, with the reason, when the body is not valid
  // JSON or not an array. The body gets padding appended for the parser.
  static bool forEachInArray(QByteArray& body, Keys wanted,
                             const std::function<void(const XtreamObject&)>& visit, QString* error);

  void append(Field field);
  const Field* field(std::string_view key) const;
  // Absent or null: no text.
  std::optional<QString> text(std::string_view key) const;

 private:
  std::vector<Field> m_fields;
};

// The first candidate whose text, trimmed, is neither empty nor "null" nor "undefined";
// empty text if none.
QString firstNonEmpty(std::initializer_list<std::optional<QString>> values);

}  // namespace orbit
