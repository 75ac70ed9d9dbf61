// dwmapi.dll for the tests: records the window attributes the host sets (Wine's own accepts
// them without a trace).
#include <windows.h>

#include <string>

#include "standin_log.h"

extern "C" HRESULT WINAPI DwmSetWindowAttribute(HWND, DWORD attribute, const void* value, DWORD size) {
  std::string line = "dwm attribute=" + std::to_string(attribute);
  if (value && size == sizeof(BOOL)) line += " value=" + std::to_string(*static_cast<const BOOL*>(value));
  standin::record(line);
  return S_OK;
}
