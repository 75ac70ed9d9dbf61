#include "m3u_loader.h"

#include <QElapsedTimer>
#include <QThreadPool>
#include <QtConcurrent>

#include <memory>
#include <optional>

#include "utils/future_result.h"
#include "utils/http_client.h"
#include "utils/http_stream_gate.h"
#include "utils/large_pages.h"
#include "utils/text_decoding.h"

namespace orbit {
namespace {
constexpr int kPiecesAhead = 4;
// A list past this size will fill a big catalogue: its memory is made ready on another core.
constexpr qint64 kBigList = qint64(1) << 20;
constexpr int kReadyCataloguePieces = 3;
}  // namespace

QCoro::Task<M3uLoad> loadM3u(QString url, QSet<QString> favorites, CoverHosts hosts, int timeoutMs) {
  // One worker thread per load: pieces are parsed in the order they arrived.
  auto worker = std::make_shared<QThreadPool>();
  worker->setMaxThreadCount(1);
  std::shared_ptr<M3uParser> parser;
  int status = 0;

  HttpRequest request;
  request.url = QUrl(url.trimmed(), QUrl::TolerantMode);
  request.timeoutMs = timeoutMs;
  request.idleTimeout = true;
  request.onHeaders = [&](int code, const QByteArray& contentType) {
    status = code;
    if (code == 200)
      parser = std::make_shared<M3uParser>(std::move(favorites), hosts, declaredCharset(contentType));
  };
  // The parser is handed a few pieces at most: the rest of the list waits on the server's side.
  auto gate = std::make_shared<HttpStreamGate>(kPiecesAhead);
  request.gate = gate.get();
  std::optional<LargePieceReserve> cataloguePieces;
  qint64 received = 0;
  request.onChunk = [&](const QByteArray& piece) {
    received += piece.size();
    if (received >= kBigList && !cataloguePieces) cataloguePieces.emplace(kReadyCataloguePieces);
    if (parser)
      worker->start([parser, piece, gate] {
        parser->feed(piece);
        gate->done();
      });
    else
      gate->done();
  };
  auto downloading = HttpClient::send(std::move(request));
  const HttpResponse response = co_await downloading;
  QElapsedTimer clock;
  clock.start();
  const qint64 downloadedAt = clock.msecsSinceReference();

  if (response.failed()) {
    worker->waitForDone();
    co_return M3uLoad{std::nullopt, QStringLiteral("Exception: ") + response.error};
  }
  if (response.status != 200 || !parser) {
    worker->waitForDone();
    co_return M3uLoad{std::nullopt, QStringLiteral("Exception: Falha ao descarregar M3U")};
  }
  auto finishing = takeResult(QtConcurrent::run(worker.get(), [parser] { return parser->finish(); }));
  M3uCatalogue catalogue = co_await finishing;
  co_return M3uLoad{std::move(catalogue), QString(), downloadedAt};
}

}  // namespace orbit
