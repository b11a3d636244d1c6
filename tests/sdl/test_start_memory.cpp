// A window's start keeps large blocks in the heap only until its first frame is on the screen:
// kept for the whole game, the heap would hold on to every screen's pictures.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/platform/linux/Memory.h"

TEST(StartMemory, AWindowHandsLargeBlocksBackOnceItsFirstFrameIsShown) {
    if (!sdltest::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::KeepLargeBlocksWhileStarting();
    sdltest::Window window;
    ASSERT_TRUE(window.Open()) << window.error;
    EXPECT_TRUE(engine::KeepsLargeBlocks()) << "handed back before anything was shown";
    window.Draw();
    EXPECT_FALSE(engine::KeepsLargeBlocks());
}
