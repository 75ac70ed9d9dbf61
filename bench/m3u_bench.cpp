// Loads a large M3U list through the real loader into the content service and prints figures:
//   ours_ms ours_peak_rss_mb gui_max_stall_ms entries
// then the line pass alone on the list's bytes in memory, as the peers are timed:
//   parse_ms
// then, with the list served at a steady 50 MB/s, the time from its last byte to a ready catalogue:
//   after_last_byte_ms
// Usage: m3u_bench FILE
//        m3u_bench --parse ROUNDS FILE   the line pass alone, ROUNDS times (for a profiler)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "provider_emulator.h"
#include "services/iptv_service.h"
#include "services/m3u_loader.h"
#include "services/m3u_parser.h"
#include "services/storage_service.h"
#include "services/tmdb_service.h"
#include "utils/memory_reuse.h"

using namespace orbit;

namespace {

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// Measures the longest gap between ticks of a 5 ms timer on the GUI thread.
class StallProbe : public QObject {
 public:
  StallProbe() {
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, [this] {
      const qint64 now = m_clock.elapsed();
      m_max = std::max(m_max, now - m_last);
      m_last = now;
    });
    m_clock.start();
    m_timer.start();
  }
  qint64 maxStallMs() const { return std::max<qint64>(0, m_max - 5); }

 private:
  QTimer m_timer;
  QElapsedTimer m_clock;
  qint64 m_last = 0;
  qint64 m_max = 0;
};

// The line pass from bytes in memory to the finished catalogue, fed in pieces as a download is.
qint64 parseMs(const QByteArray& bytes) {
  QElapsedTimer timer;
  timer.start();
  M3uParser parser({}, CoverHosts::fromSettings());
  constexpr qsizetype kPiece = 256 * 1024;
  for (qsizetype at = 0; at < bytes.size(); at += kPiece)
    parser.feed(QByteArrayView(bytes).sliced(at, std::min(kPiece, bytes.size() - at)));
  const M3uCatalogue catalogue = parser.finish();
  return timer.elapsed();
}

QCoro::Task<int> run(QString file) {
  QTemporaryDir dir;
  StorageService storage(dir.filePath(QStringLiteral("p.ini")), QStringLiteral("0000"));
  co_await storage.init();
  TmdbService tmdb{QString(), QString(), QString()};  // no key: no look-ups
  IptvService service(storage, tmdb, CoverHosts::fromSettings());

  test::ProviderEmulator fast({QStringLiteral("--m3u-file"), file, QStringLiteral("--live"), QStringLiteral("0"),
                               QStringLiteral("--vod"), QStringLiteral("0"), QStringLiteral("--series"),
                               QStringLiteral("0")});
  if (!fast.ok()) co_return 1;
  IptvPlaylist playlist;
  playlist.id = QStringLiteral("bench");
  playlist.type = PlaylistType::m3u;
  playlist.m3uUrl = fast.base() + QStringLiteral("/playlist.m3u");

  StallProbe probe;
  QElapsedTimer timer;
  timer.start();
  auto loading = service.setPlaylist(playlist);
  co_await loading;
  const qint64 ms = timer.elapsed();
  const qsizetype entries =
      service.liveChannels().size() + service.vodMovies().size() + service.seriesList().size();
  if (service.errorMessage()) std::fprintf(stderr, "load failed: %s\n", qPrintable(*service.errorMessage()));
  std::printf("ours_ms=%lld entries=%lld ours_peak_rss_mb=%.0f gui_max_stall_ms=%lld\n", ms,
              (long long)entries, peakRssMb(), probe.maxStallMs());
  std::fflush(stdout);
  auto out = service.logout();
  co_await out;

  QFile input(file);
  if (!input.open(QIODevice::ReadOnly)) co_return 1;
  std::printf("parse_ms=%lld\n", parseMs(input.readAll()));

  test::ProviderEmulator steady({QStringLiteral("--m3u-file"), file, QStringLiteral("--rate-mbps"),
                                 QStringLiteral("50"), QStringLiteral("--live"), QStringLiteral("0"),
                                 QStringLiteral("--vod"), QStringLiteral("0"), QStringLiteral("--series"),
                                 QStringLiteral("0")});
  auto streaming = loadM3u(steady.base() + QStringLiteral("/playlist.m3u"), {}, CoverHosts::fromSettings(), 20000);
  const M3uLoad load = co_await streaming;
  QElapsedTimer now;
  now.start();
  std::printf("after_last_byte_ms=%lld stream_entries=%lld\n", now.msecsSinceReference() - load.downloadedAtMs,
              load.catalogue ? (long long)load.catalogue->liveChannels.size() : -1LL);
  co_return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  keepFreedMemoryForReuse();  // as the application does when it starts
  if (argc < 2) {
    std::fputs("usage: m3u_bench [--parse ROUNDS] FILE\n", stderr);
    return 2;
  }
  if (argc == 4 && std::strcmp(argv[1], "--parse") == 0) {
    QFile input(QString::fromLocal8Bit(argv[3]));
    if (!input.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = input.readAll();
    for (int round = std::atoi(argv[2]); round > 0; --round) std::printf("parse_ms=%lld\n", parseMs(bytes));
    return 0;
  }
  int code = 1;
  QTimer::singleShot(0, [&] {
    QCoro::connect(run(QString::fromLocal8Bit(argv[1])), &app, [&](int rc) {
      code = rc;
      QCoreApplication::quit();
    });
  });
  app.exec();
  return code;
}
