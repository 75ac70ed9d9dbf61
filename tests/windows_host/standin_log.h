// The stand-ins' record: one line per event, appended to the file named by ORBIT_STANDIN_LOG.
#pragma once

#include <string>

namespace standin {

void record(const std::string& line);
std::string utf8(const wchar_t* text);

}  // namespace standin
