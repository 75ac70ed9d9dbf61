// A growable array of plain values in 2 MiB pieces: growing never moves or copies what is
// stored, and a big array sits on huge pages (see large_pages.h). Copies are deep.
#pragma once

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "utils/large_pages.h"

namespace orbit {

template <typename T>
class LargeArray {
  static_assert(std::is_trivially_copyable_v<T> && kLargePieceBytes % sizeof(T) == 0);

 public:
  LargeArray() = default;
  LargeArray(const LargeArray& other) { *this = other; }
  LargeArray& operator=(const LargeArray& other) {
    if (this == &other) return *this;
    clear();
    const bool huge = other.m_size * sizeof(T) >= kHugePageFrom;
    for (std::size_t done = 0; done < other.m_size; done += kPerPiece) {
      m_pieces.push_back(allocateLargePiece(huge));
      std::memcpy(m_pieces.back().get(), other.m_pieces[done / kPerPiece].get(),
                  std::min(kPerPiece, other.m_size - done) * sizeof(T));
    }
    m_size = other.m_size;
    return *this;
  }
  LargeArray(LargeArray&& other) noexcept
      : m_pieces(std::move(other.m_pieces)), m_size(std::exchange(other.m_size, 0)) {}
  LargeArray& operator=(LargeArray&& other) noexcept {
    m_pieces = std::move(other.m_pieces);
    m_size = std::exchange(other.m_size, 0);
    return *this;
  }

  std::size_t size() const { return m_size; }
  T& operator[](std::size_t i) { return piece(i)[i % kPerPiece]; }
  const T& operator[](std::size_t i) const { return piece(i)[i % kPerPiece]; }

  // count more values, each T{}.
  void grow(std::size_t count) {
    constexpr std::size_t kHugeFrom = kHugePageFrom / sizeof(T);
    if (m_pieces.size() == 1 && m_size < kHugeFrom && m_size + count >= kHugeFrom)
      moveToHugePage(m_pieces.front(), m_size * sizeof(T));
    while (count > 0) {
      if (m_size == m_pieces.size() * kPerPiece) m_pieces.push_back(allocateLargePiece(!m_pieces.empty()));
      const std::size_t room = std::min(count, m_pieces.size() * kPerPiece - m_size);
      std::fill_n(&(*this)[m_size], room, T{});
      m_size += room;
      count -= room;
    }
  }
  void push_back(const T& value) {
    grow(1);
    (*this)[m_size - 1] = value;
  }
  void clear() {
    m_pieces.clear();
    m_size = 0;
  }

  std::size_t memoryBytes() const { return m_pieces.size() * kLargePieceBytes; }

 private:
  static constexpr std::size_t kPerPiece = kLargePieceBytes / sizeof(T);
  T* piece(std::size_t i) const { return reinterpret_cast<T*>(m_pieces[i / kPerPiece].get()); }

  std::vector<LargePiece> m_pieces;
  std::size_t m_size = 0;
};

// Values per index, stored only up to the last index whose value is not T{} (those past it read
// as T{}): when few indexes or none have a value, little or nothing is kept.
template <typename T>
class TailArray {
 public:
  T at(std::size_t i) const { return i < m_values.size() ? m_values[i] : T{}; }
  void set(std::size_t i, T value) {
    if (i >= m_values.size()) {
      if (value == T{}) return;
      m_values.grow(i + 1 - m_values.size());
    }
    m_values[i] = value;
  }
  void clear() { m_values.clear(); }
  std::size_t memoryBytes() const { return m_values.memoryBytes(); }

 private:
  LargeArray<T> m_values;
};

}  // namespace orbit
