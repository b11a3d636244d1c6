// The Gallery played headless, the way a child would: the sound button, the music switch,
// dragging the duck into the basket (and dropping it elsewhere), the animation and the
// scrolling texture running on game time.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/audio/AudioOutput.h"
#include "engine/ui/DropTarget.h"
#include "engine/ui/FrameAnimation.h"
#include "engine/ui/Widgets.h"

namespace {

// Plays the Gallery scene through a headless driver that clicks, drags and lets game time pass.
// The fixture loads the scene's layout at 1334 x 750 and hands its world to the driver. Tests act
// on objects by name, then read the outcome from the recorded audio, the objects' centres or their
// components.
class GalleryPlay : public ::testing::Test {
protected:
    GalleryPlay() : layout_("Gallery", {1334, 750}), driver_(*layout_.world) {}
    engine::World& World() { return *layout_.world; }
    // The cast is unchecked, so it relies on the layout's platform supplying a RecordingAudio.
    engine::RecordingAudio& Audio() { return static_cast<engine::RecordingAudio&>(layout_.platform.GetAudio()); }
    // The result of Find is used without a null check, so the name must exist in the scene.
    engine::Vec2 Centre(const std::string& name) { return World().Find(name)->ScreenCenter(); }
    // Must stay declared before driver_, which is constructed from this layout's world.
    sdltest::SceneLayout layout_;
    engine::HeadlessDriver driver_;
};

TEST_F(GalleryPlay, TheSoundButtonPlaysItsClip) {
    ASSERT_TRUE(driver_.Click("SoundButton"));
    // An ASSERT, since the lines below index the first entry.
    ASSERT_EQ(Audio().played.size(), 1u);
    EXPECT_EQ(Audio().played[0].path, "Sound/SFX/UISelect");
    EXPECT_GT(Audio().played[0].length, 0.1f);
}

TEST_F(GalleryPlay, TheMusicButtonSwitchesTheMusicOnAndOff) {
    EXPECT_EQ(Audio().music, "");
    ASSERT_TRUE(driver_.Click("MusicButton"));
    EXPECT_EQ(Audio().music, "Sound/Music/FuzzballParade");
    ASSERT_TRUE(driver_.Click("MusicButton"));
    EXPECT_EQ(Audio().music, "");
}

TEST_F(GalleryPlay, TheDuckDroppedOnTheBasketStaysThereAndTintsIt) {
    ASSERT_TRUE(driver_.DragTo("DuckToken", "Basket"));
    // Lets game time run on after the drop, so the position read next is where the duck came to
    // rest.
    driver_.Wait(0.5f);
    const engine::Vec2 duck = Centre("DuckToken"), basket = Centre("Basket");
    EXPECT_NEAR(duck.x, basket.x, 0.5f);
    EXPECT_NEAR(duck.y, basket.y, 0.5f);
    auto* target = World().Find("Basket")->GetComponent<engine::DropTarget>();
    EXPECT_EQ(target->DropCount(), 1);
    EXPECT_EQ(World().Find("Basket")->GetComponent<engine::Image>()->color, engine::Color::FromHex("#9BE08F"));
}

TEST_F(GalleryPlay, TheDuckDroppedElsewhereGoesBack) {
    const engine::Vec2 start = Centre("DuckToken");
    ASSERT_TRUE(driver_.Drag("DuckToken", {-200, 80}));
    driver_.Wait(0.5f);
    const engine::Vec2 now = Centre("DuckToken");
    EXPECT_NEAR(now.x, start.x, 0.5f);
    EXPECT_NEAR(now.y, start.y, 0.5f);
    EXPECT_EQ(World().Find("Basket")->GetComponent<engine::DropTarget>()->DropCount(), 0);
}

TEST_F(GalleryPlay, TheAnimationCyclesItsFramesInStoredOrder) {
    auto* anim = World().Find("Animation")->GetComponent<engine::FrameAnimation>();
    auto* image = World().Find("Animation")->GetComponent<engine::Image>();
    const auto& frames = anim->FramePaths();
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(frames.front(), "Sprites/Gallery/Ball/Ball1");
    EXPECT_EQ(frames.back(), "Sprites/Gallery/Ball/Ball8");
    // Sample in the middle of each frame's eighth of a second, on the world's own clock.
    std::vector<std::string> seen;
    const float start = World().Time();
    for (int i = 0; i < 10; ++i) {
        // Each wait is measured from start to the middle of frame i, less the time already passed,
        // so rounding to whole frames does not add up. For i = 0 the target is start + 0.0625, for
        // i = 9 start + 1.1875.
        driver_.Wait(start + (static_cast<float>(i) + 0.5f) / 8 - World().Time());
        seen.push_back(image->sprite);
    }
    // Ten samples over eight frames: samples 8 and 9 must show frames 0 and 1 again.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], frames[static_cast<size_t>(i % 8)]) << i;
}

TEST_F(GalleryPlay, TheTextureScrollsAndLoopsWithoutDrifting) {
    auto* t = World().Find("ScrollingTexture")->GetComponent<engine::TextureImage>();
    driver_.Wait(1.5f);
    EXPECT_NEAR(t->uvRect.x, 0.5f, 0.02f);
    // Reaching 0.5 in 1.5 seconds is a third per second, so 4.5 seconds would give 1.5 without
    // looping; reading 0.5 again shows the wrap.
    driver_.Wait(3.0f);
    EXPECT_NEAR(t->uvRect.x, 0.5f, 0.02f) << "one loop later it is where it was";
    EXPECT_EQ(t->uvRect.width, 2.0f);
}

}  // namespace
