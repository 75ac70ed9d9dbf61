// One libmpv instance, shared by its player (GUI thread) and its renderer (render thread).
// libmpv wants the render context freed before the instance ends, so whichever of the two lets
// go last ends it; ending waits for the network, so it happens on a background thread.
#pragma once

#include <atomic>
#include <memory>

struct mpv_handle;

namespace orbit::video {

class MpvCore {
 public:
  // Null when libmpv cannot create an instance.
  static std::shared_ptr<MpvCore> create();
  ~MpvCore();

  MpvCore(const MpvCore&) = delete;
  MpvCore& operator=(const MpvCore&) = delete;

  mpv_handle* handle() const { return m_handle; }

  // Set by the renderer once its render context exists (a drawn player waits for it).
  std::atomic<bool> rendererReady{false};

  // Waits until every instance handed to the background has ended (at shut-down).
  static void waitForEndings();

 private:
  explicit MpvCore(mpv_handle* handle) : m_handle(handle) {}
  mpv_handle* m_handle;
};

}  // namespace orbit::video
