// A top-level Win32 window at the DPI of its monitor, with the application icon, the taskbar
// identity and the title bar that follows the system's light or dark app mode. Subclasses put
// their content in one child window, which always fills the client area.
#pragma once

#include <windows.h>

#include <string>

#include "host_rules.h"

namespace orbit::host {

class Win32Window {
 public:
  Win32Window();
  virtual ~Win32Window();

  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window, hidden, at the logical placement scaled to the DPI of the monitor
  // nearest its origin. False when the window or its content cannot be created.
  bool openWindow(const std::wstring& title, const Placement& logical);

  // Destroys the window (after onWindowDestroyed) and, once no window object is left in the
  // process, unregisters the window class.
  void destroy();

  // Closing the window ends the message loop.
  void setQuitOnClose(bool quitOnClose) { m_quitOnClose = quitOnClose; }

  HWND handle() const { return m_window; }

 protected:
  virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
  // The window exists, hidden; false stops the opening.
  virtual bool onWindowCreated();
  virtual void onWindowDestroyed();

  void setChildContent(HWND content);
  RECT clientArea() const;

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam,
                                          LPARAM lparam) noexcept;
  static Win32Window* fromHandle(HWND window);
  static void registerWindowClass();
  void setIcons();
  void setWindowIdentity();
  void applyTitleBarTheme();

  HWND m_window = nullptr;
  HWND m_child = nullptr;
  bool m_quitOnClose = false;
};

// The application icon (resource 101) at a system icon size (SM_CXICON or SM_CXSMICON).
HICON loadApplicationIcon(int widthMetric, int heightMetric);

}  // namespace orbit::host
