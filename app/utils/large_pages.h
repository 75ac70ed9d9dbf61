// Memory in pieces of 2 MiB for the catalogue's big tables. A piece can be asked to come as one
// transparent huge page where the system offers them: filling a 200,000-entry catalogue then costs
// a few dozen page faults instead of tens of thousands, and far fewer TLB misses when it is read.
#pragma once

#include <cstddef>
#include <memory>

namespace orbit {

inline constexpr std::size_t kLargePieceBytes = std::size_t(2) << 20;

struct LargePieceDeleter {
  void operator()(char* piece) const;
};
using LargePiece = std::unique_ptr<char[], LargePieceDeleter>;

// kLargePieceBytes of memory aligned to its size; its pages come as they are first touched, or
// all at once as a huge page when hugePage is set and the system allows it. Throws
// std::bad_alloc when there is no memory.
LargePiece allocateLargePiece(bool hugePage);

// A table whose first piece fills past this is a big one: the piece moves to a huge page, so
// small tables stay small and big ones stop paying a fault per 4 KiB.
inline constexpr std::size_t kHugePageFrom = std::size_t(128) << 10;

// Replaces piece with a huge-page one holding the same first `used` bytes.
void moveToHugePage(LargePiece& piece, std::size_t used);

// While it lives, keeps a few huge-page pieces ready, their memory already in place, made on a
// thread of its own: a big list being loaded then fills pieces that another processor core got
// ready instead of waiting for fresh memory itself (the system clears each new page before handing
// it over, the slowest part of filling a fresh table). allocateLargePiece(true) takes ready pieces
// first; those left when the reserve ends go back to the system. A reserve of none does nothing.
class LargePieceReserve {
 public:
  explicit LargePieceReserve(int ahead);
  ~LargePieceReserve();
  // No more pieces are made; those ready can still be taken until the reserve ends (for when the
  // end of what is being read is in sight).
  void stopFilling();
  LargePieceReserve(const LargePieceReserve&) = delete;
  LargePieceReserve& operator=(const LargePieceReserve&) = delete;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace orbit
