#include "channel_cover_filter.h"

#include <QUrl>

#include <string_view>
#include <type_traits>

#include "services/app_settings.h"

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

// "http(s)://" followed by nothing the filter would change: no blanks, quotes, backslashes,
// proxy or TMDB hosts. Works on UTF-16 and UTF-8 alike (the markers are ASCII).
template <typename Text>
bool isPlainAbsolute(Text text, Text proxyHost, Text tmdbHost, Text apiProxy, Text http, Text https) {
  if (!text.starts_with(http) && !text.starts_with(https)) return false;
  for (const auto c : text) {
    const auto u = static_cast<std::make_unsigned_t<decltype(c)>>(c);
    if (u <= ' ' || u == '"' || u == '\\' || u == '\'') return false;
  }
  const auto mentions = [&](Text needle) { return !needle.empty() && text.find(needle) != Text::npos; };
  return !mentions(proxyHost) && !mentions(tmdbHost) && !mentions(apiProxy);
}

std::u16string_view u16(QStringView s) { return {s.utf16(), size_t(s.size())}; }
std::string_view u8(QByteArrayView s) { return {s.data(), size_t(s.size())}; }

// Every "/t/p/<size>/" becomes "/t/p/w185/" (what the pattern /t/p/[^/]+/ replaces).
QString withSmallTmdbSize(const QString& text) {
  const QLatin1String marker("/t/p/");
  QString out;
  out.reserve(text.size());
  qsizetype from = 0;
  for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, from)) {
    const qsizetype sizeStart = at + marker.size();
    const qsizetype sizeEnd = text.indexOf(u'/', sizeStart);
    if (sizeEnd <= sizeStart) break;  // no size segment (or an empty one)
    out += QStringView(text).sliced(from, at - from);
    out += QLatin1String("/t/p/w185/");
    from = sizeEnd + 1;
  }
  out += QStringView(text).sliced(from);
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
  if (isPlainAbsolute(u16(raw), u16(hosts.imageProxyHost), u16(hosts.tmdbImageHost),
                      std::u16string_view(u"/api/proxy-image"), std::u16string_view(u"http://"),
                      std::u16string_view(u"https://")))
    return raw;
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

  if (!hosts.tmdbImageHost.isEmpty() && text.contains(hosts.tmdbImageHost + QLatin1String("/t/p/")))
    text = withSmallTmdbSize(text);
  return isAbsoluteOrApi(text) ? text : QString();
}

void ChannelCoverFilter::filterUtf8(QByteArrayView raw, const QString& serverUrl,
                                    const CoverHosts& hosts, QByteArray& out) {
  if (isPlainAbsolute(u8(raw), u8(hosts.imageProxyHostUtf8), u8(hosts.tmdbImageHostUtf8),
                      std::string_view("/api/proxy-image"), std::string_view("http://"),
                      std::string_view("https://"))) {
    out.append(raw);
    return;
  }
  if (raw.isEmpty()) return;
  out.append(filter(QString::fromUtf8(raw), serverUrl, hosts).toUtf8());
}

}  // namespace orbit
