#include "http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <vector>

#include "http_stream_gate.h"
#include "log_redaction.h"
#include "text_decoding.h"

namespace orbit {
namespace {
constexpr qint64 kStreamPiece = 256 * 1024;

// Buffers for the pieces of a streamed body, each reused once its reader has let go of it: a
// download of hundreds of pieces keeps filling the same few buffers, warm in memory, instead of
// fresh memory for every piece.
class PiecePool {
 public:
  // What the device has now, in a buffer nobody else holds.
  const QByteArray& readFrom(QIODevice& device) {
    QByteArray& buffer = unheld(device.bytesAvailable());
    buffer.resize(std::max<qint64>(0, device.read(buffer.data(), buffer.size())));
    return buffer;
  }

 private:
  QByteArray& unheld(qsizetype size) {
    for (QByteArray& buffer : m_buffers) {
      if (buffer.isDetached()) {
        buffer.resize(size);
        return buffer;
      }
    }
    m_buffers.emplace_back(size, Qt::Uninitialized);
    return m_buffers.back();
  }

  std::vector<QByteArray> m_buffers;
};

}  // namespace

QString HttpResponse::text() const { return decodeBody(body, contentType); }

QNetworkAccessManager& HttpClient::networkManager() {
  thread_local QNetworkAccessManager manager;
  return manager;
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) {
  QNetworkRequest networkRequest(request.url);
  for (const auto& [name, value] : request.headers) networkRequest.setRawHeader(name, value);
  if (request.idleTimeout) networkRequest.setTransferTimeout(request.timeoutMs);

  QNetworkReply* reply = request.method == "GET"
                             ? networkManager().get(networkRequest)
                             : networkManager().sendCustomRequest(networkRequest, request.method, request.body);
  // A streamed body arrives in modest pieces: the event loop never holds megabytes at once.
  if (request.onChunk) reply->setReadBufferSize(kStreamPiece);
  HttpResponse response;
  bool timedOut = false;
  bool tooLarge = false;
  qint64 received = 0;

  QTimer deadline;
  if (!request.idleTimeout) {
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
      timedOut = true;
      reply->abort();
    });
    deadline.start(request.timeoutMs);
  }
  bool headersSeen = false;
  const auto announceHeaders = [&] {
    if (headersSeen || !request.onHeaders) return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return;
    headersSeen = true;
    request.onHeaders(status.toInt(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, announceHeaders);
  PiecePool pieces;       // streamed bodies
  QByteArray unstreamed;  // otherwise, the last piece read
  const auto take = [&] {
    announceHeaders();
    if (reply->bytesAvailable() == 0 || (request.gate && !request.gate->tryTake())) return;
    const QByteArray& piece = request.onChunk ? pieces.readFrom(*reply) : (unstreamed = reply->readAll());
    received += piece.size();
    if (received > request.maxBodyBytes) {
      tooLarge = true;
      reply->abort();
      return;
    }
    if (request.onChunk)
      request.onChunk(piece);
    else
      response.body.append(piece);
  };
  QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
  if (request.gate) QObject::connect(request.gate, &HttpStreamGate::released, reply, take);

  if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
  deadline.stop();

  response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
  response.retryAfter = reply->rawHeader("Retry-After");
  if (tooLarge) {
    response.error = QStringLiteral("resposta maior que %1 MB").arg(request.maxBodyBytes >> 20);
  } else if (timedOut || reply->error() == QNetworkReply::OperationCanceledError) {
    response.error = QStringLiteral("tempo esgotado após %1 s").arg(request.timeoutMs / 1000.0);
  } else if (response.status == 0 && reply->error() != QNetworkReply::NoError) {
    response.error = redactSecrets(reply->errorString());
  } else {
    // An answer arrived (whatever its status): keep what is still buffered.
    announceHeaders();
    const QByteArray rest = reply->readAll();
    if (request.onChunk && !rest.isEmpty()) {
      if (request.gate) request.gate->take();
      request.onChunk(rest);
    } else
      response.body.append(rest);
  }
  reply->deleteLater();
  co_return response;
}

}  // namespace orbit
