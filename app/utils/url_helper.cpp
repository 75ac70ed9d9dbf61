#include "url_helper.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <array>

namespace orbit {
namespace {

QString cutAt(const QString& text, QChar mark) {
  const qsizetype at = text.indexOf(mark);
  return at < 0 ? text : text.left(at).trimmed();
}

// Provider path suffixes, removed from the end one after another.
constexpr std::array kSuffixes{"/player_api.php", "/get.php", "/xmltv.php", "/live/", "/live",
                               "/movie/",         "/movie",   "/series/",   "/series", "/c/",
                               "/c"};

bool removeOneSuffix(QString& text) {
  while (text.endsWith(u'/')) text.chop(1);
  const QString lower = text.toLower();
  for (const char* suffix : kSuffixes) {
    const QLatin1String s(suffix);
    if (lower.endsWith(s)) {
      text.chop(s.size());
      return true;
    }
  }
  return false;
}

// Form-style decoding of a query value: '+' is a blank, then percent escapes.
QString decodeQueryValue(QString encoded) {
  encoded.replace(u'+', u' ');
  return QUrl::fromPercentEncoding(encoded.toUtf8());
}

// Already canonical: "http(s)://", no query, fragment, blanks, repeated or trailing "/", and
// no provider suffix. Stream addresses are built from such a base many thousand times.
bool isCanonical(const QString& text) {
  qsizetype schemeEnd = 0;
  if (text.startsWith(QLatin1String("http://")))
    schemeEnd = 7;
  else if (text.startsWith(QLatin1String("https://")))
    schemeEnd = 8;
  else
    return false;
  if (text.size() == schemeEnd || text.endsWith(u'/')) return false;
  QChar previous;
  for (qsizetype i = schemeEnd; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'?' || c == u'#' || c.isSpace() || (c == u'/' && previous == u'/')) return false;
    previous = c;
  }
  const qsizetype lastSlash = text.lastIndexOf(u'/');
  if (lastSlash < schemeEnd) return true;  // a bare host
  QString tail = text.mid(lastSlash);
  tail = tail.toLower();
  for (const char* suffix : kSuffixes)
    if (tail == QLatin1String(suffix)) return false;
  return true;
}

}  // namespace

QString UrlHelper::cleanServerUrl(const QString& raw) {
  if (isCanonical(raw)) return raw;
  QString text = raw.trimmed();
  if (text.isEmpty()) return QString();
  text = cutAt(text, u'?');
  text = cutAt(text, u'#');
  if (text.isEmpty()) return QString();  // nothing but a query or fragment: no server

  // Scheme letters are compared without case ("Http://" from a phone keyboard is http).
  qsizetype schemeEnd = 0;
  if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
    text.replace(0, 7, QStringLiteral("http://"));
    schemeEnd = 7;
  } else if (text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    text.replace(0, 8, QStringLiteral("https://"));
    schemeEnd = 8;
  } else {
    text.prepend(QStringLiteral("http://"));
    schemeEnd = 7;
  }

  static const QRegularExpression slashes(QStringLiteral("/{2,}"));
  QString rest = text.mid(schemeEnd);
  rest.replace(slashes, QStringLiteral("/"));
  text = text.left(schemeEnd) + rest;

  while (removeOneSuffix(text)) {
  }
  return text;
}

std::optional<M3uCredentials> UrlHelper::parseM3uCredentials(const QString& rawUrl) {
  const QString text = rawUrl.trimmed();
  if (!text.contains(QLatin1String("username=")) || !text.contains(QLatin1String("password=")))
    return std::nullopt;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return std::nullopt;

  const QUrlQuery query(url.query(QUrl::FullyEncoded));
  if (!query.hasQueryItem(QStringLiteral("username")) ||
      !query.hasQueryItem(QStringLiteral("password")))
    return std::nullopt;
  const QString username =
      decodeQueryValue(query.queryItemValue(QStringLiteral("username"), QUrl::FullyEncoded));
  const QString password =
      decodeQueryValue(query.queryItemValue(QStringLiteral("password"), QUrl::FullyEncoded));
  if (username.isEmpty() || password.isEmpty()) return std::nullopt;

  QString host = url.host(QUrl::FullyEncoded);
  if (host.contains(u':')) host = u'[' + host + u']';  // IPv6 literal
  QString base = url.scheme() + QStringLiteral("://") + host;
  if (url.port() != -1) base += u':' + QString::number(url.port());
  return M3uCredentials{cleanServerUrl(base), username, password};
}

QString UrlHelper::buildStreamUrl(const QString& serverUrl, const QString& username,
                                  const QString& password, const QString& streamId,
                                  const QString& type, const QString& extension) {
  QByteArray out;
  appendStreamUrl(out, cleanServerUrl(serverUrl).toUtf8(), username.toUtf8(), password.toUtf8(),
                  streamId.toUtf8(), type.toUtf8(), extension.toUtf8());
  return QString::fromUtf8(out);
}

void UrlHelper::appendStreamUrl(QByteArray& out, QByteArrayView base, QByteArrayView username,
                                QByteArrayView password, QByteArrayView streamId,
                                QByteArrayView type, QByteArrayView extension) {
  if (extension.startsWith('.')) extension = extension.sliced(1);
  out.append(base).append('/').append(type).append('/').append(username).append('/');
  out.append(password).append('/').append(streamId).append('.').append(extension);
}

QString UrlHelper::buildTimeshiftUrl(const QString& serverUrl, const QString& username,
                                     const QString& password, const QString& streamId,
                                     const QDateTime& start, int durationMinutes) {
  const QDate d = start.date();
  const QTime t = start.time();
  const QChar zero(u'0');
  const QString startText = QStringLiteral("%1-%2-%3:%4-%5")
                                .arg(d.year(), 4, 10, zero)
                                .arg(d.month(), 2, 10, zero)
                                .arg(d.day(), 2, 10, zero)
                                .arg(t.hour(), 2, 10, zero)
                                .arg(t.minute(), 2, 10, zero);
  const int duration = durationMinutes < 1 ? 60 : durationMinutes;
  return cleanServerUrl(serverUrl) + QStringLiteral("/timeshift/") + username + u'/' + password +
         u'/' + QString::number(duration) + u'/' + startText + u'/' + streamId +
         QStringLiteral(".ts");
}

}  // namespace orbit
