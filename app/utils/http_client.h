// HTTP requests on the event loop: request headers, a time-out that counts as a failure,
// redirects followed, a cap on the body size, and the charset rules for text.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace orbit {

class HttpStreamGate;

struct HttpResponse {
  int status = 0;        // HTTP status; 0 when no answer arrived
  QByteArray body;       // empty when the body went to a chunk handler
  QByteArray contentType;
  QByteArray retryAfter;  // the Retry-After header, when sent
  QString error;         // why no usable answer arrived (redacted); empty otherwise

  bool failed() const { return !error.isEmpty(); }
  QString text() const;  // the body decoded by the charset rules
};

struct HttpRequest {
  QByteArray method = "GET";  // GET, POST, PATCH, ...
  QUrl url;
  QByteArray body;            // sent with methods other than GET
  QList<std::pair<QByteArray, QByteArray>> headers;
  int timeoutMs = 20000;
  // false: the whole exchange must end within timeoutMs. true: only silence longer than
  // timeoutMs fails (long downloads that keep flowing may take longer).
  bool idleTimeout = false;
  qint64 maxBodyBytes = qint64(512) * 1024 * 1024;
  // When set, the body is handed over piece by piece as it arrives instead of being kept;
  // onHeaders runs first, once the status and headers are known.
  std::function<void(int status, const QByteArray& contentType)> onHeaders;
  std::function<void(const QByteArray& piece)> onChunk;
  // With onChunk: pieces are handed over only while the gate lets them (see HttpStreamGate).
  HttpStreamGate* gate = nullptr;
};

class HttpClient {
 public:
  // Runs on the calling thread's event loop, with that thread's network manager.
  static QCoro::Task<HttpResponse> send(HttpRequest request);

  static QNetworkAccessManager& networkManager();
};

// The header every Xtream Codes request carries.
inline const std::pair<QByteArray, QByteArray> kXtreamUserAgent{"User-Agent", "IPTVSmartersPro"};

}  // namespace orbit
