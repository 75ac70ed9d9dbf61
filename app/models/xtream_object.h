// A provider's JSON object reduced to what the mappers read: the wanted fields, each with its
// kind and its text form as UTF-8 ("as text": a string itself, numbers and booleans as written,
// other values as their JSON). Built from simdjson (big list answers, no copies: the texts point
// into the parser's buffers while the object is visited) or from nlohmann (everything else, the
// texts are owned), so one mapper serves both.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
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
    std::string_view view;  // the text form when it lives elsewhere
    std::string owned;      // the text form when the object keeps it
    bool usesOwned = false;
    std::optional<std::string> firstElement;  // arrays: the text form of their first element

    std::string_view utf8() const { return usesOwned ? std::string_view(owned) : view; }
  };
  using Keys = std::span<const std::string_view>;

  // Only keys listed in `wanted` are kept; the views in `wanted` must outlive the object.
  static XtreamObject fromJson(const Json& object, Keys wanted);

  // Walks a JSON array answer without building a document, handing each object element to
  // `visit` (other elements are skipped); the object is valid during the call only. False, with
  // the reason, when the body is not valid JSON or not an array. A big answer is read a window of
  // whole elements (about windowBytes) at a time, so the parser's own memory stays small and warm
  // however big the answer is.
  static constexpr qsizetype kArrayWindowBytes = qsizetype(1) << 20;
  static bool forEachInArray(QByteArrayView body, Keys wanted,
                             const std::function<void(const XtreamObject&)>& visit, QString* error,
                             qsizetype windowBytes = kArrayWindowBytes);

  void clear() { m_fields.clear(); }
  void append(Field field);
  const Field* field(std::string_view key) const;
  // Absent or null: nothing.
  std::optional<std::string_view> utf8(std::string_view key) const;
  std::optional<QString> text(std::string_view key) const;

 private:
  std::vector<Field> m_fields;
};

// The first candidate whose text, trimmed, is neither empty nor "null" nor "undefined";
// empty if none.
std::string_view firstNonEmpty(std::initializer_list<std::optional<std::string_view>> values);

}  // namespace orbit
