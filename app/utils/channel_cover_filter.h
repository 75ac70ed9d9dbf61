// The one rule for usable artwork addresses from providers: quoted, escaped, protocol-relative
// and relative addresses are repaired or dropped; TMDB posters are asked at one small size.
#pragma once

#include <QString>

namespace orbit {

struct CoverHosts {
  QString imageProxyHost;  // addresses already going through the image proxy pass unchanged
  QString tmdbImageHost;   // posters on this host are rewritten to the w185 size

  // From AppSettings (the proxy and TMDB image base addresses).
  static const CoverHosts& fromSettings();
};

class ChannelCoverFilter {
 public:
  // A usable address ("http://", "https://", "/api/", the proxy, "data:image/") or empty text.
  // serverUrl, when given, makes relative addresses absolute.
  static QString filter(const QString& raw, const QString& serverUrl = QString(),
                        const CoverHosts& hosts = CoverHosts::fromSettings());
};

}  // namespace orbit
