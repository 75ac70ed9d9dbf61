#pragma once

#include <memory>

#include "mpv_log_anchor.h"
#include "mpv_options.h"
#include "video_player/video_player_api.h"

namespace orbit::video {

// The libmpv back end: keeps the global options that every player starts with and makes the
// players.
class MpvBackend final : public VideoPlayerApi {
 public:
  MpvBackend();
  ~MpvBackend() override;

  bool setGlobalOptions(const QVariantMap& options, QString* error) override;
  std::unique_ptr<VideoPlayer> createPlayer(const QString& url, const HttpHeaders& headers,
                                            VideoOutput output, QString* error) override;

  // Base options followed by the accepted global options, in order.
  const MpvOptionList& globalOptions() const { return m_globalOptions; }

 private:
  // First, before any player or option probe starts an instance.
  std::unique_ptr<MpvLogAnchor> m_logAnchor;
  MpvOptionList m_globalOptions = baseMpvOptions();
};

}  // namespace orbit::video
