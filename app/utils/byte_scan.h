// Scanning text bytes for a few byte values, 16 at a time where the processor allows: the line
// pass of a 45 MB list looks for line ends, words and value ends in each line this way.
#pragma once

#include <cstring>
#include <string_view>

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

// The first byte in [from, to - 1) equal to c and followed by the lower-case letter a or b in
// either letter case, or to: where a word of a few known spellings may start after c.
inline const char* findByteBeforeLetter(const char* from, const char* to, char c, char a, char b) {
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi8(c);
  const __m128i wantA = _mm_set1_epi8(a);
  const __m128i wantB = _mm_set1_epi8(b);
  const __m128i caseBit = _mm_set1_epi8(0x20);
  for (; to - from >= 17; from += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i next = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 1)), caseBit);
    const int hits = _mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(here, want), _mm_or_si128(_mm_cmpeq_epi8(next, wantA), _mm_cmpeq_epi8(next, wantB))));
    if (hits != 0) return from + __builtin_ctz(unsigned(hits));
  }
#endif
  for (; to - from >= 2; ++from) {
    const char next = char(from[1] | 0x20);
    if (*from == c && (next == a || next == b)) return from;
  }
  return to;
}

// The last byte in [from, to) equal to c, or nullptr: for values near the end of a short text
// (the name after a line's last comma, an address's file after its last "/").
inline const char* findLastByte(const char* from, const char* to, char c) {
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi8(c);
  for (; to - from >= 16; to -= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to - 16));
    const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, want));
    if (hits != 0) return to - 16 + (31 - __builtin_clz(unsigned(hits)));
  }
#endif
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

// Whether a byte in [from, to) is a blank or control character (up to ' '), a quote, an
// apostrophe or a backslash: what an address cannot hold as it stands.
inline bool hasUnsafeAddressByte(const char* from, const char* to) {
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i apostrophe = _mm_set1_epi8('\'');
  const __m128i backslash = _mm_set1_epi8('\\');
  for (; to - from >= 16; from += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(chunk, space), chunk);
    const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, apostrophe)),
                                       _mm_cmpeq_epi8(chunk, backslash));
    if (_mm_movemask_epi8(_mm_or_si128(low, marks)) != 0) return true;
  }
#endif
  for (; from < to; ++from) {
    const auto u = static_cast<unsigned char>(*from);
    if (u <= ' ' || u == '"' || u == '\\' || u == '\'') return true;
  }
  return false;
}

// The first place of needle in [from, to), or to. Sixteen places are tried at once by their
// first and last bytes, the last sixteen overlapping those before; only places that match both
// are compared whole. Texts too short for that look for the first byte with memchr.
inline const char* findText(const char* from, const char* to, std::string_view needle) {
  const std::size_t n = needle.size();
  if (n == 0) return from;
  if (std::size_t(to - from) < n) return to;
  const char* const lastStart = to - n;
#if defined(__SSE2__)
  if (n >= 2 && lastStart - from >= 15) {
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i last = _mm_set1_epi8(needle.back());
    const auto sixteen = [&](const char* at) -> const char* {
      const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + n - 1));
      unsigned hits = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
      for (; hits != 0; hits &= hits - 1) {
        const char* const place = at + __builtin_ctz(hits);
        if (std::memcmp(place + 1, needle.data() + 1, n - 2) == 0) return place;
      }
      return nullptr;
    };
    for (; lastStart - from >= 15; from += 16)
      if (const char* place = sixteen(from)) return place;
    if (from <= lastStart)
      if (const char* place = sixteen(lastStart - 15)) return place;
    return to;
  }
#endif
  for (; from <= lastStart; ++from) {
    from = static_cast<const char*>(std::memchr(from, needle.front(), std::size_t(lastStart - from + 1)));
    if (!from) return to;
    if (std::memcmp(from + 1, needle.data() + 1, n - 1) == 0) return from;
  }
  return to;
}

}  // namespace orbit
