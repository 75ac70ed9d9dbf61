#include "channel_cover_filter.h"

#include <QUrl>

#include <string_view>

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
// proxy or TMDB hosts.
bool isPlainAbsolute(QStringView text, const CoverHosts& hosts) {
  if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://")))
    return false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u <= ' ' || u == '"' || u == '\\' || u == '\'') return false;
  }
  // Short texts: a plain scan beats Qt's general search here.
  const std::u16string_view haystack(text.utf16(), size_t(text.size()));
  const auto mentions = [&](QStringView needle) {
    return !needle.isEmpty() &&
           haystack.find(std::u16string_view(needle.utf16(), size_t(needle.size()))) != haystack.npos;
  };
  return !mentions(hosts.imageProxyHost) && !mentions(hosts.tmdbImageHost) &&
         !mentions(u"/api/proxy-image");
}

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
  if (isPlainAbsolute(raw, hosts)) return raw;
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

}  // namespace orbit
