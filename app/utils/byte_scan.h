// Scanning text bytes for either of two byte values, 16 at a time where the processor allows:
// the line pass of a 45 MB list looks for line ends and for words in each line this way.
#pragma once

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orbit {

// The first byte in [from, to) equal to a or b, or to.
inline const char* findEitherByte(const char* from, const char* to, char a, char b) {
#if defined(__SSE2__)
  const __m128i wantA = _mm_set1_epi8(a);
  const __m128i wantB = _mm_set1_epi8(b);
  for (; to - from >= 16; from += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB)));
    if (hits != 0) return from + __builtin_ctz(unsigned(hits));
  }
#endif
  for (; from < to; ++from)
    if (*from == a || *from == b) return from;
  return to;
}

}  // namespace orbit
