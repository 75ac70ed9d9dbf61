// How the application's back-end options become libmpv options, and the libmpv option and
// property names the plug-in uses. The one place where those names are spelled.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <utility>
#include <vector>

struct mpv_handle;

namespace orbit::video {

namespace mpvname {
inline constexpr const char* kHwdec = "hwdec";
inline constexpr const char* kHrSeek = "hr-seek";
inline constexpr const char* kProfile = "profile";
inline constexpr const char* kCache = "cache";
inline constexpr const char* kCacheSecs = "cache-secs";
inline constexpr const char* kCachePauseWait = "cache-pause-wait";
inline constexpr const char* kStreamLavfOptions = "stream-lavf-o";
inline constexpr const char* kNetworkTimeout = "network-timeout";
inline constexpr const char* kYtdl = "ytdl";
}  // namespace mpvname

using MpvOptionList = std::vector<std::pair<QByteArray, QByteArray>>;

// Options every player gets whatever the application asks for.
MpvOptionList baseMpvOptions();

// Translates the application's option map. Returns false with a reason for keys or values the
// back end does not know.
bool translateOptions(const QVariantMap& options, MpvOptionList* out, QString* error);

// Sets the options on a handle that is not initialised yet; false at the first one libmpv
// refuses.
bool applyMpvOptions(mpv_handle* handle, const MpvOptionList& options, QString* error);

}  // namespace orbit::video
