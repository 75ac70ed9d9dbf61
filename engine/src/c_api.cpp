// The C functions of the engine boundary, over the engine and view-controller objects.
#include <QIcon>
#include <QQuickView>

#include <cstdio>

#include "engine.h"
#include "orbit_engine/orbit_engine.h"
#include "view_controller.h"

// Never instantiated: each OrbitView pointer is the controller's QQuickView cast to this type, and
// asQuickView casts it back.
struct OrbitView {};  // opaque: an OrbitView* is the controller's QQuickView

namespace {
QQuickView* asQuickView(OrbitView* view) { return reinterpret_cast<QQuickView*>(view); }
}  // namespace

extern "C" {

// A static setter, so the Linux host calls it before OrbitEngineCreate builds the QGuiApplication.
void OrbitEngineSetApplicationId(const char* application_id) {
  QGuiApplication::setDesktopFileName(QString::fromUtf8(application_id));
}

// A null project gives null; the engine copies the project's paths and arguments, so its strings
// need only outlive this call.
OrbitEngine* OrbitEngineCreate(const OrbitProject* project) {
  if (!project) return nullptr;
  return new OrbitEngine(*project);
}

// A null engine, a non-positive size or an application library that cannot load returns null, and
// the caller still owns the engine; on success the controller owns it.
OrbitViewController* OrbitViewControllerCreate(int width, int height, OrbitEngine* engine) {
  if (!engine || width <= 0 || height <= 0) return nullptr;
  return OrbitViewController::create(width, height, engine);
}

OrbitEngine* OrbitViewControllerGetEngine(OrbitViewController* controller) {
  return controller ? controller->engine() : nullptr;
}

OrbitView* OrbitViewControllerGetView(OrbitViewController* controller) {
  return controller ? reinterpret_cast<OrbitView*>(controller->view()) : nullptr;
}

intptr_t OrbitViewGetNativeWindow(OrbitView* view) {
  return view ? static_cast<intptr_t>(asQuickView(view)->winId()) : 0;
}

void OrbitViewControllerForceRedraw(OrbitViewController* controller) {
  if (controller) controller->forceRedraw();
}

// Deletes the view, then the engine, which releases the plug-ins' published APIs before shutting
// down the QGuiApplication; a null controller does nothing.
void OrbitViewControllerDestroy(OrbitViewController* controller) { delete controller; }

OrbitPluginRegistrar* OrbitEngineGetPluginRegistrar(OrbitEngine* engine, const char* plugin_name) {
  // The first call for a name creates its registrar; later calls with that name return the same
  // one.
  return engine && plugin_name ? engine->registrar(plugin_name) : nullptr;
}

// A controller calls it at most once, when it reports its first frame.
void OrbitEngineSetNextFrameCallback(OrbitEngine* engine, OrbitNextFrameCallback callback,
                                     void* user_data) {
  if (!engine) return;
  engine->nextFrameCallback = callback;
  engine->nextFrameUserData = user_data;
}

void OrbitEngineReloadSystemFonts(OrbitEngine*) {
  // Qt follows font installation by itself (fontconfig on Linux, WM_FONTCHANGE on Windows).
}

void OrbitEngineResyncOutputStreams(void) {
#if defined(_WIN32)
  // This library may use another C runtime than the host: point its streams at the console
  // the host attached or created.
  if (std::freopen("CONOUT$", "w", stdout) == nullptr) std::fflush(stdout);
  if (std::freopen("CONOUT$", "w", stderr) == nullptr) std::fflush(stderr);
#else
  std::fflush(stdout);
  std::fflush(stderr);
#endif
}

void OrbitViewSetTitle(OrbitView* view, const char* title) {
  if (view) asQuickView(view)->setTitle(QString::fromUtf8(title));
}

void OrbitViewSetGeometry(OrbitView* view, int x, int y, int width, int height) {
  if (view) asQuickView(view)->setGeometry(x, y, width, height);
}

void OrbitViewSetIconFile(OrbitView* view, const char* png_path) {
  if (view) asQuickView(view)->setIcon(QIcon(orbitResolveProjectPath(png_path)));
}

void OrbitViewShow(OrbitView* view) {
  if (view) asQuickView(view)->show();
}

// Blocks until Qt's loop quits; the application entry and the first-frame report come from
// zero-delay timers, so they run only inside this loop.
int OrbitEngineRunLoop(OrbitEngine*) { return QGuiApplication::exec(); }

void OrbitPluginRegistrarPublish(OrbitPluginRegistrar* registrar, void* api,
                                 void (*destroy)(void*)) {
  if (!registrar) return;
  // Releases the previously published API through its own destroy function before storing the new
  // pair; the registrar's destructor releases the last one.
  if (registrar->api && registrar->destroy) registrar->destroy(registrar->api);
  registrar->api = api;
  registrar->destroy = destroy;
}

const char* OrbitPluginRegistrarName(OrbitPluginRegistrar* registrar) {
  return registrar ? registrar->name.constData() : "";
}

int OrbitPluginRegistrarArgumentCount(OrbitPluginRegistrar* registrar) {
  return registrar ? int(registrar->engine->entrypointArgumentsUtf8.size()) : 0;
}

const char* OrbitPluginRegistrarArgument(OrbitPluginRegistrar* registrar, int index) {
  // Indices outside 0 to count minus one give null; the returned strings belong to the engine.
  if (!registrar || index < 0 || index >= registrar->engine->entrypointArgumentsUtf8.size())
    return nullptr;
  return registrar->engine->entrypointArgumentsUtf8.at(index).constData();
}

}  // extern "C"
