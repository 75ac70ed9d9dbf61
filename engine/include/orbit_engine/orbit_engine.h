// The engine boundary: what a host program needs to start the user-interface engine,
// show its view, hand it plug-ins and learn when the first frame is ready.
// Plain C so that any host (Linux, Windows) can use it without Qt.
#ifndef ORBIT_ENGINE_H
#define ORBIT_ENGINE_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(ORBIT_ENGINE_BUILD)
#    define ORBIT_ENGINE_EXPORT __declspec(dllexport)
#  else
#    define ORBIT_ENGINE_EXPORT __declspec(dllimport)
#  endif
#else
#  define ORBIT_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OrbitEngine OrbitEngine;
typedef struct OrbitViewController OrbitViewController;
typedef struct OrbitView OrbitView;
typedef struct OrbitPluginRegistrar OrbitPluginRegistrar;

// What the engine is created with. Paths are UTF-8; relative paths are taken from the
// folder of the running program.
typedef struct {
  const char* assets_path;        // fonts and images of the application
  const char* icu_data_path;      // locale data for toolkits that need a file (Qt: unused, may be null)
  const char* app_library_path;   // the compiled application, exporting orbit_app_main
  int entrypoint_argc;            // command-line arguments handed to the application
  const char* const* entrypoint_argv;
} OrbitProject;

// Identity the desktop uses to group and pin the program's windows. Call before
// OrbitEngineCreate.
ORBIT_ENGINE_EXPORT void OrbitEngineSetApplicationId(const char* application_id);

// An engine, or null when the toolkit cannot start.
ORBIT_ENGINE_EXPORT OrbitEngine* OrbitEngineCreate(const OrbitProject* project);

// A view controller of the given size (logical pixels on Linux, physical on Windows) that owns
// the engine from now on; null when the application library cannot be loaded or the view cannot
// be created. The application's entry runs on the engine's loop once the loop starts, after the
// host has registered its plug-ins.
ORBIT_ENGINE_EXPORT OrbitViewController* OrbitViewControllerCreate(int width, int height,
                                                                  OrbitEngine* engine);
ORBIT_ENGINE_EXPORT OrbitEngine* OrbitViewControllerGetEngine(OrbitViewController* controller);
ORBIT_ENGINE_EXPORT OrbitView* OrbitViewControllerGetView(OrbitViewController* controller);
ORBIT_ENGINE_EXPORT intptr_t OrbitViewGetNativeWindow(OrbitView* view);

// Schedules a frame, so that the next-frame callback fires even when the first frame was
// already drawn.
ORBIT_ENGINE_EXPORT void OrbitViewControllerForceRedraw(OrbitViewController* controller);

// Shuts the view and the engine down.
ORBIT_ENGINE_EXPORT void OrbitViewControllerDestroy(OrbitViewController* controller);

// The registrar a plug-in of that name registers with.
ORBIT_ENGINE_EXPORT OrbitPluginRegistrar* OrbitEngineGetPluginRegistrar(OrbitEngine* engine,
                                                                       const char* plugin_name);

// Runs once, after the application's first frame is ready to be shown.
typedef void (*OrbitNextFrameCallback)(void* user_data);
ORBIT_ENGINE_EXPORT void OrbitEngineSetNextFrameCallback(OrbitEngine* engine,
                                                         OrbitNextFrameCallback callback,
                                                         void* user_data);

ORBIT_ENGINE_EXPORT void OrbitEngineReloadSystemFonts(OrbitEngine* engine);

// The engine's standard output and error follow a console attached after start.
ORBIT_ENGINE_EXPORT void OrbitEngineResyncOutputStreams(void);

#if defined(_WIN32)
// Offers a message of the host's top-level window (a HWND) to the engine. Returns non-zero when
// the engine handled it; *result is then the window procedure's answer.
ORBIT_ENGINE_EXPORT int OrbitViewControllerHandleTopLevelWindowProc(
    OrbitViewController* controller, intptr_t window, unsigned message, uintptr_t wparam,
    intptr_t lparam, intptr_t* result);

// The DPI of a monitor (an HMONITOR); 96 is 100 %.
ORBIT_ENGINE_EXPORT unsigned OrbitDesktopGetDpiForMonitor(intptr_t monitor);
#endif

// Top-level window of the view, for hosts that let the engine own it (Linux).
ORBIT_ENGINE_EXPORT void OrbitViewSetTitle(OrbitView* view, const char* title);
ORBIT_ENGINE_EXPORT void OrbitViewSetGeometry(OrbitView* view, int x, int y, int width, int height);
ORBIT_ENGINE_EXPORT void OrbitViewSetIconFile(OrbitView* view, const char* png_path);
ORBIT_ENGINE_EXPORT void OrbitViewShow(OrbitView* view);

// Runs the engine's loop until the last window closes; returns the exit code.
ORBIT_ENGINE_EXPORT int OrbitEngineRunLoop(OrbitEngine* engine);

// --- For plug-ins -------------------------------------------------------------------------

// Publishes the plug-in's interface object under its name; the engine calls destroy (when not
// null) at shut-down. The application finds it by name.
ORBIT_ENGINE_EXPORT void OrbitPluginRegistrarPublish(OrbitPluginRegistrar* registrar, void* api,
                                                     void (*destroy)(void* api));
ORBIT_ENGINE_EXPORT const char* OrbitPluginRegistrarName(OrbitPluginRegistrar* registrar);
ORBIT_ENGINE_EXPORT int OrbitPluginRegistrarArgumentCount(OrbitPluginRegistrar* registrar);
ORBIT_ENGINE_EXPORT const char* OrbitPluginRegistrarArgument(OrbitPluginRegistrar* registrar,
                                                             int index);

#ifdef __cplusplus
}
#endif

#endif
