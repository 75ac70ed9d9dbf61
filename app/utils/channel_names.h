// Channel-name texts the live views show: the name without quality words and bracketed tags,
// and the quality tag to show beside it.
#pragma once

#include <QString>

namespace orbit::channelnames {

// "CANAL HD [BR]" is "CANAL"; a name that would become empty is returned unchanged.
QString getCleanChannelName(const QString& name);

// "4K", "FHD", "HD" or "SD" by plain substring tests; "HD" when none is found.
QString getQualityTag(const QString& name);

}  // namespace orbit::channelnames
