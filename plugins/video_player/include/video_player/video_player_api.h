// The video back end as the application sees it. Implemented by the video_player plug-in
// over libmpv; the application reaches it through the engine by the name "video_player".
#pragma once

#include <QString>
#include <QVariantMap>

namespace orbit::video {

inline constexpr const char* kPluginName = "video_player";

class VideoPlayerApi {
 public:
  virtual ~VideoPlayerApi() = default;

  // Options applied to every player created afterwards. The map uses the application's keys
  // ("fastSeek", "lowLatency", "video.decoders", "player"); an empty map restores the back end's
  // defaults. Returns false, with the reason in *error, when the back end rejects the map; the
  // options in force are then unchanged.
  virtual bool setGlobalOptions(const QVariantMap& options, QString* error) = 0;
};

}  // namespace orbit::video
