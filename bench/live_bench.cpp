// The live screen on a large catalogue: N channels, one category of 50,000 and the rest spread
// over smaller ones. Times each search keystroke and each category switch twice: the screen's
// own work (filter, list model, selection check), and up to the next frame drawn by the real
// view offscreen. For scale it also times the plain way of filtering the same category (a
// record per channel, a lower-cased copy of each name). Prints
//   channels keystroke_p95_ms keystroke_state_p95_ms naive_keystroke_p95_ms
//   category_switch_p95_ms category_switch_state_p95_ms
// Usage: live_bench [CHANNELS]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "local_services.h"
#include "screens/live_tv/live_tv_screen.h"
#include "services/parental_control_service.h"

void qml_register_types_OrbitPlayer();

using namespace orbit;

namespace {

constexpr int kBigCategory = 50000;
constexpr int kOtherCategories = 30;

const char* const kWords[] = {"Rede", "Canal", "Mundo", "Brasil", "Sport", "News", "Cine", "Kids",
                              "Max",  "Plus",  "Vida",  "Arte",   "Rio",   "Sul",  "Norte", "Mais"};
const char* const kQualities[] = {"HD", "FHD", "SD", "4K", ""};

void makeCatalogue(IptvService& iptv, int channels) {
  QList<IptvCategory> categories{{QStringLiteral("196"), QStringLiteral("Eventos")}};
  for (int c = 1; c <= kOtherCategories; ++c)
    categories << IptvCategory{QString::number(1000 + c), QStringLiteral("Categoria %1").arg(c)};
  LiveChannelList list;
  using C = CatalogueColumns<LiveChannel>;
  QRandomGenerator random(7);
  for (int i = 0; i < channels; ++i) {
    const IptvCategory& category = i < kBigCategory ? categories[0] : categories[1 + i % kOtherCategories];
    const qsizetype row = list.addRow();
    list.setText(row, C::Id, QString::number(100000 + i));
    list.setText(row, C::Name, QStringLiteral("%1 %2 %3 %4")
                                   .arg(QLatin1String(kWords[random.bounded(16)]),
                                        QLatin1String(kWords[random.bounded(16)]))
                                   .arg(i + 1)
                                   .arg(QLatin1String(kQualities[i % 5]))
                                   .trimmed());
    list.setText(row, C::Url, QStringLiteral("http://127.0.0.1:9/live/u/p/%1.ts").arg(100000 + i));
    list.setText(row, C::CategoryId, category.id);
    list.setText(row, C::CategoryName, category.name);
    list.setText(row, C::Number, QStringLiteral("#%1").arg(i + 1));
  }
  iptv.applyCatalogue({categories, list});
}

double p95(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[size_t(double(values.size() - 1) * 0.95)];
}

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// The obvious filter: a record per channel of the category and a lower-cased copy of its name.
double naiveKeystroke(const LiveChannelList& all, const QString& query) {
  QElapsedTimer timer;
  timer.start();
  QList<LiveChannel> kept;
  const QString lowered = query.toLower();
  for (qsizetype row = 0; row < all.size(); ++row) {
    const LiveChannel channel = all.at(row);
    if (channel.categoryId != QLatin1String("196")) continue;
    if (channel.name.toLower().contains(lowered) || channel.number.value_or(QString()).contains(query))
      kept << channel;
  }
  return msSince(timer);
}

struct Figures {
  std::vector<double> state;
  std::vector<double> frame;
};

// Runs `step`, then draws the view once; both times are kept.
void measure(QQuickView& view, Figures& figures, const std::function<void()>& step) {
  QElapsedTimer timer;
  timer.start();
  step();
  figures.state.push_back(msSince(timer));
  view.grabWindow();  // polish, sync and a full software frame
  figures.frame.push_back(msSince(timer));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication app(argc, argv);
  const int channels = argc > 1 ? std::max(kBigCategory, std::atoi(argv[1])) : 200000;

  test::LocalServices services;
  ParentalControlService::useStorage(&services.storage);
  makeCatalogue(services.iptv, channels);
  LiveTvScreenState::rememberedCategoryId() = QStringLiteral("196");
  // A viewer's collections: favourites and recent channels spread over the list.
  for (int i = 0; i < 40; ++i) {
    const QString id = QString::number(100000 + i * 4999);
    services.storage.toggleFavorite(id);
    services.storage.addRecentLiveChannel(id);
  }

  qml_register_types_OrbitPlayer();
  LiveTvScreenState state(services.iptv, services.storage, 1600);
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1280, 720);
  view.setInitialProperties({{QStringLiteral("liveState"), QVariant::fromValue(&state)}});
  view.setSource(QUrl(QStringLiteral("qrc:/OrbitPlayer/screens/live_tv/LiveTvScreen.qml")));
  if (view.status() != QQuickView::Ready) {
    for (const auto& error : view.errors()) std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
    return 1;
  }
  view.show();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  view.grabWindow();
  if (state.channels()->rowCount() != kBigCategory) {
    std::fprintf(stderr, "the big category lists %d channels\n", state.channels()->rowCount());
    return 1;
  }

  // Typing and erasing searches, as a viewer would, five times over.
  const QStringList typed{QStringLiteral("canal"), QStringLiteral("rede 12"), QStringLiteral("4k"),
                          QStringLiteral("1234"), QStringLiteral("mundo sul")};
  Figures keys;
  std::vector<double> naive;
  for (int round = 0; round < 5; ++round) {
    for (const QString& query : typed) {
      for (qsizetype n = 1; n <= query.size(); ++n) {
        measure(view, keys, [&] { state.setSearchQuery(query.left(n)); });
        naive.push_back(naiveKeystroke(services.iptv.liveChannels(), query.left(n)));
      }
      for (qsizetype n = query.size() - 1; n >= 0; --n)
        measure(view, keys, [&] { state.setSearchQuery(query.left(n)); });
    }
  }

  // Switching between the big category, a small one and the collections.
  Figures switches;
  const QStringList categories{QStringLiteral("1001"), QStringLiteral("196"), QStringLiteral("favorites"),
                               QStringLiteral("1002"), QStringLiteral("recent"), QStringLiteral("196")};
  for (int round = 0; round < 8; ++round)
    for (const QString& id : categories)
      measure(view, switches, [&] { state.chooseCategory(id); });

  std::printf("channels=%d keystroke_p95_ms=%.2f keystroke_state_p95_ms=%.2f naive_keystroke_p95_ms=%.2f "
              "category_switch_p95_ms=%.2f category_switch_state_p95_ms=%.2f\n",
              int(services.iptv.liveChannels().size()), p95(keys.frame), p95(keys.state), p95(naive),
              p95(switches.frame), p95(switches.state));
  ParentalControlService::useStorage(nullptr);
  return 0;
}
