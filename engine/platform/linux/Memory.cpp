#include "engine/platform/linux/Memory.h"

// Any C library header defines __GLIBC__; without one first the test below is always false.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> keeping{false};
}

void ReturnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // glibc's own starting thresholds, held fixed: a 236-pixel square picture stays in the heap.
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kLargeBlockBytes);
    if (keeping.exchange(false)) malloc_trim(0);
#endif
}

void KeepLargeBlocksWhileStarting() {
#if defined(__GLIBC__)
    // The largest threshold glibc accepts (a full-screen picture is a few megabytes), and a heap
    // that is not shrunk between one picture and the next.
    constexpr int kKeptBlockBytes = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kKeptBlockBytes);
    mallopt(M_TRIM_THRESHOLD, 2 * kKeptBlockBytes);
    keeping = true;
#endif
}

bool KeepsLargeBlocks() { return keeping; }

bool ReturnsLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    return true;
#else
    return false;
#endif
}

}  // namespace engine
