// Draws one player's pictures through libmpv's render API: OpenGL into the view's framebuffer,
// or the software renderer into plain pixels where there is no OpenGL.
#pragma once

#include <functional>
#include <memory>

#include "mpv_core.h"
#include "video_player/video_player_api.h"

struct mpv_render_context;

namespace orbit::video {

class MpvRenderer final : public VideoRenderer {
 public:
  // Null when libmpv cannot make a render context.
  static std::unique_ptr<MpvRenderer> create(std::shared_ptr<MpvCore> core, GlProcResolver resolver,
                                             void* glContext, std::function<void()> onFrame);
  ~MpvRenderer() override;

  void renderOpenGl(int framebuffer, int width, int height) override;
  void renderSoftware(unsigned char* pixels, int width, int height, qsizetype stride) override;

 private:
  MpvRenderer(std::shared_ptr<MpvCore> core, std::function<void()> onFrame)
      : m_core(std::move(core)), m_onFrame(std::move(onFrame)) {}

  std::shared_ptr<MpvCore> m_core;
  std::function<void()> m_onFrame;
  mpv_render_context* m_context = nullptr;
};

}  // namespace orbit::video
