#include "xtream_object.h"

#include <simdjson.h>

namespace orbit {
namespace {

std::optional<std::string_view> wantedKey(std::string_view key, XtreamObject::Keys wanted) {
  for (const std::string_view w : wanted)
    if (w == key) return w;
  return std::nullopt;
}

QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t'))
    s.remove_suffix(1);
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

// The text form of a scalar or composite simdjson value.
std::optional<QString> simdText(simdjson::ondemand::value value) {
  using T = simdjson::ondemand::json_type;
  switch (value.type()) {
    case T::null:
      return std::nullopt;
    case T::string:
      return fromUtf8(std::string_view(value.get_string()));
    case T::number:
    case T::boolean:
      return fromUtf8(trimmed(value.raw_json_token()));
    case T::array:
      return fromUtf8(trimmed(simdjson::ondemand::array(value.get_array()).raw_json()));
    case T::object:
      return fromUtf8(trimmed(simdjson::ondemand::object(value.get_object()).raw_json()));
  }
  return std::nullopt;
}

}  // namespace

XtreamObject XtreamObject::fromJson(const Json& object, Keys wanted) {
  XtreamObject out;
  if (!object.is_object()) return out;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const auto key = wantedKey(it.key(), wanted);
    if (!key) continue;
    Field f{*key, kindOf(*it), jsonAsText(*it).value_or(QString()), std::nullopt};
    if (it->is_array() && !it->empty()) f.firstElement = jsonAsText(it->front());
    out.m_fields.push_back(std::move(f));
  }
  return out;
}

namespace {

// Throws simdjson errors on malformed input.
XtreamObject fromSimdjson(simdjson::ondemand::object& object, XtreamObject::Keys wanted) {
  using T = simdjson::ondemand::json_type;
  using Kind = XtreamObject::Kind;
  using Field = XtreamObject::Field;
  XtreamObject out;
  for (auto entry : object) {
    const auto key = wantedKey(std::string_view(entry.unescaped_key()), wanted);
    if (!key) continue;  // unread values are skipped by the iterator
    simdjson::ondemand::value value = entry.value();
    Field f{*key, Kind::Null, QString(), std::nullopt};
    switch (value.type()) {
      case T::null: f.kind = Kind::Null; break;
      case T::string: f.kind = Kind::String; break;
      case T::number: f.kind = Kind::Number; break;
      case T::boolean: f.kind = Kind::Bool; break;
      case T::object: f.kind = Kind::Object; break;
      case T::array: {
        // Arrays are rare and small (backdrop lists): read their JSON once more for the first
        // element, so their text form matches the nlohmann path.
        f.kind = Kind::Array;
        simdjson::ondemand::array array = value.get_array();
        const std::string_view raw = trimmed(array.raw_json());
        f.text = fromUtf8(raw);
        const Json parsed = Json::parse(raw, nullptr, false);
        if (parsed.is_array() && !parsed.empty()) f.firstElement = jsonAsText(parsed.front());
        out.append(std::move(f));
        continue;
      }
    }
    f.text = simdText(value).value_or(QString());
    out.append(std::move(f));
  }
  return out;
}

}  // namespace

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

std::optional<QString> XtreamObject::text(std::string_view key) const {
  const Field* f = field(key);
  if (!f || f->kind == Kind::Null) return std::nullopt;
  return f->text;
}

QString firstNonEmpty(std::initializer_list<std::optional<QString>> values) {
  for (const auto& value : values) {
    if (!value) continue;
    const QString t = value->trimmed();
    if (!t.isEmpty() && t != QLatin1String("null") && t != QLatin1String("undefined")) return *value;
  }
  return QString();
}

}  // namespace orbit
