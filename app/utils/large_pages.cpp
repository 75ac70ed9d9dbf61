/*
 * Hands out 2 MiB pieces aligned to their size: on Linux by mmap with a huge-page hint, elsewhere
 * by aligned new. One shared ready list, guarded by one mutex, is filled by the thread of each
 * live reserve and drained by allocateLargePiece(true). The condition variable wakes fillers when
 * a piece is taken or a reserve stops.
 */
#include "large_pages.h"

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orbit {

namespace {

// The ready pieces of the reserves alive, taken by any thread that allocates.
struct ReadyPieces {
  std::mutex lock;
  std::condition_variable taken;
  std::vector<LargePiece> pieces;
};
ReadyPieces& ready() {
  static ReadyPieces instance;
  return instance;
}

LargePiece takeReadyPiece() {
  ReadyPieces& r = ready();
  const std::lock_guard guard(r.lock);
  if (r.pieces.empty()) return nullptr;
  LargePiece piece = std::move(r.pieces.back());
  r.pieces.pop_back();
  r.taken.notify_all();
  return piece;
}

LargePiece mapPiece(bool hugePage);

}  // namespace

struct LargePieceReserve::State {
  std::thread filler;
  bool stopping = false;  // under ready().lock
};

LargePieceReserve::LargePieceReserve(int ahead) {
  if (ahead <= 0) return;
  m_state = std::make_unique<State>();
  m_state->filler = std::thread([state = m_state.get(), ahead] {
    ReadyPieces& r = ready();
    std::unique_lock hold(r.lock);
    for (;;) {
      // The list is shared, so pieces made by other reserves count toward `ahead` as well.
      r.taken.wait(hold, [&] { return state->stopping || int(r.pieces.size()) < ahead; });
      if (state->stopping) return;
      // The lock is released while the piece is mapped and touched, so allocating threads can take
      // pieces in the meantime.
      hold.unlock();
      LargePiece piece = mapPiece(true);
      // Every page written once: the system puts memory behind all of it now, on this thread.
      for (std::size_t at = 0; at < kLargePieceBytes; at += 4096) piece[at] = 0;
      hold.lock();
      r.pieces.push_back(std::move(piece));
    }
  });
}

void LargePieceReserve::stopFilling() {
  if (!m_state || !m_state->filler.joinable()) return;
  {
    const std::lock_guard guard(ready().lock);
    // The flag is set under the same lock the wait reads, so the filler cannot miss this notify.
    m_state->stopping = true;
    ready().taken.notify_all();
  }
  m_state->filler.join();
}

LargePieceReserve::~LargePieceReserve() {
  if (!m_state) return;
  stopFilling();
  // This takes every ready piece, including those other reserves made. Because guard is destroyed
  // before left, the pieces are unmapped after the lock is released.
  std::vector<LargePiece> left;
  const std::lock_guard guard(ready().lock);
  left.swap(ready().pieces);
}

LargePiece allocateLargePiece(bool hugePage) {
  if (hugePage)
    if (LargePiece piece = takeReadyPiece()) return piece;
  return mapPiece(hugePage);
}

#if defined(__linux__)

void LargePieceDeleter::operator()(char* piece) const {
  if (piece) munmap(piece, kLargePieceBytes);
}

namespace {

LargePiece mapPiece(bool hugePage) {
  // Twice the size, then the aligned middle is kept: a huge page needs a 2 MiB boundary.
  const std::size_t span = 2 * kLargePieceBytes;
  void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  // Take start 0x7f0000123000: aligned is 0x7f0000200000. The 0xDD000 bytes before it are
  // unmapped, and so are the 0x123000 bytes after 0x7f0000400000.
  const std::uintptr_t aligned = (start + kLargePieceBytes - 1) & ~(std::uintptr_t(kLargePieceBytes) - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t end = aligned + kLargePieceBytes;
  if (start + span > end) munmap(reinterpret_cast<void*>(end), start + span - end);
  char* piece = reinterpret_cast<char*>(aligned);
  if (hugePage) madvise(piece, kLargePieceBytes, MADV_HUGEPAGE);  // a refusal leaves small pages
  return LargePiece(piece);
}

}  // namespace

#else

void LargePieceDeleter::operator()(char* piece) const {
  ::operator delete[](piece, std::align_val_t(kLargePieceBytes));
}

namespace {

LargePiece mapPiece(bool) {
  return LargePiece(static_cast<char*>(::operator new[](kLargePieceBytes, std::align_val_t(kLargePieceBytes))));
}

}  // namespace

#endif

void moveToHugePage(LargePiece& piece, std::size_t used) {
  // Only `used` bytes are copied; on assignment, the old piece is freed by its deleter.
  LargePiece huge = allocateLargePiece(true);
  std::memcpy(huge.get(), piece.get(), used);
  piece = std::move(huge);
}

}  // namespace orbit
