// orbit_iptv on Linux: starts the engine with the application from "data" beside the program,
// registers the plug-ins, and shows the window once the first frame is ready.
#include <cstdio>
#include <vector>

#include "deep_link/deep_link_plugin.h"
#include "orbit_engine/orbit_engine.h"
#include "url_launcher/url_launcher_plugin.h"
#include "video_player/video_player_plugin.h"

namespace {

constexpr const char* kApplicationId = "OrbitPlayer.IPTV.App.v1";
constexpr const char* kWindowTitle = "OrbitPlayer";
constexpr int kOriginX = 10;
constexpr int kOriginY = 10;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The next-frame callback: its user data is the OrbitView, so the window appears only once the
// first frame is reported.
void showWindow(void* view) { OrbitViewShow(static_cast<OrbitView*>(view)); }

}  // namespace

int main(int argc, char** argv) {
  OrbitEngineSetApplicationId(kApplicationId);

  // Drops the program path; the remaining arguments go to the application.
  std::vector<const char*> arguments(argv + 1, argv + argc);
  // The engine resolves relative paths against the program's folder, not the working directory.
  const OrbitProject project{"data/assets", nullptr, "data/app.so", int(arguments.size()),
                             arguments.data()};

  OrbitEngine* engine = OrbitEngineCreate(&project);
  if (!engine) {
    std::fprintf(stderr, "[Host] The engine could not be created.\n");
    return 1;
  }
  OrbitViewController* controller = OrbitViewControllerCreate(kWidth, kHeight, engine);
  if (!controller) {
    std::fprintf(stderr, "[Host] The view could not be created.\n");
    return 1;
  }

  // Registered after the controller exists but before the loop runs, so they are in place when the
  // application entry runs on the loop's first turn.
  DeepLinkPluginRegisterWithRegistrar(OrbitEngineGetPluginRegistrar(engine, "deep_link"));
  VideoPlayerPluginRegisterWithRegistrar(OrbitEngineGetPluginRegistrar(engine, "video_player"));
  UrlLauncherPluginRegisterWithRegistrar(OrbitEngineGetPluginRegistrar(engine, "url_launcher"));

  OrbitView* view = OrbitViewControllerGetView(controller);
  OrbitViewSetTitle(view, kWindowTitle);
  OrbitViewSetGeometry(view, kOriginX, kOriginY, kWidth, kHeight);
  OrbitViewSetIconFile(view, "data/assets/icons/app_icon_256.png");

  OrbitEngineSetNextFrameCallback(engine, showWindow, view);
  // The root is not set yet, so this only repaints; the report that shows the window comes after
  // the application sets its root.
  OrbitViewControllerForceRedraw(controller);

  const int exitCode = OrbitEngineRunLoop(engine);
  // Tears down the view, then the engine with the plug-ins' APIs and the QGuiApplication.
  OrbitViewControllerDestroy(controller);
  return exitCode;
}
