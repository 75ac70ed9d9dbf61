/*
 * Builds the engine once the top-level window exists. The project's wide paths and UTF-8 arguments
 * become an OrbitProject, the controller is sized to the client area, the plug-ins are registered,
 * and the engine's native view becomes the window's only child. The window stays hidden until the
 * first-frame callback shows it, and the controller is released whenever the window is destroyed.
 */
#include "engine_host_window.h"

#include "deep_link/deep_link_plugin.h"
#include "url_launcher/url_launcher_plugin.h"
#include "video_player/video_player_plugin.h"

namespace orbit::host {

namespace {

std::string toUtf8(const std::wstring& text) {
  // wchar_t and char16_t have the same size on Windows, as WinMain asserts, so the buffer is read
  // as UTF-16 in place; an unpaired surrogate gives an empty string.
  return argumentToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

void showWhenDrawn(void* window) { ShowWindow(static_cast<HWND>(window), SW_SHOWNORMAL); }

}  // namespace

EngineHostWindow::EngineHostWindow(Project project) : m_project(std::move(project)) {}

// Releases the controller, and with it the engine, before the base destructor destroys the window.
EngineHostWindow::~EngineHostWindow() { m_controller.reset(); }

bool EngineHostWindow::onWindowCreated() {
  const RECT area = clientArea();
  // These strings outlive the OrbitProject that points into them; the engine copies what it needs
  // while it is created.
  const std::string assets = toUtf8(m_project.paths.assets);
  const std::string icuData = toUtf8(m_project.paths.icuData);
  const std::string application = toUtf8(m_project.paths.application);
  std::vector<const char*> arguments;
  for (const std::string& argument : m_project.entryArguments) arguments.push_back(argument.c_str());
  const OrbitProject project{assets.c_str(), icuData.c_str(), application.c_str(),
                             int(arguments.size()), arguments.data()};

  OrbitEngine* engine = OrbitEngineCreate(&project);
  if (!engine) return false;
  m_controller.reset(OrbitViewControllerCreate(area.right - area.left, area.bottom - area.top, engine));
  if (!m_controller) return false;
  OrbitView* view = OrbitViewControllerGetView(m_controller.get());
  if (!OrbitViewControllerGetEngine(m_controller.get()) || !view) return false;

  DeepLinkPluginRegisterWithRegistrar(OrbitEngineGetPluginRegistrar(engine, "deep_link"));
  VideoPlayerPluginRegisterWithRegistrar(OrbitEngineGetPluginRegistrar(engine, "video_player"));
  UrlLauncherPluginRegisterWithRegistrar(OrbitEngineGetPluginRegistrar(engine, "url_launcher"));

  attachEngineView(reinterpret_cast<HWND>(OrbitViewGetNativeWindow(view)));
  // The top-level window was created without WS_VISIBLE, so it stays hidden until the first frame
  // is reported.
  OrbitEngineSetNextFrameCallback(engine, showWhenDrawn, handle());
  OrbitViewControllerForceRedraw(m_controller.get());
  return true;
}

void EngineHostWindow::attachEngineView(HWND view) {
  setChildContent(view);
  if (HICON big = loadApplicationIcon(SM_CXICON, SM_CYICON))
    SendMessageW(view, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (HICON small = loadApplicationIcon(SM_CXSMICON, SM_CYSMICON))
    SendMessageW(view, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void EngineHostWindow::onWindowDestroyed() { m_controller.reset(); }

LRESULT EngineHostWindow::handleMessage(HWND window, UINT message, WPARAM wparam,
                                        LPARAM lparam) noexcept {
  if (m_controller) {
    intptr_t result = 0;
    // The engine sees each message first; a nonzero return means it handled the message, and its
    // result is returned.
    if (OrbitViewControllerHandleTopLevelWindowProc(m_controller.get(),
                                                    reinterpret_cast<intptr_t>(window), message,
                                                    wparam, lparam, &result))
      return result;
    if (message == WM_FONTCHANGE)
      OrbitEngineReloadSystemFonts(OrbitViewControllerGetEngine(m_controller.get()));
  }
  return Win32Window::handleMessage(window, message, wparam, lparam);
}

}  // namespace orbit::host
