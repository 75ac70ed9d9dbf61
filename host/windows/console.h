// Where the program's output goes: the console of the process that started it, or a new console
// when a debugger is attached and there is none; otherwise nowhere.
#pragma once

namespace orbit::host {

void attachOutputConsole();

}  // namespace orbit::host
