#include "m3u_loader.h"

#include <QElapsedTimer>
#include <QThreadPool>
#include <QtConcurrent>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "utils/future_result.h"
#include "utils/http_client.h"
#include "utils/http_stream_gate.h"
#include "utils/large_pages.h"
#include "utils/text_decoding.h"

namespace orbit {
namespace {
constexpr int kPiecesAhead = 8;
// A list past this size will fill a big catalogue: its memory is made ready on another core.
constexpr qint64 kBigList = qint64(1) << 20;
constexpr int kReadyCataloguePieces = 2;

// Batches go round between the two threads: a few, warm, instead of fresh memory for every piece.
class BatchPool {
 public:
  std::shared_ptr<M3uBatch> take() {
    std::lock_guard lock(m_mutex);
    if (m_free.empty()) return std::make_shared<M3uBatch>();
    std::shared_ptr<M3uBatch> batch = std::move(m_free.back());
    m_free.pop_back();
    return batch;
  }
  void give(std::shared_ptr<M3uBatch> batch) {
    std::lock_guard lock(m_mutex);
    m_free.push_back(std::move(batch));
  }

 private:
  std::mutex m_mutex;
  std::vector<std::shared_ptr<M3uBatch>> m_free;
};

}  // namespace

QCoro::Task<M3uLoad> loadM3u(QString url, QSet<QString> favorites, CoverHosts hosts, int timeoutMs) {
  // The line pass in two halves on two threads of their own: while one piece's entries are filed
  // into the catalogue, the next piece's lines are read. Each thread takes its pieces in the
  // order they arrived.
  auto scanning = std::make_shared<QThreadPool>();
  auto building = std::make_shared<QThreadPool>();
  scanning->setMaxThreadCount(1);
  building->setMaxThreadCount(1);
  std::shared_ptr<M3uLineScanner> scanner;
  std::shared_ptr<M3uCatalogueBuilder> builder;
  auto batches = std::make_shared<BatchPool>();

  HttpRequest request;
  request.url = QUrl(url.trimmed(), QUrl::TolerantMode);
  request.timeoutMs = timeoutMs;
  request.idleTimeout = true;
  request.onHeaders = [&](int code, const QByteArray& contentType) {
    if (code != 200) return;
    scanner = std::make_shared<M3uLineScanner>(hosts, declaredCharset(contentType));
    builder = std::make_shared<M3uCatalogueBuilder>(std::move(favorites));
  };
  // The parser is handed a few pieces at most: the rest of the list waits on the server's side.
  auto gate = std::make_shared<HttpStreamGate>(kPiecesAhead);
  request.gate = gate.get();
  std::optional<LargePieceReserve> cataloguePieces;
  qint64 received = 0;
  request.onChunk = [&](const QByteArray& piece) {
    received += piece.size();
    if (received >= kBigList && !cataloguePieces) cataloguePieces.emplace(kReadyCataloguePieces);
    if (!scanner) {
      gate->done();
      return;
    }
    scanning->start([scanner, builder, building, batches, piece, gate] {
      std::shared_ptr<M3uBatch> batch = batches->take();
      scanner->scan(piece, *batch);
      // The batch's texts point into the piece: it goes along.
      building->start([builder, batches, batch, piece, gate]() mutable {
        builder->add(*batch);
        batches->give(std::move(batch));
        gate->done();
      });
    });
  };
  auto downloading = HttpClient::send(std::move(request));
  const HttpResponse response = co_await downloading;
  // What is left to parse needs a piece or two at most: the ones ready serve.
  if (cataloguePieces) cataloguePieces->stopFilling();
  QElapsedTimer clock;
  clock.start();
  const qint64 downloadedAt = clock.msecsSinceReference();

  const auto stop = [&] {
    scanning->waitForDone();
    building->waitForDone();
  };
  if (response.failed()) {
    stop();
    co_return M3uLoad{std::nullopt, QStringLiteral("Exception: ") + response.error};
  }
  if (response.status != 200 || !scanner) {
    stop();
    co_return M3uLoad{std::nullopt, QStringLiteral("Exception: Falha ao descarregar M3U")};
  }
  // The last batch is filed after every earlier one: each was handed on before its piece's scan
  // ended.
  auto lastLines = QtConcurrent::run(scanning.get(), [scanner, batches] {
    std::shared_ptr<M3uBatch> batch = batches->take();
    scanner->finish(*batch);
    return batch;
  });
  const std::shared_ptr<M3uBatch> last = co_await lastLines;
  auto finishing = takeResult(QtConcurrent::run(building.get(), [builder, last] {
    builder->add(*last);
    return builder->finish();
  }));
  M3uCatalogue catalogue = co_await finishing;
  co_return M3uLoad{std::move(catalogue), QString(), downloadedAt};
}

}  // namespace orbit
