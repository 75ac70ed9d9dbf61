#include "mpv_log_anchor.h"

#include <mpv/client.h>

#include <QDebug>

#include "mpv_options.h"

namespace orbit::video {

// Starts an idle libmpv instance with no configuration and null video and audio outputs, asks it
// for warning-level log messages and relays them to the Qt debug log on the thread owning
// m_events. If its options or initialisation fail, the core is dropped and the anchor does
// nothing.
MpvLogAnchor::MpvLogAnchor() : m_core(MpvCore::create()) {
  if (!m_core) return;
  mpv_handle* handle = m_core->handle();
  const MpvOptionList options = {{mpvname::kConfig, "no"}, {mpvname::kIdle, "yes"},
                                 {mpvname::kVo, mpvname::kNull}, {mpvname::kAo, mpvname::kNull}};
  if (!applyMpvOptions(handle, options, nullptr) || mpv_initialize(handle) < 0) {
    m_core.reset();
    return;
  }
  mpv_set_wakeup_callback(
      handle,
      [](void* self) {
        auto* anchor = static_cast<MpvLogAnchor*>(self);
        // Only the first wake-up since the last drain posts a queued call; drain() clears the flag
        // before reading, so a wake-up during the drain posts again.
        if (anchor->m_posted.exchange(true)) return;
        QMetaObject::invokeMethod(&anchor->m_events, [anchor] { anchor->drain(); }, Qt::QueuedConnection);
      },
      this);
  mpv_request_log_messages(handle, "warn");
}

MpvLogAnchor::~MpvLogAnchor() {
  if (m_core) mpv_set_wakeup_callback(m_core->handle(), nullptr, nullptr);
}

void MpvLogAnchor::drain() {
  m_posted = false;
  for (;;) {
    // A timeout of 0 returns at once, and MPV_EVENT_NONE means the queue is empty.
    mpv_event* event = mpv_wait_event(m_core->handle(), 0);
    if (event->event_id == MPV_EVENT_NONE) return;
    if (event->event_id != MPV_EVENT_LOG_MESSAGE) continue;
    const auto* message = static_cast<const mpv_event_log_message*>(event->data);
    qDebug().noquote() << "[VideoPlayer]" << message->prefix << QString::fromUtf8(message->text).trimmed();
  }
}

}  // namespace orbit::video
