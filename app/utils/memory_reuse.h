// How the process's allocator treats big buffers once they are freed. Loading a large list streams
// its bytes through hundreds of buffers of a few hundred KiB (the network layer's, then ours). By
// default the C library gives such buffers back to the system when they are freed and takes fresh
// ones for the next, and the system clears every fresh page before handing it over: on a 45 MB list
// that clearing costs more than reading the list. Kept for reuse, the same memory serves again.
#pragma once

namespace orbit {

// Call once, early in the process. Buffers under 4 MiB come from the heap and go back to it, and
// up to 64 MiB of free memory at the heap's end is kept; larger blocks (a whole answer's body as it
// grows) still come from and go straight back to the system, so growing them never copies them
// within the heap. Does nothing where the allocator has no such settings.
void keepFreedMemoryForReuse();

}  // namespace orbit
