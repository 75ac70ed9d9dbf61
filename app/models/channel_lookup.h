// Finding a channel by the number a viewer types on the remote.
#pragma once

#include <optional>

#include "models/catalogue_list.h"

namespace orbit {

// First rule that finds one: a channel numbered "#n" or "n"; the n-th channel of the list
// (from 1); a channel whose trimmed name begins with n and a blank. The row, or none.
std::optional<qsizetype> findChannelByNumber(const LiveChannelList& channels, int number);

}  // namespace orbit
