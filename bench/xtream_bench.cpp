// Fetches a 100,000-row live stream answer from the local provider and times its mapping from the
// bytes in memory to the finished list of channel records. Prints
//   rows ours_ms ours_peak_rss_mb
// and writes the answer to FILE for the same measurement in Node.
// Usage: xtream_bench ROWS FILE
//        xtream_bench --map ROUNDS FILE   the mapping alone of a saved answer, ROUNDS times (for a
//                                         profiler)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "models/xtream_answers.h"
#include "provider_emulator.h"
#include "services/xtream_api.h"
#include "utils/memory_reuse.h"

using namespace orbit;

namespace {

// The mapping from the answer's bytes in memory to the finished list, in milliseconds; -1 when the
// answer is refused.
qint64 mapMs(QByteArrayView body, const XtreamAccount& account, qsizetype* rows = nullptr) {
  QElapsedTimer timer;
  timer.start();
  QString error;
  const auto list = liveStreamsFromAnswer(body, account, QString(), {}, CoverHosts::fromSettings(), &error);
  const qint64 ms = timer.elapsed();
  if (rows) *rows = list ? list->size() : -1;
  return list ? ms : -1;
}

QCoro::Task<int> run(QString rows, QString file) {
  test::ProviderEmulator provider({QStringLiteral("--live"), rows, QStringLiteral("--vod"), QStringLiteral("0"),
                                   QStringLiteral("--series"), QStringLiteral("0")});
  if (!provider.ok()) co_return 1;
  const XtreamAccount account{provider.base(), QStringLiteral("demo"), QStringLiteral("demo123")};
  auto fetching = xtream::get(account, QStringLiteral("&action=get_live_streams"), 60000);
  HttpResponse response = co_await fetching;
  if (response.status != 200) co_return 1;
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(response.body) != response.body.size()) co_return 1;
  out.close();

  qsizetype mapped = -1;
  const qint64 ms = mapMs(response.body, account, &mapped);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("rows=%lld ours_ms=%lld ours_peak_rss_mb=%.0f answer_mb=%.1f\n", (long long)mapped, ms,
              usage.ru_maxrss / 1024.0, response.body.size() / 1e6);
  co_return ms >= 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  keepFreedMemoryForReuse();  // as the application does when it starts
  if (argc < 3) {
    std::fputs("usage: xtream_bench ROWS FILE | --map ROUNDS FILE\n", stderr);
    return 2;
  }
  if (argc == 4 && std::strcmp(argv[1], "--map") == 0) {
    QFile input(QString::fromLocal8Bit(argv[3]));
    if (!input.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = input.readAll();
    const XtreamAccount account{QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("demo"),
                                QStringLiteral("demo123")};
    for (int round = std::atoi(argv[2]); round > 0; --round) std::printf("map_ms=%lld\n", mapMs(bytes, account));
    return 0;
  }
  int code = 1;
  QTimer::singleShot(0, [&] {
    QCoro::connect(run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])), &app, [&](int rc) {
      code = rc;
      QCoreApplication::quit();
    });
  });
  app.exec();
  return code;
}
