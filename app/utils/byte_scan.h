// Scanning text bytes for a few byte values, 16 at a time where the processor allows: the line
// pass of a 45 MB list looks for line ends, words and value ends in each line this way.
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

// The last byte in [from, to) equal to c, or nullptr: for values near the end of a short text
// (the name after a line's last comma, an address's file after its last "/").
inline const char* findLastByte(const char* from, const char* to, char c) {
  while (to > from)
    if (*--to == c) return to;
  return nullptr;
}

// The first byte in [from, to) that ends an unquoted attribute value in a list line: a quote,
// an apostrophe, ",", ">" or a blank (space, tab, line feed, vertical tab, form feed, carriage
// return); or to.
inline const char* findValueEnd(const char* from, const char* to) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i apostrophe = _mm_set1_epi8('\'');
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i angle = _mm_set1_epi8('>');
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i controls = _mm_set1_epi8('\r' - '\t');  // tab to carriage return
  for (; to - from >= 16; from += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i fromTab = _mm_sub_epi8(chunk, tab);
    const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(chunk, space),
                                       _mm_cmpeq_epi8(_mm_min_epu8(fromTab, controls), fromTab));
    const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, apostrophe)),
                                       _mm_or_si128(_mm_cmpeq_epi8(chunk, comma), _mm_cmpeq_epi8(chunk, angle)));
    const int hits = _mm_movemask_epi8(_mm_or_si128(blank, marks));
    if (hits != 0) return from + __builtin_ctz(unsigned(hits));
  }
#endif
  for (; from < to; ++from) {
    const char c = *from;
    if (c == '"' || c == '\'' || c == ',' || c == '>' || c == ' ' || (c >= '\t' && c <= '\r')) return from;
  }
  return to;
}

}  // namespace orbit
