// A window resized again and again keeps pictures on disk only for a size that lasts: the
// folder of kept pictures does not take a set of files for every size the window passes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "SdlTestSupport.h"
#include "engine/assets/PictureCache.h"
#include "engine/backend/headless/HeadlessDriver.h"

namespace {

size_t KeptFiles() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    size_t n = 0;
    std::error_code ec;
    if (cache)
        for (const auto& e : std::filesystem::recursive_directory_iterator(cache, ec)) n += e.path().extension() == ".rgba";
    return n;
}

TEST(WindowSizes, OnlyASizeThatLastsIsKeptOnDisk) {
    if (!sdltest::DisplayAvailable()) GTEST_SKIP() << "no display";
    RegisterGameComponents(engine::ComponentRegistry::Global());
    sdltest::Window window;
    ASSERT_TRUE(window.Open(800, 450)) << window.error;
    window.platform.GetAudio().Clips().SetResources(&window.resources);
    SDL_Window* sdl = SDL_GetWindowFromID(1);
    ASSERT_NE(sdl, nullptr);
    window.world->LoadScene("Gallery");
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            window.backend->PumpEvents(*window.world);
            window.world->Frame(engine::HeadlessDriver::kFrameSeconds);
            window.backend->Present(*window.world, true);
        }
    };
    frames(3);
    const size_t first = KeptFiles();
    ASSERT_GT(first, 0u) << "the size the window opened at is kept";

    // A parent dragging the window's corner: a new size every few frames.
    for (int step = 1; step <= 12; ++step) {
        SDL_SetWindowSize(sdl, 800 + 37 * step, 450 + 21 * step);
        SDL_Delay(30);
        frames(4);
    }
    EXPECT_EQ(KeptFiles(), first) << "pictures were kept for sizes the window only passed through";

    // The last size held for longer than kSizeLasts: what is drawn from then on is kept.
    frames(static_cast<int>(engine::PictureCache::kSizeLasts / engine::HeadlessDriver::kFrameSeconds) + 10);
    window.world->LoadScene("Intro");
    frames(3);
    EXPECT_GT(KeptFiles(), first);
}

}  // namespace
