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
// Per player
inline constexpr const char* kConfig = "config";
inline constexpr const char* kLoadScripts = "load-scripts";
inline constexpr const char* kOsc = "osc";
inline constexpr const char* kInputDefaultBindings = "input-default-bindings";
inline constexpr const char* kVo = "vo";
inline constexpr const char* kAo = "ao";
inline constexpr const char* kKeepOpen = "keep-open";
inline constexpr const char* kIdle = "idle";
inline constexpr const char* kKeepAspect = "keepaspect";
inline constexpr const char* kUserAgent = "user-agent";
inline constexpr const char* kHttpHeaderFields = "http-header-fields";
// Properties
inline constexpr const char* kPause = "pause";
inline constexpr const char* kTimePos = "time-pos";
inline constexpr const char* kDuration = "duration";
inline constexpr const char* kVolume = "volume";
inline constexpr const char* kSpeed = "speed";
inline constexpr const char* kVideoParams = "video-params";
inline constexpr const char* kEofReached = "eof-reached";
inline constexpr const char* kPausedForCache = "paused-for-cache";
inline constexpr const char* kTrackList = "track-list";
inline constexpr const char* kAudioId = "aid";
inline constexpr const char* kSubtitleId = "sid";
// Commands and values
inline constexpr const char* kLoadFile = "loadfile";
inline constexpr const char* kSeek = "seek";
inline constexpr const char* kSeekAbsoluteKeyframes = "absolute+keyframes";
inline constexpr const char* kStop = "stop";
inline constexpr const char* kVoLibmpv = "libmpv";
inline constexpr const char* kNull = "null";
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
