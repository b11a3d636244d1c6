// The process's memory policy is really compiled in where the C library supports it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/linux/Memory.h"

TEST(PlatformMemory, LargeBlocksGoBackToTheSystemWithGlibc) {
#if defined(__GLIBC__)
    EXPECT_TRUE(engine::ReturnsLargeBlocksToTheSystem());
#else
    GTEST_SKIP() << "not built with glibc";
#endif
}
