/*
 * Provides the record shared by the test libraries: each call opens the file named by
 * ORBIT_STANDIN_LOG, appends one line and closes it again, and does nothing when the variable is
 * unset.
 */
#include "standin_log.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace standin {

void record(const std::string& line) {
  const char* path = std::getenv("ORBIT_STANDIN_LOG");
  if (!path) return;
  if (FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // The size counts the terminating null, so a size of 1 or less means empty input and yields an
  // empty string.
  if (size <= 1) return {};
  std::string out(size_t(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace standin
