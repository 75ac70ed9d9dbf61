// An engine library for testing the Windows host. Its view is a Win32 child window that paints
// a still picture; it records each call of the host, treats the first redraw as the first frame
// (and records what the window looked like at that moment), then plays the steps listed in
// ORBIT_STANDIN_STEPS on the window, one every ORBIT_STANDIN_STEP_MS (50 unless set):
//   fontchange      sends WM_FONTCHANGE to the top-level window
//   theme:N         sets AppsUseLightTheme to N ("none" removes it), sends
//                   WM_DWMCOLORIZATIONCOLORCHANGED
//   dpi:N           sends WM_DPICHANGED for N DPI with a suggested rectangle at (100, 100)
//   close           posts WM_CLOSE
// ORBIT_STANDIN_FAIL=engine|controller|view makes that part of the creation fail.
#include <windows.h>
#include <shellscalingapi.h>
#include <shobjidl.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "orbit_engine/orbit_engine.h"
#include "standin_log.h"

using standin::record;

// Holds only the name the host asked for; it is echoed back in the "published" record.
struct OrbitPluginRegistrar {
  std::string name;
};

// Keeps every registrar it has handed out, so the pointers given to the host stay valid as long as
// the engine lives; the next-frame callback and its user data wait here until the first frame.
struct OrbitEngine {
  std::vector<std::unique_ptr<OrbitPluginRegistrar>> registrars;
  OrbitNextFrameCallback nextFrame = nullptr;
  void* nextFrameData = nullptr;
};

// Owns the engine once it is created; the same pointer is also handed to the host as its OrbitView
// handle.
struct OrbitViewController {
  std::unique_ptr<OrbitEngine> engine;
  HWND parking = nullptr;  // the view's parent until the host adopts it
  HWND view = nullptr;
  // Set on the first drawn frame, so the first-frame work runs only once per controller.
  bool frameDrawn = false;
  // Makes only the first offered top-level message show up in the record.
  bool offeredMessages = false;
  // Queue of pending steps; the timer takes them from the front, one per tick.
  std::vector<std::string> steps;
};

