#include "memory_reuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orbit {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Setting either fixes both: the library no longer adjusts them by itself.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace orbit
