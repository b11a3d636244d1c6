// What a window leaves until its first frame is on the screen, so it does not delay it: large
// blocks are kept in the heap until then (kept for the whole game, the heap would hold on to
// every screen's pictures), and sound starts then; what the first screen asks to hear before
// is played once it has.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/platform/linux/Memory.h"

TEST(WindowStart, LargeBlocksAreHandedBackOnceTheFirstFrameIsShown) {
    if (!sdltest::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::KeepLargeBlocksWhileStarting();
    sdltest::Window window;
    ASSERT_TRUE(window.Open()) << window.error;
    EXPECT_TRUE(engine::KeepsLargeBlocks()) << "handed back before anything was shown";
    window.Draw();
    EXPECT_FALSE(engine::KeepsLargeBlocks());
}

TEST(WindowStart, SoundStartsWithTheFirstFrameAndPlaysWhatWasAskedForBefore) {
    if (!sdltest::DisplayAvailable()) GTEST_SKIP() << "no display";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Platform platform;
    engine::Resources resources(sdltest::AssetsDir());
    engine::WindowOptions o;
    o.width = 640;
    o.height = 480;
    std::string error;
    auto backend = engine::CreateSdlBackend(platform, resources, o, error);
    ASSERT_TRUE(backend) << error;
    auto* audio = dynamic_cast<engine::SdlAudio*>(&platform.GetAudio());
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->StartsLater());
    // As a first screen does when it starts: its music, a sound, and a sound it takes back.
    audio->PlayMusic("Sound/Music/MenuStroll");
    audio->Play("Sound/SFX/UISelect");
    audio->PlayMusic("Sound/Music/FuzzballParade");
    EXPECT_EQ(audio->MusicPath(), "Sound/Music/FuzzballParade");
    EXPECT_FALSE(audio->DeviceOpen()) << "the device opened before the first frame";
    EXPECT_EQ(audio->PlayingChannels(), 0);

    engine::World world(platform, resources);
    world.Frame(engine::HeadlessDriver::kFrameSeconds);
    backend->Present(world, true);
    EXPECT_FALSE(audio->StartsLater());
    ASSERT_TRUE(audio->DeviceOpen());
    EXPECT_TRUE(audio->MusicPlaying());
    EXPECT_EQ(audio->MusicPath(), "Sound/Music/FuzzballParade") << "the last track asked for";
    EXPECT_EQ(audio->PlayingChannels(), 1);

    // A window started muted never opens the device.
    o.mute = true;
    engine::Platform quiet;
    backend.reset();
    auto silent = engine::CreateSdlBackend(quiet, resources, o, error);
    ASSERT_TRUE(silent) << error;
    engine::World still(quiet, resources);
    still.Frame(engine::HeadlessDriver::kFrameSeconds);
    silent->Present(still, true);
    auto* none = dynamic_cast<engine::SdlAudio*>(&quiet.GetAudio());
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->DeviceOpen());
}
