#include "mpv_core.h"

#include <mpv/client.h>

#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace orbit::video {
namespace {

// One background thread ends the instances handed to it, in order. It is joined at shut-down
// so no instance is still ending while the process goes away.
class Endings {
 public:
  static constexpr std::chrono::seconds kQuietBeforeTrim{2};

  void add(mpv_handle* handle) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(handle);
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    m_wake.notify_one();
  }

  void waitForAll() {
    {
      std::lock_guard lock(m_mutex);
      if (!m_thread.joinable()) return;
      m_stop = true;
      m_wake.notify_one();
    }
    m_thread.join();
    std::lock_guard lock(m_mutex);
    m_thread = std::thread();
    m_stop = false;
  }

 private:
  void run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      if (m_queue.empty() && !m_stop &&
          !m_wake.wait_for(lock, kQuietBeforeTrim, [this] { return m_stop || !m_queue.empty(); })) {
        // Quiet for a while: hand the ended streams' freed memory back. Not while streams are
        // being switched, as trimming holds the allocator's locks the new stream needs.
        lock.unlock();
        malloc_trim(0);
        lock.lock();
      }
      m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
      if (m_queue.empty()) return;  // stopping, nothing left
      mpv_handle* handle = m_queue.front();
      m_queue.pop_front();
      lock.unlock();
      mpv_terminate_destroy(handle);
      lock.lock();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<mpv_handle*> m_queue;
  std::thread m_thread;
  bool m_stop = false;
};

Endings& endings() {
  static Endings* instance = new Endings;  // outlives every static destructor that may use it
  return *instance;
}

}  // namespace

std::shared_ptr<MpvCore> MpvCore::create() {
  mpv_handle* handle = mpv_create();
  if (!handle) return nullptr;
  return std::shared_ptr<MpvCore>(new MpvCore(handle));
}

MpvCore::~MpvCore() { endings().add(m_handle); }

void MpvCore::waitForEndings() { endings().waitForAll(); }

}  // namespace orbit::video
