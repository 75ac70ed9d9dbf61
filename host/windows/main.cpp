// orbit_iptv.exe: the taskbar identity, a console when there is one to follow, COM for the
// window's shell properties, then the window that hosts the engine until the viewer closes it.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <string>
#include <vector>

#include "console.h"
#include "engine_host_window.h"

namespace {

using namespace orbit::host;

constexpr const wchar_t* kAssetFolder = L"assets";

std::vector<std::u16string> commandLine() {
  std::vector<std::u16string> arguments;
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return arguments;
  for (int i = 0; i < count; ++i) arguments.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  LocalFree(argv);
  return arguments;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");
  SetCurrentProcessExplicitAppUserModelID(kAppUserModelId);
  attachOutputConsole();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  EngineHostWindow window(Project{projectPaths(kAssetFolder), entryArguments(commandLine())});
  if (!window.openWindow(kWindowTitle, {kOriginX, kOriginY, kWidth, kHeight})) {
    window.destroy();
    return 1;
  }
  window.setQuitOnClose(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CoUninitialize();
  window.destroy();
  return 0;
}
