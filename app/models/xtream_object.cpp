#include "xtream_object.h"

#include <simdjson.h>

#include <cstring>

namespace orbit {
namespace {

std::optional<std::string_view> wantedKey(std::string_view key, XtreamObject::Keys wanted) {
  for (const std::string_view w : wanted)
    if (w.size() == key.size() && w == key) return w;
  return std::nullopt;
}

// JSON's blanks.
bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

XtreamObject::Kind kindOf(const Json& v) {
  using K = XtreamObject::Kind;
  if (v.is_string()) return K::String;
  if (v.is_number()) return K::Number;
  if (v.is_boolean()) return K::Bool;
  if (v.is_array()) return K::Array;
  if (v.is_object()) return K::Object;
  return K::Null;
}

// The text form of a JSON value, owned.
std::optional<std::string> ownedText(const Json& v) {
  if (v.is_null()) return std::nullopt;
  if (v.is_string()) return v.get<std::string>();
  return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A string as it stands between its quotes when it has no escapes (nothing to decode: no copy);
// otherwise unescaped by the parser.
std::string_view stringOf(simdjson::ondemand::value& value) {
  const std::string_view token = trimmed(value.raw_json_token());
  const std::string_view inner = token.substr(1, token.size() - 2);
  return inner.find('\\') == std::string_view::npos ? inner : std::string_view(value.get_string());
}

// Likewise for a key; its closing quote is known to follow (the parser checked every string).
std::string_view keyOf(simdjson::ondemand::field& entry) {
  const char* const start = entry.key().raw();
  const char* end = start;
  while (*end != '"' && *end != '\\') ++end;
  return *end == '"' ? std::string_view(start, std::size_t(end - start)) : std::string_view(entry.unescaped_key());
}

// The wanted fields of the object, appended to out. Throws simdjson errors on malformed input.
void readSimdjson(simdjson::ondemand::object& object, XtreamObject::Keys wanted, XtreamObject& out) {
  using T = simdjson::ondemand::json_type;
  using Kind = XtreamObject::Kind;
  for (simdjson::ondemand::field field : object) {
    const auto key = wantedKey(keyOf(field), wanted);
    if (!key) continue;  // unread values are skipped by the iterator
    simdjson::ondemand::value value = field.value();
    XtreamObject::Field f;
    f.key = *key;
    switch (value.type()) {
      case T::null:
        f.kind = Kind::Null;
        break;
      case T::string:
        f.kind = Kind::String;
        f.view = stringOf(value);
        break;
      case T::number:
        f.kind = Kind::Number;
        f.view = trimmed(value.raw_json_token());
        break;
      case T::boolean:
        f.kind = Kind::Bool;
        f.view = trimmed(value.raw_json_token());
        break;
      case T::object:
        f.kind = Kind::Object;
        f.view = trimmed(simdjson::ondemand::object(value.get_object()).raw_json());
        break;
      case T::array: {
        // Arrays are rare and small (backdrop lists): read their JSON once more for the first
        // element, so their text form matches the nlohmann path.
        f.kind = Kind::Array;
        simdjson::ondemand::array array = value.get_array();
        f.view = trimmed(array.raw_json());
        const Json parsed = Json::parse(f.view, nullptr, false);
        if (parsed.is_array() && !parsed.empty()) f.firstElement = ownedText(parsed.front());
        break;
      }
    }
    out.append(std::move(f));
  }
}

// Just after the "[" that opens the body, or -1 when the body does not start with one.
qsizetype firstElement(QByteArrayView body) {
  qsizetype at = 0;
  while (at < body.size() && isBlank(body[at])) ++at;
  return at < body.size() && body[at] == '[' ? at + 1 : -1;
}

// A place at or after `from` where one object may end and the next begin: a "}" followed, across
// blanks, by "," and "{". It may as well lie inside a string or a nested array; reading the window
// up to it tells.
struct Boundary {
  qsizetype end = -1;   // just after the "}"
  qsizetype next = -1;  // at the "{"
};
Boundary nextObjectBoundary(QByteArrayView body, qsizetype from) {
  const char* const data = body.data();
  const qsizetype size = body.size();
  while (from < size) {
    const void* found = std::memchr(data + from, '}', std::size_t(size - from));
    if (!found) break;
    const qsizetype close = static_cast<const char*>(found) - data;
    qsizetype at = close + 1;
    while (at < size && isBlank(data[at])) ++at;
    if (at < size && data[at] == ',') {
      ++at;
      while (at < size && isBlank(data[at])) ++at;
      if (at < size && data[at] == '{') return {close + 1, at};
    }
    from = close + 1;
  }
  return {};
}

// The JSON array in `window` (with the parser's padding after it), each object element handed to
// visit through `object`. With mustBeWhole nothing is visited, and false returned, unless the
// array spans the whole window: a window cut inside a string or a nested value is refused before
// anything of it is used. Otherwise throws simdjson errors on malformed input.
bool visitWindow(simdjson::ondemand::parser& parser, const std::string& window, XtreamObject::Keys wanted,
                 const std::function<void(const XtreamObject&)>& visit, XtreamObject& object, bool mustBeWhole) {
  simdjson::ondemand::document document;
  if (const auto failure = parser.iterate(window.data(), window.size(), window.capacity()).get(document)) {
    if (mustBeWhole) return false;
    throw simdjson::simdjson_error(failure);
  }
  if (mustBeWhole) {
    simdjson::ondemand::array whole;
    std::string_view span;
    if (document.get_array().get(whole) || whole.raw_json().get(span) ||
        span.data() + span.size() != window.data() + window.size())
      return false;
    document.rewind();
  }
  simdjson::ondemand::array array = document.get_array();
  for (auto element : array) {
    simdjson::ondemand::value value = element.value();
    if (value.type() != simdjson::ondemand::json_type::object) continue;
    simdjson::ondemand::object fields = value.get_object();
    object.clear();
    readSimdjson(fields, wanted, object);
    visit(object);
  }
  return true;
}

}  // namespace

XtreamObject XtreamObject::fromJson(const Json& object, Keys wanted) {
  XtreamObject out;
  if (!object.is_object()) return out;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const auto key = wantedKey(it.key(), wanted);
    if (!key) continue;
    Field f;
    f.key = *key;
    f.kind = kindOf(*it);
    f.owned = ownedText(*it).value_or(std::string());
    f.usesOwned = true;
    if (it->is_array() && !it->empty()) f.firstElement = ownedText(it->front());
    out.append(std::move(f));
  }
  return out;
}

bool XtreamObject::forEachInArray(QByteArrayView body, Keys wanted,
                                  const std::function<void(const XtreamObject&)>& visit, QString* error,
                                  qsizetype windowBytes) {
  thread_local simdjson::ondemand::parser parser;
  std::string window;  // the JSON being read, with room for the parser's padding after it
  const auto load = [&](bool opening, QByteArrayView bytes, bool closing) {
    window.clear();
    window.reserve(std::size_t(bytes.size()) + 2 + simdjson::SIMDJSON_PADDING);
    if (opening) window += '[';
    window.append(bytes.begin(), bytes.end());
    if (closing) window += ']';
  };
  XtreamObject object;  // reused from element to element, so its fields keep their storage
  try {
    qsizetype start = firstElement(body);
    if (start < 0) {  // not an array: the parser tells why
      load(false, body, false);
      return visitWindow(parser, window, wanted, visit, object, false);
    }
    for (qsizetype reach = windowBytes;;) {
      const Boundary cut = body.size() - start > reach ? nextObjectBoundary(body, start + reach) : Boundary{};
      if (cut.end < 0) {  // the rest, with the array's closing bracket
        load(true, body.sliced(start), false);
        return visitWindow(parser, window, wanted, visit, object, false);
      }
      load(true, body.sliced(start, cut.end - start), true);
      if (visitWindow(parser, window, wanted, visit, object, true)) {
        start = cut.next;
        reach = windowBytes;
      } else {
        reach *= 2;  // not between two elements (or broken further on): a wider window
      }
    }
  } catch (const simdjson::simdjson_error& e) {
    if (error) *error = QString::fromLatin1(e.what());
    return false;
  }
}

void XtreamObject::append(Field field) { m_fields.push_back(std::move(field)); }

const XtreamObject::Field* XtreamObject::field(std::string_view key) const {
  for (const Field& f : m_fields)
    if (f.key == key) return &f;
  return nullptr;
}

std::optional<std::string_view> XtreamObject::utf8(std::string_view key) const {
  const Field* f = field(key);
  if (!f || f->kind == Kind::Null) return std::nullopt;
  return f->utf8();
}

std::optional<QString> XtreamObject::text(std::string_view key) const {
  const auto bytes = utf8(key);
  if (!bytes) return std::nullopt;
  return QString::fromUtf8(bytes->data(), qsizetype(bytes->size()));
}

std::string_view firstNonEmpty(std::initializer_list<std::optional<std::string_view>> values) {
  for (const auto& value : values) {
    if (!value) continue;
    const std::string_view t = trimmed(*value);
    if (!t.empty() && t != "null" && t != "undefined") return *value;
  }
  return {};
}

}  // namespace orbit
