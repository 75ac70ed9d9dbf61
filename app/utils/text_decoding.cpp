#include "text_decoding.h"

#include <QStringDecoder>
#include <QUrl>

namespace orbit {
namespace {

QByteArrayView withoutBom(QByteArrayView bytes) {
  return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// Strict UTF-8, or nothing.
std::optional<QString> strictUtf8(QByteArrayView bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

}  // namespace

QByteArray declaredCharset(QByteArrayView contentType) {
  const QByteArray lower = contentType.toByteArray().toLower();
  const qsizetype at = lower.indexOf("charset=");
  if (at < 0) return {};
  QByteArray charset = lower.mid(at + 8);
  const qsizetype end = charset.indexOf(';');
  if (end >= 0) charset.truncate(end);
  charset = charset.trimmed();
  if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
    charset = charset.mid(1, charset.size() - 2);
  return charset;
}

QString decodeUtf8OrLatin1(QByteArrayView bytes) {
  bytes = withoutBom(bytes);
  if (auto text = strictUtf8(bytes)) return *text;
  return QString::fromLatin1(bytes);
}

QString decodeBody(QByteArrayView body, QByteArrayView contentType) {
  const QByteArray charset = declaredCharset(contentType);
  if (!charset.isEmpty()) {
    QStringDecoder decoder(charset.constData());
    if (decoder.isValid()) return decoder.decode(withoutBom(body));
  }
  if (contentType.toByteArray().toLower().contains("json"))
    return QString::fromUtf8(withoutBom(body));
  return decodeUtf8OrLatin1(body);
}

QString decodeBase64Text(const QString& value) {
  if (value.isEmpty()) return QString();
  QByteArray normalised = QUrl::fromPercentEncoding(value.trimmed().toLatin1()).toLatin1();
  normalised.replace('-', '+').replace('_', '/');
  while (normalised.size() % 4 != 0) normalised.append('=');
  const auto decoded =
      QByteArray::fromBase64Encoding(normalised, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return value;
  const auto text = strictUtf8(*decoded);
  return text ? *text : value;
}

}  // namespace orbit
