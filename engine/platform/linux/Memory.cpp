#include "engine/platform/linux/Memory.h"

// Any C library header defines __GLIBC__; without one first the test below is always false.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ReturnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // glibc's own starting threshold, held fixed: a 236-pixel square picture stays in the heap.
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

bool ReturnsLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    return true;
#else
    return false;
#endif
}

}  // namespace engine
