#include "channel_cover_filter.h"

#include <QUrl>

#include <string_view>
#include <algorithm>

#include "services/app_settings.h"
#include "utils/byte_scan.h"

namespace orbit {
namespace {

QString hostOf(const QString& address) { return QUrl(address).host(); }

QString withoutTrailingSlash(const QString& text) {
  return text.endsWith(u'/') ? text.chopped(1) : text;
}

bool isAbsoluteOrApi(const QString& text) {
  return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://")) ||
         text.startsWith(QLatin1String("/api/"));
}

// Where needle is in text from `from` on, or npos; UTF-8 is searched sixteen bytes at a time.
std::size_t findIn(std::u16string_view text, std::u16string_view needle, std::size_t from) {
  return text.find(needle, from);
}
std::size_t findIn(std::string_view text, std::string_view needle, std::size_t from) {
  const char* const end = text.data() + text.size();
  const char* const at = findText(text.data() + std::min(from, text.size()), end, needle);
  return at == end && !needle.empty() ? std::string_view::npos : std::size_t(at - text.data());
}

// A blank, quote, apostrophe or backslash in the text.
bool hasUnsafeByte(std::u16string_view text) {
  for (const char16_t c : text)
    if (c <= u' ' || c == u'"' || c == u'\\' || c == u'\'') return true;
  return false;
}
bool hasUnsafeByte(std::string_view text) { return hasUnsafeAddressByte(text.data(), text.data() + text.size()); }

// "http(s)://" followed by nothing the filter would change but the TMDB size: no blanks, quotes,
// backslashes or proxy hosts. Works on UTF-16 and UTF-8 alike (the markers are ASCII).
template <typename Text>
bool isPlainAbsolute(Text text, Text proxyHost, Text apiProxy, Text http, Text https) {
  if (!text.starts_with(http) && !text.starts_with(https)) return false;
  return !hasUnsafeByte(text) && (proxyHost.empty() || findIn(text, proxyHost, 0) == Text::npos) &&
         findIn(text, apiProxy, 0) == Text::npos;
}

// Every "/t/p/<size>/" becomes "/t/p/w185/" (what the pattern /t/p/[^/]+/ replaces); the pieces
// of the result go to append in order.
template <typename Text, typename Append>
void withSmallTmdbSize(Text text, Text marker, Text small, Append append) {
  std::size_t from = 0;
  for (std::size_t at = text.find(marker); at != Text::npos; at = text.find(marker, from)) {
    const std::size_t sizeStart = at + marker.size();
    const std::size_t sizeEnd = text.find(typename Text::value_type('/'), sizeStart);
    if (sizeEnd == Text::npos || sizeEnd == sizeStart) break;  // no size segment (or an empty one)
    append(text.substr(from, at - from));
    append(small);
    from = sizeEnd + 1;
  }
  append(text.substr(from));
}

// Whether the address is a poster on the TMDB host, whose size is to be rewritten.
template <typename Text>
bool isTmdbPoster(Text text, Text tmdbHost, Text marker) {
  if (tmdbHost.empty()) return false;
  for (std::size_t at = findIn(text, tmdbHost, 0); at != Text::npos; at = findIn(text, tmdbHost, at + 1))
    if (text.substr(at + tmdbHost.size()).starts_with(marker)) return true;
  return false;
}

std::u16string_view u16(QStringView s) { return {s.utf16(), size_t(s.size())}; }
std::string_view u8(QByteArrayView s) { return {s.data(), size_t(s.size())}; }

constexpr std::u16string_view kPosterPath16(u"/t/p/");
constexpr std::string_view kPosterPath8("/t/p/");

QString withSmallTmdbSize(const QString& text) {
  QString out;
  out.reserve(text.size());
  withSmallTmdbSize(u16(text), kPosterPath16, std::u16string_view(u"/t/p/w185/"),
                    [&](std::u16string_view piece) { out.append(QStringView(piece)); });
  return out;
}

}  // namespace

const CoverHosts& CoverHosts::fromSettings() {
  static const CoverHosts hosts{hostOf(AppSettings::instance().imageProxyBaseUrl()),
                                hostOf(AppSettings::instance().tmdbImageBaseUrl())};
  return hosts;
}

QString ChannelCoverFilter::filter(const QString& raw, const QString& serverUrl,
                                   const CoverHosts& hosts) {
  // Most addresses are plain absolute ones: recognise them without building new text.
  if (isPlainAbsolute(u16(raw), u16(hosts.imageProxyHost), std::u16string_view(u"/api/proxy-image"),
                      std::u16string_view(u"http://"), std::u16string_view(u"https://")))
    return isTmdbPoster(u16(raw), u16(hosts.tmdbImageHost), kPosterPath16) ? withSmallTmdbSize(raw) : raw;
  QString text = raw.trimmed();
  if (text.isEmpty() || text == QLatin1String("null") || text == QLatin1String("undefined"))
    return QString();
  if (text.contains(QLatin1String("/api/proxy-image")) ||
      (!hosts.imageProxyHost.isEmpty() && text.contains(hosts.imageProxyHost)) ||
      text.startsWith(QLatin1String("data:image/")))
    return text;

  for (const QChar quote : {u'"', u'\''}) {
    if (text.size() >= 2 && text.startsWith(quote) && text.endsWith(quote)) {
      text = text.mid(1, text.size() - 2).trimmed();
      break;
    }
  }
  text.replace(QLatin1String("\\/"), QLatin1String("/"));
  text.replace(u'\\', u'/');
  if (text.startsWith(QLatin1String("//"))) text.prepend(QLatin1String("https:"));

  if (!serverUrl.isEmpty()) {
    if (text.startsWith(u'/') && !text.startsWith(QLatin1String("/api/")))
      text = withoutTrailingSlash(serverUrl) + text;
    else if (!isAbsoluteOrApi(text))
      text = withoutTrailingSlash(serverUrl) + u'/' + text;
  }

  if (isTmdbPoster(u16(text), u16(hosts.tmdbImageHost), kPosterPath16)) text = withSmallTmdbSize(text);
  return isAbsoluteOrApi(text) ? text : QString();
}

void ChannelCoverFilter::filterUtf8(QByteArrayView raw, const QString& serverUrl,
                                    const CoverHosts& hosts, QByteArray& out) {
  const std::string_view text = u8(raw);
  if (isPlainAbsolute(text, u8(hosts.imageProxyHostUtf8), std::string_view("/api/proxy-image"),
                      std::string_view("http://"), std::string_view("https://"))) {
    if (!isTmdbPoster(text, u8(hosts.tmdbImageHostUtf8), kPosterPath8))
      out.append(raw);
    else
      withSmallTmdbSize(text, kPosterPath8, std::string_view("/t/p/w185/"),
                        [&](std::string_view piece) { out.append(QByteArrayView(piece)); });
    return;
  }
  if (raw.isEmpty()) return;
  out.append(filter(QString::fromUtf8(raw), serverUrl, hosts).toUtf8());
}

}  // namespace orbit
