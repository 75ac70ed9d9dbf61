// Channel switching through the application's player: from the switch to the first decoded
// picture, over live streams of the local provider, next to the mpv command line opening the
// same addresses with the same options (its own clock, from its start to its first picture);
// then the memory a long zapping session keeps. Prints
// "ours_ms=<median> mpv_ms=<median> zaps=<n> ..." and "switches=<n> rss_growth_mb=<mb>".
//
// Usage: zap_bench [zaps] [leak-switches]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <fstream>

#include <qcoro/qcorotask.h>

#include "main.h"
#include "mpv_backend.h"
#include "provider_emulator.h"
#include "screens/player/player_screen.h"
#include "local_services.h"

using namespace orbit;

namespace {

// Resident memory once freed pages are handed back: what the session really keeps.
double rssMb() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096.0 / (1024 * 1024);
}

// Runs the event loop until `done` holds; false after the time-out.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    // Players the screen let go of are deleted later; with no event loop running that is here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// One switch: the ms until the new stream's first picture, or -1.
double zapTo(PlayerScreenState& player, const QString& url) {
  QElapsedTimer timer;
  timer.start();
  player.initPlayer(url);
  const bool shown = waitUntil(
      [&] { return player.controller() && player.controller()->pictureWidth() > 0; }, 15000);
  return shown ? timer.nsecsElapsed() / 1e6 : -1;
}

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The mpv command line with the player's options: ms from its start to its first picture (the
// video output set up for it, as our player reports a picture size), by its own log clock, or -1.
double mpvFirstPicture(const video::MpvOptionList& options, const QString& url) {
  QStringList arguments{QStringLiteral("--no-config"), QStringLiteral("--vo=null"), QStringLiteral("--ao=null"),
                        QStringLiteral("--frames=1"), QStringLiteral("--msg-time"),
                        QStringLiteral("--msg-level=all=v")};
  for (const auto& [name, value] : options)
    arguments << QStringLiteral("--%1=%2").arg(QString::fromUtf8(name), QString::fromUtf8(value));
  arguments << url;
  QProcess mpv;
  mpv.setProcessChannelMode(QProcess::MergedChannels);
  mpv.start(QStringLiteral("mpv"), arguments);
  if (!mpv.waitForFinished(20000)) return -1;
  static const QRegularExpression shown(
      QStringLiteral("^\\[\\s*([0-9.]+)\\] VO: \\["),
      QRegularExpression::MultilineOption);
  const auto match = shown.match(QString::fromUtf8(mpv.readAll()));
  return match.hasMatch() ? match.captured(1).toDouble() * 1000 : -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  const int zaps = argc > 1 ? std::atoi(argv[1]) : 15;
  const int leakSwitches = argc > 2 ? std::atoi(argv[2]) : 200;
  if (!test::ensureTestMedia()) return 1;
  test::ProviderEmulator provider(test::mediaProviderArguments(8));
  if (!provider.ok()) return 1;

  QStringList urls;
  for (int id = 1000; id < 1005; ++id)
    urls << QStringLiteral("%1/live/demo/demo123/%2.%3")
                .arg(provider.base())
                .arg(id)
                .arg(id % 2 ? QStringLiteral("m3u8") : QStringLiteral("ts"));
  video::MpvBackend backend;
  backend.setGlobalOptions(app::videoBackendOptions(), nullptr);
  test::LocalServices services;
  PlayerScreenState player(&backend, video::VideoOutput::Headless, services.iptv, services.storage, nullptr, {});
  player.setProperty("title", QStringLiteral("Zap"));
  player.setProperty("streamUrl", urls.first());
  player.setProperty("mediaType", QStringLiteral("live"));
  player.start();
  waitUntil([&] { return player.controller() && player.controller()->pictureWidth() > 0; }, 15000);

  std::vector<double> times;
  for (int i = 0; i < zaps; ++i) {
    const double ms = zapTo(player, urls[(i + 1) % urls.size()]);
    if (ms < 0) {
      std::fprintf(stderr, "[zap] no picture from %s\n", qPrintable(urls[(i + 1) % urls.size()]));
      return 1;
    }
    times.push_back(ms);
  }
  std::vector<double> peer;
  for (int i = 0; i < zaps; ++i) {
    const double ms = mpvFirstPicture(backend.globalOptions(), urls[(i + 1) % urls.size()]);
    if (ms >= 0) peer.push_back(ms);
  }
  std::printf("ours_ms=%.1f mpv_ms=%.1f zaps=%d ours_min_ms=%.1f ours_max_ms=%.1f mpv_runs=%zu\n", median(times),
              median(peer), zaps, *std::min_element(times.begin(), times.end()),
              *std::max_element(times.begin(), times.end()), peer.size());
  std::fflush(stdout);

  // Memory: after a warm-up, resident memory is sampled every 25 switches (on the same stream
  // once its buffers filled, the lowest of a few samples: its decoder and cache buffers come and
  // go); the growth is the fitted slope over the session, which one noisy sample cannot swing.
  for (int i = 0; i < 50; ++i) zapTo(player, urls[i % urls.size()]);
  const auto settledRss = [&] {
    zapTo(player, urls.first());
    waitUntil([] { return false; }, 1000);
    video::MpvCore::waitForEndings();
    double lowest = rssMb();
    for (int i = 0; i < 4; ++i) {
      waitUntil([] { return false; }, 150);
      lowest = std::min(lowest, rssMb());
    }
    return lowest;
  };
  std::vector<std::pair<double, double>> samples{{0, settledRss()}};
  for (int i = 0; i < leakSwitches; ++i) {
    zapTo(player, urls[i % urls.size()]);
    if ((i + 1) % 25 == 0 || i + 1 == leakSwitches) samples.emplace_back(i + 1, settledRss());
  }
  double meanX = 0, meanY = 0;
  for (const auto& [x, y] : samples) meanX += x, meanY += y;
  meanX /= samples.size();
  meanY /= samples.size();
  double sxy = 0, sxx = 0;
  for (const auto& [x, y] : samples) sxy += (x - meanX) * (y - meanY), sxx += (x - meanX) * (x - meanX);
  const double slope = sxx > 0 ? sxy / sxx : 0;
  std::printf("switches=%d rss_start_mb=%.1f rss_end_mb=%.1f rss_growth_mb=%.1f\n", leakSwitches,
              samples.front().second, samples.back().second, slope * leakSwitches);
  return 0;
}
