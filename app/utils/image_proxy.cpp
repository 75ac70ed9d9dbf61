/*
 * Builds the address to ask the image proxy for. The proxy's host is parsed once from its base
 * address, and any address containing that host is refused, so no image goes through the proxy
 * twice.
 */
#include "image_proxy.h"

#include <QRegularExpression>
#include <QUrl>

#include "services/app_settings.h"

namespace orbit {

ImageProxy::ImageProxy(QString baseUrl)
    : m_baseUrl(std::move(baseUrl)), m_host(QUrl(m_baseUrl).host()) {}

const ImageProxy& ImageProxy::fromSettings() {
  static const ImageProxy proxy(AppSettings::instance().imageProxyBaseUrl());
  return proxy;
}

bool ImageProxy::goesThroughProxy(const QString& address) const {
  return !m_host.isEmpty() && address.contains(m_host);
}

std::optional<QString> ImageProxy::proxiedAddress(const QString& address, int width) const {
  static const QRegularExpression scheme(QStringLiteral("^https?://"));
  if (goesThroughProxy(address)) return std::nullopt;  // no second round through the proxy
  QString source = address;
  const qsizetype inner = source.lastIndexOf(QLatin1String("?url="));
  if (inner >= 0) source = QUrl::fromPercentEncoding(source.mid(inner + 5).toUtf8());
  source.remove(scheme);
  if (source.isEmpty() || m_baseUrl.isEmpty() || goesThroughProxy(source)) return std::nullopt;
  return m_baseUrl + QStringLiteral("?url=") + QString::fromLatin1(QUrl::toPercentEncoding(source)) +
         QStringLiteral("&w=") + QString::number(width);
}

}  // namespace orbit