namespace {

// Posted by ForceRedraw, so the first-frame work runs later from the message loop rather than
// inside the host's redraw call.
constexpr UINT kFrameMessage = WM_APP + 1;
// Timer id; WM_TIMER checks it so that no other timer on the view can play a step.
constexpr UINT_PTR kStepTimer = 1;
constexpr const wchar_t* kViewClass = L"OrbitStandInView";
constexpr const wchar_t* kThemeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Returns an empty string when the variable is unset, so none of the "engine", "controller" or
// "view" checks match and creation succeeds.
std::string failing() {
  const char* value = std::getenv("ORBIT_STANDIN_FAIL");
  return value ? value : "";
}

// Splits the variable on commas and drops empty entries, so "fontchange,,close" gives two steps
// and an unset variable gives none.
std::vector<std::string> plannedSteps() {
  std::vector<std::string> steps;
  const char* value = std::getenv("ORBIT_STANDIN_STEPS");
  std::stringstream list(value ? value : "");
  for (std::string step; std::getline(list, step, ',');)
    if (!step.empty()) steps.push_back(step);
  return steps;
}

// A null pointer is shown as "(null)" in the record instead of being used to build a std::string.
std::string text(const char* value) { return value ? value : "(null)"; }

// Formats a rectangle as "left,top WxH"; for example {100,100,1380,820} becomes "100,100
// 1280x720".
std::string rectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// GA_ROOT gives the top-level ancestor; until the host adopts the view, that ancestor is the
// hidden parking popup, so child=1 in the record can mean either parent.
void recordWindow(OrbitViewController* controller, const std::string& when) {
  HWND top = GetAncestor(controller->view, GA_ROOT);
  RECT window{}, client{}, view{};
  GetWindowRect(top, &window);
  GetClientRect(top, &client);
  GetClientRect(controller->view, &view);
  wchar_t title[256] = L"";
  GetWindowTextW(top, title, 256);
  record(when + " visible=" + std::to_string(IsWindowVisible(top) ? 1 : 0) +
         " window=" + rectText(window) + " client=" + rectText(client) + " view=" + rectText(view) +
         " child=" + std::to_string(GetParent(controller->view) == top ? 1 : 0) +
         " focus=" + std::to_string(GetFocus() == controller->view ? 1 : 0) +
         " title=" + standin::utf8(title));
}

void paint(HWND view) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(view, &ps);
  RECT area;
  GetClientRect(view, &area);
  // A vertical gradient from the application's night blue to its deep violet.
  const int height = area.bottom > 0 ? area.bottom : 1;
  // Paints 4-pixel bands with t running from 0 up to about 255; at height 720 and y=360, t=127,
  // which gives the color RGB(20, 17, 51).
  for (int y = 0; y < height; y += 4) {
    const int t = y * 255 / height;
    HBRUSH band = CreateSolidBrush(RGB(11 + t * 20 / 255, 16 + t * 4 / 255, 32 + t * 40 / 255));
    RECT line{0, y, area.right, y + 4};
    FillRect(dc, &line, band);
    DeleteObject(band);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(240, 240, 255));
  // A negative height requests the character height in pixels: height/12, so 60 at a height of
  // 720, drawn bottom-aligned in the upper half.
  HFONT font = CreateFontW(-height / 12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                           ANTIALIASED_QUALITY, 0, L"Tahoma");
  HGDIOBJ old = SelectObject(dc, font);
  RECT title = area;
  title.bottom = area.bottom / 2;
  DrawTextW(dc, L"OrbitPlayer", -1, &title, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
  // The old font is selected back in first, because a font must not be deleted while a DC still
  // has it selected.
  SelectObject(dc, old);
  DeleteObject(font);
  font = CreateFontW(-height / 36, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                     ANTIALIASED_QUALITY, 0, L"Tahoma");
  old = SelectObject(dc, font);
  SetTextColor(dc, RGB(170, 180, 220));
  RECT note = area;
  // The note starts height/40 below the middle; at a height of 720 that is 360 + 18 = 378.
  note.top = area.bottom / 2 + height / 40;
  DrawTextW(dc, L"motor substituto de teste \x2014 vista filha Win32", -1, &note,
            DT_CENTER | DT_TOP | DT_SINGLELINE);
  SelectObject(dc, old);
  DeleteObject(font);
  EndPaint(view, &ps);
}

// "none" deletes the AppsUseLightTheme value; any other text is read as a number with stoul and
// stored as a DWORD.
void setTheme(const std::string& value) {
  if (value == "none") {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme");
    return;
  }
  const DWORD light = DWORD(std::stoul(value));
  RegSetKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme", REG_DWORD, &light, sizeof(light));
}

// Plays one step per timer tick; the tick after the last step finds the queue empty and kills the
// timer.
void playStep(OrbitViewController* controller) {
  if (controller->steps.empty()) {
    KillTimer(controller->view, kStepTimer);
    return;
  }
  const std::string step = controller->steps.front();
  controller->steps.erase(controller->steps.begin());
  HWND top = GetAncestor(controller->view, GA_ROOT);
  record("step " + step);
  if (step == "fontchange") {
    SendMessageW(top, WM_FONTCHANGE, 0, 0);
  } else if (step.rfind("theme:", 0) == 0) {
    setTheme(step.substr(6));
    SendMessageW(top, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  } else if (step.rfind("dpi:", 0) == 0) {
    const int dpi = std::stoi(step.substr(4));
    // Scales 1280x720 from 96 DPI; dpi:144 gives the rectangle 100,100 1920x1080. SendMessage
    // returns only after the host has handled the message, so the window recorded next already
    // reflects its handling.
    RECT suggested{100, 100, 100 + 1280 * dpi / 96, 100 + 720 * dpi / 96};
    SendMessageW(top, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    recordWindow(controller, "resized");
  } else if (step == "close") {
    // Posted, not sent, so the close is handled after this timer handler returns.
    PostMessageW(top, WM_CLOSE, 0, 0);
  }
}

// Does nothing until the host has set a next-frame callback, so a redraw that comes earlier is
// ignored and a later redraw tries again. The window is recorded before and after the callback to
// show what the host changes at the first frame.
void drawFirstFrame(OrbitViewController* controller) {
  OrbitEngine* engine = controller->engine.get();
  if (controller->frameDrawn || !engine->nextFrame) return;
  controller->frameDrawn = true;
  recordWindow(controller, "frame");
  engine->nextFrame(engine->nextFrameData);
  recordWindow(controller, "shown");
  // The steps are read from the environment only now, at the first frame, and the timer starts
  // only if there is at least one; its interval defaults to 50 ms.
  controller->steps = plannedSteps();
  const char* interval = std::getenv("ORBIT_STANDIN_STEP_MS");
  if (!controller->steps.empty())
    SetTimer(controller->view, kStepTimer, interval ? UINT(std::atoi(interval)) : 50, nullptr);
}

LRESULT CALLBACK viewProcedure(HWND view, UINT message, WPARAM wparam, LPARAM lparam) {
  // GWLP_USERDATA stays zero on the parking window and on the view until creation stores the
  // controller, which is why the cases below check for null.
  auto* controller = reinterpret_cast<OrbitViewController*>(GetWindowLongPtrW(view, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT:
      paint(view);
      return 0;
    case kFrameMessage:
      if (controller) drawFirstFrame(controller);
      return 0;
    // Records which icon the host sets, then passes the message on so the icon is still applied.
    case WM_SETICON:
      record(std::string("view icon ") + (wparam == ICON_BIG ? "big" : "small") +
             (lparam ? "" : " (none)"));
      return DefWindowProcW(view, message, wparam, lparam);
    case WM_TIMER:
      if (controller && wparam == kStepTimer) playStep(controller);
      return 0;
    default:
      return DefWindowProcW(view, message, wparam, lparam);
  }
}

// The static flag stays false if RegisterClassW fails, so the next call tries to register again.
void registerViewClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSW viewClass{};
  viewClass.lpfnWndProc = viewProcedure;
  viewClass.hInstance = GetModuleHandleW(nullptr);
  viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  viewClass.lpszClassName = kViewClass;
  registered = RegisterClassW(&viewClass) != 0;
}

}  // namespace

extern "C" {

// Records the process's explicit AppUserModelID, or "(none)" if there is none, and frees the
// returned string with CoTaskMemFree. The project arguments are recorded before the failure check,
// so they appear in the record even when engine creation is made to fail.
OrbitEngine* OrbitEngineCreate(const OrbitProject* project) {
  wchar_t* processId = nullptr;
  std::string identity = "(none)";
  if (SUCCEEDED(GetCurrentProcessExplicitAppUserModelID(&processId)) && processId) {
    identity = standin::utf8(processId);
    CoTaskMemFree(processId);
  }
  record("engine assets=" + text(project->assets_path) + " icu=" + text(project->icu_data_path) +
         " app=" + text(project->app_library_path) + " identity=" + identity);
  for (int i = 0; i < project->entrypoint_argc; ++i)
    record("argument " + std::string(project->entrypoint_argv[i]));
  if (failing() == "engine") return nullptr;
  return new OrbitEngine;
}

// On a "controller" failure, null is returned before the engine is taken over; otherwise the
// controller owns the engine from here on.
OrbitViewController* OrbitViewControllerCreate(int width, int height, OrbitEngine* engine) {
  record("controller " + std::to_string(width) + "x" + std::to_string(height));
  if (failing() == "controller") return nullptr;
  registerViewClass();
  auto* controller = new OrbitViewController;
  controller->engine.reset(engine);
  // A hidden popup that parents the view until the host reparents it; the view is WS_VISIBLE but
  // shows only once it has a visible parent.
  controller->parking = CreateWindowExW(0, kViewClass, L"", WS_POPUP, 0, 0, width, height, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
  controller->view = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                     controller->parking, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Messages sent during CreateWindowExW arrive before this line, so the view procedure sees a
  // null controller for them.
  SetWindowLongPtrW(controller->view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(controller));
  return controller;
}

OrbitEngine* OrbitViewControllerGetEngine(OrbitViewController* controller) {
  return controller ? controller->engine.get() : nullptr;
}

// The view handle is the controller pointer itself; OrbitViewGetNativeWindow casts it back to
// reach the child window.
OrbitView* OrbitViewControllerGetView(OrbitViewController* controller) {
  if (!controller || failing() == "view") return nullptr;
  return reinterpret_cast<OrbitView*>(controller);
}

intptr_t OrbitViewGetNativeWindow(OrbitView* view) {
  return reinterpret_cast<intptr_t>(reinterpret_cast<OrbitViewController*>(view)->view);
}

// The background is not erased because paint() covers the whole client area; the posted message
// then triggers the first-frame handling.
void OrbitViewControllerForceRedraw(OrbitViewController* controller) {
  record("redraw");
  InvalidateRect(controller->view, nullptr, FALSE);
  PostMessageW(controller->view, kFrameMessage, 0, 0);
}

// The view is destroyed before the parking window, so a view that was never adopted is not
// destroyed a second time along with its parent.
void OrbitViewControllerDestroy(OrbitViewController* controller) {
  if (!controller) return;
  record("destroy");
  DestroyWindow(controller->view);
  DestroyWindow(controller->parking);
  delete controller;
}

// Returning 0 handles no message, which leaves every one to the host; only the first offer is
// recorded.
int OrbitViewControllerHandleTopLevelWindowProc(OrbitViewController* controller, intptr_t,
                                                unsigned, uintptr_t, intptr_t, intptr_t*) {
  if (!controller->offeredMessages) record("offered");
  controller->offeredMessages = true;
  return 0;
}

// Returns the horizontal effective DPI of the monitor; the vertical value is read and then
// ignored.
unsigned OrbitDesktopGetDpiForMonitor(intptr_t monitor) {
  UINT x = 96, y = 96;
  GetDpiForMonitor(reinterpret_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &x, &y);
  record("dpi " + std::to_string(x));
  return x;
}

// Each call adds a new registrar, even for a name already seen, and the engine keeps it.
OrbitPluginRegistrar* OrbitEngineGetPluginRegistrar(OrbitEngine* engine, const char* name) {
  record("registrar " + text(name));
  engine->registrars.push_back(std::make_unique<OrbitPluginRegistrar>(OrbitPluginRegistrar{name}));
  return engine->registrars.back().get();
}

void OrbitPluginRegistrarPublish(OrbitPluginRegistrar* registrar, void*, void (*)(void*)) {
  record("published " + registrar->name);
}

// Stored for drawFirstFrame, which calls it once with the user data.
void OrbitEngineSetNextFrameCallback(OrbitEngine* engine, OrbitNextFrameCallback callback,
                                     void* user_data) {
  record("next-frame callback");
  engine->nextFrame = callback;
  engine->nextFrameData = user_data;
}

void OrbitEngineReloadSystemFonts(OrbitEngine*) { record("fonts reloaded"); }

void OrbitEngineResyncOutputStreams(void) { record("streams resynced"); }

}  // extern "C"
