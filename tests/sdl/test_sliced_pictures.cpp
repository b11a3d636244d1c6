// A window that makes a new screen's pictures a slice a frame, as the web version does: it
// presents nothing until every picture of the frame is made (the screen keeps the last whole
// frame), the world waits meanwhile, and the frame it then shows is the one a window that makes
// everything at once shows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlTestSupport.h"
#include "engine/backend/FrameLoop.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::SceneObject;

// A screen of large drawings and texts: the board's sky and ground, a card and two labels.
void BuildScreen(engine::World& world) {
    SceneObject& canvas = world.CreateObject("Canvas", true);
    canvas.AddComponent<engine::Canvas>();
    auto fill = [&](const char* name, const char* sprite) {
        SceneObject& o = canvas.CreateChild(name);
        o.MutableLayout().anchorMin = {0, 0};
        o.MutableLayout().anchorMax = {1, 1};
        o.MutableLayout().sizeDelta = {0, 0};
        o.AddComponent<engine::Image>().sprite = sprite;
    };
    fill("Sky", "Sprites/Board/Sky");
    fill("Ground", "Sprites/Board/Ground");
    SceneObject& card = canvas.CreateChild("Card");
    card.MutableLayout().sizeDelta = {800, 420};
    card.AddComponent<engine::Image>().sprite = "Sprites/UI/Panels/Card";
    for (const char* text : {"Hello!", "Ready to go around again?"}) {
        SceneObject& l = card.CreateChild(text);
        l.MutableLayout().sizeDelta = {700, 80};
        l.SetAnchoredPosition(engine::Vec2{0, text[0] == 'H' ? 80.0f : -40.0f});
        auto& label = l.AddComponent<engine::Label>();
        label.text = text;
        label.fontSize = 48;
        label.color = {0.1f, 0.1f, 0.2f, 1};
    }
}

TEST(SlicedPictures, ANewScreenIsPresentedOnlyWholeAndIsTheScreenMadeAtOnce) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // The slice is spent before anything is begun: each frame makes one picture, one band of a
    // large drawing or one text.
    sdltest::Window sliced;
    const bool open = sliced.Open(1334, 750, 1e-9);
    unsetenv("SDL_RENDER_DRIVER");
    if (!open) GTEST_SKIP() << sliced.error;
    BuildScreen(*sliced.world);
    engine::ManualLoopClock clock;
    engine::FrameLoop loop(*sliced.world, *sliced.backend, clock, engine::FrameLoop::Pace::RealTime);
    loop.Step();
    const float time = sliced.world->Time();
    int frames = 1;
    for (; loop.Preparing() && frames < 500; ++frames) {
        EXPECT_EQ(engine::GetWindowStats(*sliced.backend).presents, 0) << "frame " << frames;
        clock.Advance(engine::FrameLoop::kFrameSeconds);
        loop.Step();
    }
    EXPECT_FALSE(loop.Preparing());
    EXPECT_GT(frames, 10) << "the sky and the ground are made a band at a time";
    EXPECT_EQ(sliced.world->Time(), time) << "the world waited for its frame";
    EXPECT_EQ(engine::GetWindowStats(*sliced.backend).presents, 1);
    sdltest::Shot inSlices;
    const auto file = sdltest::TempFile("sliced.png");
    ASSERT_TRUE(sliced.backend->Screenshot(file.string()));
    ASSERT_TRUE(engine::LoadPng(file.string(), inSlices.image));

    setenv("SDL_RENDER_DRIVER", "software", 1);
    sdltest::Window atOnce;
    ASSERT_TRUE(atOnce.Open(1334, 750));
    unsetenv("SDL_RENDER_DRIVER");
    BuildScreen(*atOnce.world);
    const sdltest::Shot whole = atOnce.Draw();
    ASSERT_EQ(whole.image.width, inSlices.image.width);
    ASSERT_EQ(whole.image.height, inSlices.image.height);
    // Bands are drawn straight at the asked size, the whole drawing at its own shape and then
    // fitted: edges may differ a little, nothing more.
    int differing = 0;
    for (size_t i = 0; i < whole.image.pixels.size(); i += 4)
        for (int k = 0; k < 3; ++k)
            if (std::abs(whole.image.pixels[i + k] - inSlices.image.pixels[i + k]) > 24) {
                ++differing;
                break;
            }
    EXPECT_LT(differing, whole.image.width * whole.image.height / 500);
}

}  // namespace
