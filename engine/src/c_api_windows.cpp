// The engine boundary's Windows-only functions, for the Win32 host.
#include <windows.h>
#include <shellscalingapi.h>

#include <cstdio>

#include "orbit_engine/orbit_engine.h"

extern "C" {

int OrbitViewControllerHandleTopLevelWindowProc(OrbitViewController*, intptr_t, unsigned,
                                                uintptr_t, intptr_t, intptr_t*) {
  // Qt's view is a native child window with its own window procedure; nothing of the
  // top-level window's messages needs the engine.
  return 0;
}

unsigned OrbitDesktopGetDpiForMonitor(intptr_t monitor) {
  UINT dpiX = 96;
  UINT dpiY = 96;
  if (!monitor ||
      FAILED(GetDpiForMonitor(reinterpret_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
    return 96;
  return dpiX;
}

}  // extern "C"
