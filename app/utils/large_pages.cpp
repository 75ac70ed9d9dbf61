#include "large_pages.h"

#include <cstdint>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orbit {

#if defined(__linux__)

void LargePieceDeleter::operator()(char* piece) const {
  if (piece) munmap(piece, kLargePieceBytes);
}

LargePiece allocateLargePiece(bool hugePage) {
  // Twice the size, then the aligned middle is kept: a huge page needs a 2 MiB boundary.
  const std::size_t span = 2 * kLargePieceBytes;
  void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kLargePieceBytes - 1) & ~(std::uintptr_t(kLargePieceBytes) - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t end = aligned + kLargePieceBytes;
  if (start + span > end) munmap(reinterpret_cast<void*>(end), start + span - end);
  char* piece = reinterpret_cast<char*>(aligned);
  if (hugePage) madvise(piece, kLargePieceBytes, MADV_HUGEPAGE);  // a refusal leaves small pages
  return LargePiece(piece);
}

#else

void LargePieceDeleter::operator()(char* piece) const {
  ::operator delete[](piece, std::align_val_t(kLargePieceBytes));
}

LargePiece allocateLargePiece(bool) {
  return LargePiece(static_cast<char*>(::operator new[](kLargePieceBytes, std::align_val_t(kLargePieceBytes))));
}

#endif

void moveToHugePage(LargePiece& piece, std::size_t used) {
  LargePiece huge = allocateLargePiece(true);
  std::memcpy(huge.get(), piece.get(), used);
  piece = std::move(huge);
}

}  // namespace orbit
