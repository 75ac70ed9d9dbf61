#include "xtream_object.h"

#include <simdjson.h>

namespace orbit {
namespace {

std::optional<std::string_view> wantedKey(std::string_view key, XtreamObject::Keys wanted) {
  for (const std::string_view w : wanted)
    if (w.size() == key.size() && w == key) return w;
  return std::nullopt;
}

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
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

// Throws simdjson errors on malformed input.
XtreamObject fromSimdjson(simdjson::ondemand::object& object, XtreamObject::Keys wanted) {
  using T = simdjson::ondemand::json_type;
  using Kind = XtreamObject::Kind;
  XtreamObject out;
  for (auto entry : object) {
    const auto key = wantedKey(std::string_view(entry.unescaped_key()), wanted);
    if (!key) continue;  // unread values are skipped by the iterator
    simdjson::ondemand::value value = entry.value();
    XtreamObject::Field f;
    f.key = *key;
    switch (value.type()) {
      case T::null:
        f.kind = Kind::Null;
        break;
      case T::string:
        f.kind = Kind::String;
        f.view = std::string_view(value.get_string());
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
  return out;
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

bool XtreamObject::forEachInArray(QByteArray& body, Keys wanted,
                                  const std::function<void(const XtreamObject&)>& visit,
                                  QString* error) {
  const qsizetype length = body.size();
  body.reserve(length + qsizetype(simdjson::SIMDJSON_PADDING));
  thread_local simdjson::ondemand::parser parser;
  try {
    simdjson::ondemand::document document =
        parser.iterate(body.constData(), size_t(length), size_t(body.capacity()));
    simdjson::ondemand::array array = document.get_array();
    for (auto element : array) {
      simdjson::ondemand::value value = element.value();
      if (value.type() != simdjson::ondemand::json_type::object) continue;
      simdjson::ondemand::object object = value.get_object();
      visit(fromSimdjson(object, wanted));
    }
    return true;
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
