/*
 * Gives the process a console for output: it keeps the parent's console when one attaches and
 * gives up without a debugger; otherwise it allocates a console and reopens the C, C++ and engine
 * library's streams on it.
 */
#include "console.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

#include "orbit_engine/orbit_engine.h"

namespace orbit::host {

namespace {

void reopenOnConsole(FILE* stream) {
  FILE* reopened = nullptr;
  if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) _dup2(_fileno(stdout), _fileno(stream));
}

}  // namespace

void attachOutputConsole() {
  if (AttachConsole(ATTACH_PARENT_PROCESS) || !IsDebuggerPresent()) return;
  if (!AllocConsole()) return;
  reopenOnConsole(stdout);
  reopenOnConsole(stderr);
  std::ios::sync_with_stdio();
  OrbitEngineResyncOutputStreams();
}

}  // namespace orbit::host
