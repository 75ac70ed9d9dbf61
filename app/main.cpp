/*
 * Sets up the application inside the engine's host. It applies process-wide Qt settings, installs
 * the log handler, takes the video, URL and deep-link plugins from the host, then loads the local
 * store, fonts, the QML module, the image cache and finally the root view. main is a coroutine
 * that suspends while the store initialises, so everything after that await runs only once the
 * store is ready. orbit_app_main is the C entry point through which the host starts main.
 */
#include "main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickWindow>

#include "devtools/screenshot_tour.h"
#include "orbit_engine/app_host.h"
#include "deep_link/deep_link_api.h"
#include "services/app_settings.h"
#include "services/image_cache.h"
#include "services/platform_plugins.h"
#include "services/storage_service.h"
#include "theme/orbit_theme.h"
#include "utils/log_handler.h"
#include "utils/memory_reuse.h"
#include "url_launcher/url_launcher_api.h"
#include "video_player/video_player_api.h"

// Registration function that Qt's QML module tooling generates for the OrbitPlayer module. It is
// called before the root view is loaded.
void qml_register_types_OrbitPlayer();

namespace orbit::app {
namespace {

const QUrl kRootView(QStringLiteral("qrc:/OrbitPlayer/OrbitPlayerApp.qml"));

// Qt carries the locale data of every language itself; building the Portuguese locale once
// makes sure it is there before the first date is formatted.
void prepareDateFormatting() {
  const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
  if (portuguese.language() != QLocale::Portuguese)
    qDebug() << "[Main] Portuguese date names are not available";
}

// A desktop window turns freely; there is no orientation to request.
void allowAllOrientations() {}

}  // namespace

QVariantMap videoBackendOptions() {
  // Top-level values are native types, while the nested player map holds strings only.
  // setGlobalOptions decides what it accepts.
  return {
      {QStringLiteral("fastSeek"), true},
      {QStringLiteral("lowLatency"), 1},
      {QStringLiteral("video.decoders"),
       QStringList{"D3D11", "NVDEC", "DXVA", "MediaCodec", "VideoToolbox", "VT", "VAAPI", "CUDA",
                   "FFmpeg"}},
      {QStringLiteral("player"),
       QVariantMap{{QStringLiteral("buffer"), QStringLiteral("2000+4000")},
                   {QStringLiteral("avio.reconnect"), QStringLiteral("1")},
                   {QStringLiteral("avio.reconnect_delay_max"), QStringLiteral("3")},
                   {QStringLiteral("avio.timeout"), QStringLiteral("10000000")}}},
  };
}

bool registerVideoBackend(video::VideoPlayerApi* api) {
  // Returns false without touching anything when the host has no video plugin.
  if (!api) return false;
  QString error;
  // The error text is collected but not read. On rejection the back end is reset with an empty
  // option map.
  if (api->setGlobalOptions(videoBackendOptions(), &error)) return true;
  api->setGlobalOptions({}, nullptr);
  return false;
}

void loadBundledFonts(const QString& assetsPath) {
  const QDir fonts(QDir(assetsPath).filePath(QStringLiteral("fonts")));
  // Only .ttf files directly inside assets/fonts are loaded. A file that fails to load is logged
  // and skipped.
  const QStringList files = fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files);
  for (const QString& file : files) {
    if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
      qDebug().noquote() << "[Main] Font not loaded:" << file;
  }
  // The default font is set whether or not any file loaded.
  QFont font(QString::fromLatin1(kFontFamily));
  font.setPixelSize(14);
  QGuiApplication::setFont(font);
}

QCoro::Task<> main(AppHost* host) {
  keepFreedMemoryForReuse();
  // Installed first, before the rest of start-up logs anything, and given the settings' secrets.
  installLogHandler(AppSettings::instance().secrets());
  QCoreApplication::setOrganizationName(QStringLiteral("OrbitPlayer"));
  QCoreApplication::setApplicationName(QStringLiteral("OrbitPlayer"));
  QCoreApplication::setApplicationVersion(AppSettings::instance().appVersion());
  // The one declared locale; every visible text is written in Portuguese regardless.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  // pluginApi gives an untyped pointer that is cast to the plugin's API. registerVideoBackend
  // handles a null result.
  auto* videoPlayer = static_cast<video::VideoPlayerApi*>(host->pluginApi(video::kPluginName));
  registerVideoBackend(videoPlayer);
  PlatformPlugins::instance().videoPlayer = videoPlayer;
  PlatformPlugins::instance().urlLauncher =
      static_cast<urllauncher::UrlLauncherApi*>(host->pluginApi(urllauncher::kPluginName));
  PlatformPlugins::instance().deepLink =
      static_cast<deeplink::DeepLinkApi*>(host->pluginApi(deeplink::kPluginName));
  prepareDateFormatting();
  allowAllOrientations();

  // Control returns to the caller here until the store is ready, and everything below depends on
  // it.
  co_await StorageService::instance().init();

  loadBundledFonts(host->assetsPath());
  // The types and the qrc import path must be in place before setRootComponent loads the root
  // view.
  qml_register_types_OrbitPlayer();
  host->qmlEngine()->addImportPath(QStringLiteral("qrc:/"));  // where the module's qmldir lives
  host->qmlEngine()->setNetworkAccessManagerFactory(
      new ImageCacheFactory(ImageCacheFactory::defaultDirectory()));
  host->window()->setColor(QColor::fromRgba(palette::background));
  // If the root view fails to load, the process exits with code 1 and the tour never starts.
  if (!host->setRootComponent(kRootView)) {
    QCoreApplication::exit(1);
    co_return;
  }
  // Started only after the root view exists, because the shots look up items inside it.
  ScreenshotTour::startIfRequested(host->window(), host->arguments());
}

}  // namespace orbit::app

extern "C" __attribute__((visibility("default"))) void orbit_app_main(orbit::AppHost* host) {
  // The returned task is not kept, so the host gets control back at main's first suspension.
  orbit::app::main(host);
}
