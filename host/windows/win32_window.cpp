/*
 * Base for a Win32 top-level window. openWindow registers the shared class once, places the window
 * at the nearest monitor's DPI, and passes the object through creation so the window procedure
 * routes messages to the virtual handleMessage. After creation it sets the icons, the taskbar
 * identity and the title bar, then calls onWindowCreated. destroy calls onWindowDestroyed,
 * destroys the window and unregisters the class once no window object remains.
 */
#include "win32_window.h"

#include <dwmapi.h>
#include <propvarutil.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <optional>

#include "orbit_engine/orbit_engine.h"
#include "resources/resource.h"

// Older SDK headers (MinGW's among them) lack the attribute's name.
#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

namespace orbit::host {

namespace {

// Every Win32Window shares this class, and so this window procedure.
constexpr const wchar_t* kWindowClassName = L"ORBIT_IPTV_HOST_WINDOW";
constexpr const wchar_t* kThemeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t* kThemeValue = L"AppsUseLightTheme";
// PKEY_AppUserModel_ID, spelled out: MinGW's headers declare it without a definition to link.
constexpr PROPERTYKEY kAppUserModelIdKey{
    {0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}}, 5};

// Live window objects in the process; the class goes when the last one does.
int g_liveWindows = 0;
// Set only when registration succeeds, so a failed registration is tried again on the next
// openWindow.
bool g_classRegistered = false;

// The frame follows the monitor's DPI (Windows 10 from 1607 has it; older systems don't).
void enableNonClientDpiScaling(HWND window) {
  // Looked up at run time so the program still starts where User32 lacks the function; it is
  // called while the window handles WM_NCCREATE.
  HMODULE user32 = LoadLibraryW(L"User32.dll");
  if (!user32) return;
  using EnableFn = BOOL(WINAPI*)(HWND);
  if (auto enable = reinterpret_cast<EnableFn>(
          reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling"))))
    enable(window);
  FreeLibrary(user32);
}

std::optional<std::uint32_t> readAppsUseLightTheme() {
  DWORD value = 0;
  DWORD size = sizeof(value);
  // Any failure, such as a missing key or a value that is not a DWORD, gives no value and leaves
  // the title bar as it is.
  if (RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kThemeValue, RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS)
    return std::nullopt;
  return value;
}

}  // namespace

HICON loadApplicationIcon(int widthMetric, int heightMetric) {
  // Sizes come from system metrics; a missing resource gives a null icon, which setIcons and
  // attachEngineView skip.
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP_ICON),
                                       IMAGE_ICON, GetSystemMetrics(widthMetric),
                                       GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

Win32Window::Win32Window() { ++g_liveWindows; }

Win32Window::~Win32Window() {
  // Decremented before destroy, so the last object's destroy sees zero and unregisters the class.
  --g_liveWindows;
  destroy();
}

void Win32Window::registerWindowClass() {
  if (g_classRegistered) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = nullptr;
  windowClass.hIcon = loadApplicationIcon(SM_CXICON, SM_CYICON);
  windowClass.hIconSm = loadApplicationIcon(SM_CXSMICON, SM_CYSMICON);
  windowClass.lpszClassName = kWindowClassName;
  g_classRegistered = RegisterClassExW(&windowClass) != 0;
}

bool Win32Window::openWindow(const std::wstring& title, const Placement& logical) {
  // Any window this object already has is destroyed first, so opening again replaces it.
  destroy();
  registerWindowClass();

  const POINT origin{logical.x, logical.y};
  HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
  // The logical origin picks the monitor; its DPI scales the placement, or 96 when it can't be
  // read.
  const unsigned dpi = OrbitDesktopGetDpiForMonitor(reinterpret_cast<intptr_t>(monitor));
  const Placement placement = scaledPlacement(logical, dpi);

  // Passing this lets WM_NCCREATE store the object and set m_window before CreateWindowExW
  // returns, which the setup calls below rely on.
  HWND window = CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                placement.x, placement.y, placement.width, placement.height,
                                nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!window) return false;

  setIcons();
  setWindowIdentity();
  applyTitleBarTheme();
  return onWindowCreated();
}

void Win32Window::setIcons() {
  HICON big = loadApplicationIcon(SM_CXICON, SM_CYICON);
  HICON small = loadApplicationIcon(SM_CXSMICON, SM_CYSMICON);
  if (big) {
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    // Also set on the class, which every window of this class shares.
    SetClassLongPtrW(m_window, GCLP_HICON, reinterpret_cast<LONG_PTR>(big));
  }
  if (small) {
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    SetClassLongPtrW(m_window, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(small));
  }
}

// The window's own taskbar identity, next to the process-wide one.
void Win32Window::setWindowIdentity() {
  IPropertyStore* store = nullptr;
  // If the store can't be had, the window keeps only the process-wide identity that WinMain sets.
  if (FAILED(SHGetPropertyStoreForWindow(m_window, IID_PPV_ARGS(&store))) || !store) return;
  PROPVARIANT value;
  if (SUCCEEDED(InitPropVariantFromString(kAppUserModelId, &value))) {
    if (SUCCEEDED(store->SetValue(kAppUserModelIdKey, value))) store->Commit();
    PropVariantClear(&value);
  }
  store->Release();
}

void Win32Window::applyTitleBarTheme() {
  // Also rerun on WM_DWMCOLORIZATIONCOLORCHANGED, so a theme switch reaches a window that is
  // already open.
  const TitleBar titleBar = titleBarFor(readAppsUseLightTheme());
  if (titleBar == TitleBar::Unchanged) return;
  const BOOL dark = titleBar == TitleBar::Dark ? TRUE : FALSE;
  DwmSetWindowAttribute(m_window, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, sizeof(dark));
}

void Win32Window::destroy() {
  // The hook runs while the window still exists; it may run again from WM_DESTROY, so overrides
  // must allow repeated calls.
  onWindowDestroyed();
  if (m_window) {
    HWND window = m_window;
    // Cleared before DestroyWindow: WM_DESTROY calls destroy again, and with no handle left the
    // window is not destroyed twice.
    m_window = nullptr;
    DestroyWindow(window);
  }
  // Only when no window object is alive; a window closed by the user keeps the class until its
  // object is destroyed.
  if (g_liveWindows == 0 && g_classRegistered) {
    UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
    g_classRegistered = false;
  }
}

Win32Window* Win32Window::fromHandle(HWND window) {
  // Zero until WM_NCCREATE stores the pointer, so earlier messages go straight to DefWindowProcW.
  return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    enableNonClientDpiScaling(window);
    self->m_window = window;
  } else if (Win32Window* self = fromHandle(window)) {
    // A routed message skips the DefWindowProcW call below, so handleMessage must either handle
    // each message or pass it on.
    return self->handleMessage(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      // The handle is already being destroyed, so it is cleared before destroy runs the hook and
      // the class check.
      m_window = nullptr;
      destroy();
      if (m_quitOnClose) PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      // lparam holds the rectangle Windows suggests for the new DPI.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      // The child always fills the client area; before setChildContent there is nothing to resize.
      if (m_child) {
        const RECT area = clientArea();
        MoveWindow(m_child, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   TRUE);
      }
      return 0;
    case WM_ACTIVATE:
      // On every WM_ACTIVATE, whether activating or not, focus is handed to the child.
      if (m_child) SetFocus(m_child);
      return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      applyTitleBarTheme();
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool Win32Window::onWindowCreated() { return true; }

void Win32Window::onWindowDestroyed() {}

// Reparents the view into this window, sizes it to the client area and gives it focus; WM_SIZE
// keeps it sized from then on.
void Win32Window::setChildContent(HWND content) {
  m_child = content;
  SetParent(content, m_window);
  const RECT area = clientArea();
  MoveWindow(content, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  SetFocus(content);
}

RECT Win32Window::clientArea() const {
  RECT area{};
  // With no window, GetClientRect fails and the rectangle stays all zero.
  GetClientRect(m_window, &area);
  return area;
}

}  // namespace orbit::host
