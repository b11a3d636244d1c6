// Windows opened one after another in one process, and pictures much larger than the screen:
// SDL's software triangle filler overflowed on the big board's table in the board view and read
// outside the picture, which crashed the third board window of a test program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SdlTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/WorldSprite.h"
#include "tests/support/WindowBoard.h"

namespace {

using sdltest::Near;
using sdltest::Rgb;

// Four coloured quarters: a picture whose every part can be told apart on screen.
constexpr const char* kQuarters = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<rect x="0" y="0" width="100" height="100" fill="#ff0000"/><rect x="100" y="0" width="100" height="100" fill="#00ff00"/>
<rect x="0" y="100" width="100" height="100" fill="#0000ff"/><rect x="100" y="100" width="100" height="100" fill="#ffff00"/>
</svg>)";

TEST(WindowLifetime, AWorldPictureFarLargerThanTheScreenShowsItsOwnPixels) {
    if (!sdltest::HaveDisplay()) GTEST_SKIP() << "no display";
    const auto root = sdltest::TempFile("quarters-assets");
    std::filesystem::create_directories(root / "Sprites");
    std::ofstream(root / "Sprites" / "Quarters.svg") << kQuarters;
    engine::Platform platform;
    engine::Resources resources(root);
    engine::Options o;
    o.width = 1334;
    o.height = 750;
    o.mute = true;
    std::string error;
    auto backend = engine::CreateSdlBackend(platform, resources, o, error);
    if (!backend) GTEST_SKIP() << error;
    engine::World world(platform, resources);
    engine::SceneObject& cam = world.CreateObject("BoardCamera");
    cam.SetUi(false);
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.projection = engine::Camera::Projection::Isometric;
    camera.zoom = 50;
    engine::SceneObject& table = world.CreateObject("Table");
    table.SetUi(false);
    auto& sprite = table.AddComponent<engine::WorldSprite>();
    sprite.sprite = "Sprites/Quarters";
    sprite.flat = true;
    // About 7,000 pixels a side on screen: far beyond what the filler's 32 bits hold at once.
    for (float size : {4.0f, 100.0f}) {
        SCOPED_TRACE("size " + std::to_string(size));
        sprite.size = {size, size};
        world.Frame(engine::HeadlessDriver::kFrameSeconds);
        backend->Present(world, true);
        const auto file = sdltest::TempFile("quarters.png");
        ASSERT_TRUE(backend->Screenshot(file.string()));
        sdltest::Shot shot;
        ASSERT_TRUE(engine::LoadPng(file.string(), shot.image));
        // The picture's top edge lies towards +z: each quarter shows near the centre, where it is.
        const struct { float x, z; Rgb colour; const char* quarter; } cases[] = {
            {-0.5f, 0.5f, {255, 0, 0}, "top left"},
            {0.5f, 0.5f, {0, 255, 0}, "top right"},
            {-0.5f, -0.5f, {0, 0, 255}, "bottom left"},
            {0.5f, -0.5f, {255, 255, 0}, "bottom right"},
        };
        for (const auto& c : cases) {
            const engine::Vec2 at = camera.WorldToScreen({c.x, 0, c.z});
            const Rgb seen = shot.At(at.x, at.y);
            EXPECT_TRUE(Near(seen, c.colour, 40)) << c.quarter << " at (" << at.x << ", " << at.y << ") is " << seen.r << ","
                                                 << seen.g << "," << seen.b;
        }
    }
}

class ThreeBoards : public ::testing::Test, protected WindowBoard {};

TEST_F(ThreeBoards, OpenAndCloseOneAfterAnotherWithTheBoardViewShown) {
    for (int window = 1; window <= 3; ++window) {
        SCOPED_TRACE("window " + std::to_string(window));
        if (const std::string why = OpenBoard(1334, 750); !why.empty()) GTEST_SKIP() << why;
        driver_->Wait(0.5f);
        ASSERT_TRUE(driver_->Click("BoardViewButton"));
        driver_->Wait(1.0f);
        const engine::RgbaImage shot = ShootBoard("sdl-look", "three-boards-" + std::to_string(window));
        EXPECT_EQ(shot.width, 1334);
        CloseBoard();
    }
}

}  // namespace
