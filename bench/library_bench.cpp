// The films section on one category of N films (20,000 unless given): opening the category,
// search keystrokes, and scrolling the poster grid, each step up to the next frame drawn by the
// real view offscreen. Posters come from the provider stand-in through the image disk cache, as
// in the program. For scale, the same scroll over a bare grid of plain tiles: what the toolkit
// itself costs per frame. Prints
//   films open_ms search_p95_ms scroll_frame_p95_ms scroll_frame_max_ms bare_scroll_frame_p95_ms
// Usage: library_bench [FILMS]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app_view.h"
#include "local_services.h"
#include "provider_emulator.h"
#include "screens/library/library_sections.h"
#include "services/image_cache.h"
#include "services/parental_control_service.h"

using namespace orbit;

namespace {

const char* const kTitles[] = {"O Último Voo", "Cidade Partida", "Noite Estrelada", "A Grande Jornada", "Maré Alta",
                               "Sombras do Passado", "Caminho de Volta", "Verão Eterno", "O Segredo", "Duna"};

void makeCatalogue(IptvService& iptv, int films, const QString& imageBase) {
  M3uCatalogue catalogue;
  catalogue.vodCategories = {{QStringLiteral("64"), QStringLiteral("Lançamentos")},
                             {QStringLiteral("65"), QStringLiteral("Ação")}};
  using F = CatalogueColumns<VodMovie>;
  for (int i = 0; i < films + 100; ++i) {  // the category, then a hundred more in another
    const qsizetype row = catalogue.vodMovies.addRow();
    const bool big = i < films;
    catalogue.vodMovies.setText(row, F::Id, QString::number(50000 + i));
    catalogue.vodMovies.setText(row, F::Name, QStringLiteral("%1 %2").arg(QLatin1String(kTitles[i % 10])).arg(i));
    catalogue.vodMovies.setText(row, F::Year, QString::number(2000 + i % 27));
    // One in five without artwork, as on real servers.
    if (i % 5) catalogue.vodMovies.setText(row, F::Poster, QStringLiteral("%1/posters/%2.jpg").arg(imageBase).arg(i));
    catalogue.vodMovies.setText(row, F::CategoryId, big ? QStringLiteral("64") : QStringLiteral("65"));
    catalogue.vodMovies.setText(row, F::CategoryName, big ? QStringLiteral("Lançamentos") : QStringLiteral("Ação"));
  }
  iptv.applyCatalogue(catalogue);
}

double p95(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[size_t(double(values.size() - 1) * 0.95)];
}

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Runs `step`, lets queued work run, then draws the view once.
double frameAfter(QQuickView& view, const std::function<void()>& step) {
  QElapsedTimer timer;
  timer.start();
  step();
  QCoreApplication::processEvents();
  view.grabWindow();  // polish, sync and a full software frame
  return msSince(timer);
}

// Scrolls `grid` down by one and a half rows per frame for `frames` frames, then to the end
// and back to the top in one jump each.
std::vector<double> scroll(QQuickView& view, QQuickItem* grid, int frames) {
  std::vector<double> times;
  const double row = grid->property("cellHeight").toDouble();
  for (int i = 1; i <= frames; ++i)
    times.push_back(frameAfter(view, [&] { grid->setProperty("contentY", i * row * 1.5); }));
  times.push_back(frameAfter(view, [&] { QMetaObject::invokeMethod(grid, "positionViewAtEnd"); }));
  times.push_back(frameAfter(view, [&] { QMetaObject::invokeMethod(grid, "positionViewAtBeginning"); }));
  return times;
}

bool ready(QQuickView& view) {
  if (view.status() == QQuickView::Ready) return true;
  for (const auto& error : view.errors()) std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication app(argc, argv);
  const int films = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 20000;
  constexpr int kScrollFrames = 400;

  test::ProviderEmulator provider({QStringLiteral("--live"), QStringLiteral("10")});
  if (!provider.ok()) {
    std::fprintf(stderr, "the provider stand-in did not start\n");
    return 1;
  }
  test::LocalServices services;
  ParentalControlService::useStorage(&services.storage);
  makeCatalogue(services.iptv, films, provider.base());
  VodScreenState::rememberedCategoryId() = QStringLiteral("65");
  QTemporaryDir cache;

  qml_register_types_OrbitPlayer();
  app::loadBundledFonts(QStringLiteral(ORBIT_ASSETS_DIR));
  VodScreenState state(services.iptv, services.storage);
  QQuickView view;
  view.engine()->setNetworkAccessManagerFactory(new ImageCacheFactory(cache.path()));
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1280, 720);
  view.setInitialProperties({{QStringLiteral("libraryState"), QVariant::fromValue<LibraryScreenState*>(&state)},
                             {QStringLiteral("series"), false}});
  view.setSource(QUrl(QStringLiteral("qrc:/OrbitPlayer/screens/library/LibraryScreen.qml")));
  if (!ready(view)) return 1;
  view.show();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  view.grabWindow();

  const double openMs = frameAfter(view, [&] { state.chooseCategory(QStringLiteral("64")); });
  const int listed = state.items()->rowCount();
  if (listed != films) {
    std::fprintf(stderr, "the category lists %d films\n", listed);
    return 1;
  }

  std::vector<double> keys;
  for (const QString& query : {QStringLiteral("noite 12"), QStringLiteral("2019"), QStringLiteral("duna")}) {
    for (qsizetype n = 1; n <= query.size(); ++n)
      keys.push_back(frameAfter(view, [&] { state.setSearchQuery(query.left(n)); }));
    keys.push_back(frameAfter(view, [&] { state.clearSearch(); }));
  }

  QQuickItem* grid = test::findItem(view.contentItem(), QStringLiteral("libraryGrid"));
  const std::vector<double> ours = scroll(view, grid, kScrollFrames);

  // The bare grid: the same cells and count, a plain tile and a label each.
  QQuickView bare;
  bare.setResizeMode(QQuickView::SizeRootObjectToView);
  bare.resize(1010, 720);  // the films grid's width beside its category column
  QQmlComponent component(bare.engine());
  component.setData(QStringLiteral("import QtQuick\nGridView { objectName: \"bareGrid\"; cellWidth: 248; "
                                   "cellHeight: 413; clip: true; model: %1\n"
                                   "delegate: Item { width: 248; height: 413; required property int index\n"
                                   "Rectangle { anchors.fill: parent; anchors.margins: 10; radius: 16; color: \"#0B1A14\" }\n"
                                   "Text { anchors.bottom: parent.bottom; text: \"Filme \" + parent.index; color: \"white\" } } }")
                        .arg(listed)
                        .toUtf8(),
                    QUrl());
  auto* bareGrid = qobject_cast<QQuickItem*>(component.create());
  if (!bareGrid) return 1;
  bare.setContent(QUrl(), &component, bareGrid);
  bare.show();
  bare.grabWindow();
  const std::vector<double> baseline = scroll(bare, bareGrid, kScrollFrames);

  std::printf("films=%d open_ms=%.2f search_p95_ms=%.2f scroll_frame_p95_ms=%.2f scroll_frame_max_ms=%.2f "
              "bare_scroll_frame_p95_ms=%.2f\n",
              listed, openMs, p95(keys), p95(ours), *std::max_element(ours.begin(), ours.end()), p95(baseline));
  ParentalControlService::useStorage(nullptr);
  return 0;
}
