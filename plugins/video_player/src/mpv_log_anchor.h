// libmpv sends the network library's messages through the first instance that started and,
// once that one ends, prints them to standard error unfiltered, stream addresses and their
// passwords included. This idle instance starts first and lives as long as the back end, so
// those messages always arrive here and go through the application's log (and its redaction).
#pragma once

#include <QObject>

#include <atomic>
#include <memory>

#include "mpv_core.h"

namespace orbit::video {

class MpvLogAnchor {
 public:
  MpvLogAnchor();
  ~MpvLogAnchor();

 private:
  void drain();

  std::shared_ptr<MpvCore> m_core;
  QObject m_events;
  std::atomic<bool> m_posted{false};
};

}  // namespace orbit::video
