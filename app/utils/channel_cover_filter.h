// The one rule for usable artwork addresses from providers: quoted, escaped, protocol-relative
// and relative addresses are repaired or dropped; TMDB posters are asked at one small size.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orbit {

struct CoverHosts {
  CoverHosts(QString proxyHost = {}, QString tmdbHost = {})
      : imageProxyHost(std::move(proxyHost)),
        tmdbImageHost(std::move(tmdbHost)),
        imageProxyHostUtf8(imageProxyHost.toUtf8()),
        tmdbImageHostUtf8(tmdbImageHost.toUtf8()) {}

  QString imageProxyHost;  // addresses already going through the image proxy pass unchanged
  QString tmdbImageHost;   // posters on this host are rewritten to the w185 size
  QByteArray imageProxyHostUtf8;
  QByteArray tmdbImageHostUtf8;

  // From AppSettings (the proxy and TMDB image base addresses).
  static const CoverHosts& fromSettings();
};

class ChannelCoverFilter {
 public:
  // A usable address ("http://", "https://", "/api/", the proxy, "data:image/") or empty text.
  // serverUrl, when given, makes relative addresses absolute.
  static QString filter(const QString& raw, const QString& serverUrl = QString(),
                        const CoverHosts& hosts = CoverHosts::fromSettings());

  // The same rule on UTF-8, appended to out. Plain absolute addresses (nearly all of them) are
  // recognised without building text.
  static void filterUtf8(QByteArrayView raw, const QString& serverUrl, const CoverHosts& hosts,
                         QByteArray& out);
};

}  // namespace orbit
