/*
 * Wraps one libmpv render context tied to the player's core. create() builds it for OpenGL, or for
 * the software renderer when there is no GL resolver, hooks libmpv's update callback to the
 * caller's onFrame and marks the core ready so the player may load its stream. The view then calls
 * renderOpenGl or renderSoftware each time it draws, and each of them takes the pending update
 * before rendering.
 */
#include "mpv_renderer.h"

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/render_gl.h>

namespace orbit::video {

std::unique_ptr<MpvRenderer> MpvRenderer::create(std::shared_ptr<MpvCore> core,
                                                 GlProcResolver resolver, void* glContext,
                                                 std::function<void()> onFrame) {
  // Built before the context so that its address can serve as the update callback's user data.
  std::unique_ptr<MpvRenderer> renderer(new MpvRenderer(core, std::move(onFrame)));
  mpv_opengl_init_params glParams{resolver, glContext};
  const char* apiType = resolver ? MPV_RENDER_API_TYPE_OPENGL : MPV_RENDER_API_TYPE_SW;
  // libmpv reads parameters up to the first MPV_RENDER_PARAM_INVALID, so in software mode the
  // middle entry ends the list and no OpenGL parameters are passed.
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(apiType)},
      resolver ? mpv_render_param{MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glParams}
               : mpv_render_param{MPV_RENDER_PARAM_INVALID, nullptr},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (mpv_render_context_create(&renderer->m_context, core->handle(), params) < 0) return nullptr;
  mpv_render_context_set_update_callback(
      renderer->m_context,
      [](void* self) {
        auto* r = static_cast<MpvRenderer*>(self);
        if (r->m_onFrame) r->m_onFrame();
      },
      renderer.get());
  // Set only once the context exists; the wake-up reaches the player's event handling, which then
  // finds the flag set.
  core->rendererReady = true;
  mpv_wakeup(core->handle());  // the player opens its stream now
  return renderer;
}

MpvRenderer::~MpvRenderer() {
  if (!m_context) return;
  // The callback is cleared before the free so libmpv stops calling into this object while the
  // context goes away.
  mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
  mpv_render_context_free(m_context);
}

void MpvRenderer::renderOpenGl(int framebuffer, int width, int height) {
  mpv_render_context_update(m_context);
  mpv_opengl_fbo fbo{framebuffer, width, height, 0};
  int flip = 0;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
      {MPV_RENDER_PARAM_FLIP_Y, &flip},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  mpv_render_context_render(m_context, params);
}

void MpvRenderer::renderSoftware(unsigned char* pixels, int width, int height, qsizetype stride) {
  mpv_render_context_update(m_context);
  int size[2] = {width, height};
  size_t rowBytes = size_t(stride);
  char format[] = "rgb0";
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_SW_SIZE, size},
      {MPV_RENDER_PARAM_SW_FORMAT, format},
      {MPV_RENDER_PARAM_SW_STRIDE, &rowBytes},
      {MPV_RENDER_PARAM_SW_POINTER, pixels},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  mpv_render_context_render(m_context, params);
  // The renderer leaves the padding byte as it was; the view wants opaque pixels.
  for (int y = 0; y < height; ++y) {
    // Each pixel takes four bytes and rows are stride bytes apart; with width 2 and stride 12,
    // bytes 3 and 7 of each row become 0xff and the last four padding bytes are left untouched.
    unsigned char* row = pixels + y * stride;
    for (int x = 0; x < width; ++x) row[x * 4 + 3] = 0xff;
  }
}

}  // namespace orbit::video
