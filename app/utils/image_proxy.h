// The image proxy asked for artwork whose host refuses direct loading: the address to ask it
// for, or none when the proxy cannot help (the address already goes through it).
#pragma once

#include <QString>

#include <optional>

namespace orbit {

class ImageProxy {
 public:
  // baseUrl: the proxy's HTTPS base address ending in "/".
  explicit ImageProxy(QString baseUrl);
  static const ImageProxy& fromSettings();

  // `address` failed to load directly; `width` is the wanted width in pixels.
  std::optional<QString> proxiedAddress(const QString& address, int width) const;
  bool goesThroughProxy(const QString& address) const;

 private:
  QString m_baseUrl;
  QString m_host;
};

}  // namespace orbit
