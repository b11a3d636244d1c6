// The board in a real window with SDL's software renderer, presented every frame the way the
// game's loop does while a child plays the first turn: the opening panel, the plane dropping the
// die, the die thrown and the token moving. At each moment the window, which was redrawn only
// where something changed, must show exactly what drawing the whole frame again shows.
#include "ScreensFixture.h"
#include "tests/support/WindowBoard.h"

#include <algorithm>
#include <cstdlib>

#include "engine/backend/sdl/SdlBackend.h"

namespace screenstest {
namespace {

class RedrawChanged : public ::testing::Test, protected WindowBoard {
protected:
    void SetUp() override {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        const std::string why = OpenBoard(1334, 750);
        unsetenv("SDL_RENDER_DRIVER");
        if (!why.empty()) GTEST_SKIP() << why;
    }
    void TearDown() override { CloseBoard(); }

    // Runs frames for `seconds`, presenting each as the window's loop would.
    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            driver_->Frame();
            backend_->Present(*world_, true);
            const engine::WindowStats s = engine::GetWindowStats(*backend_);
            layered_ = std::max(layered_, s.layerDraws);
            if (s.presents > presents_) {
                presents_ = s.presents;
                int64_t area = 0;
                for (const auto& r : s.lastRects) area += r.Area();
                if (area * 4 < int64_t{1334} * 750) ++smallPresents_;
            }
        }
    }
    // The pixels that differ between the window as it stands and the frame drawn whole.
    int Stale(const std::string& moment) {
        const engine::RgbaImage kept = ShootBoard("redraw-changed", moment + "-kept");
        backend_->RedrawAll();
        const engine::RgbaImage whole = ShootBoard("redraw-changed", moment + "-whole");
        if (kept.pixels.size() != whole.pixels.size()) return -1;
        int differ = 0;
        for (size_t i = 0; i + 3 < kept.pixels.size(); i += 4)
            differ += kept.pixels[i] != whole.pixels[i] || kept.pixels[i + 1] != whole.pixels[i + 1] || kept.pixels[i + 2] != whole.pixels[i + 2];
        return differ;
    }
    int presents_ = 0;
    int smallPresents_ = 0;
    size_t layered_ = 0;
};

TEST_F(RedrawChanged, TheBoardRedrawnWhereItChangedMatchesTheBoardDrawnWhole) {
    Play(1);
    EXPECT_EQ(Stale("1-opening"), 0);
    ASSERT_TRUE(driver_->Click("OKButton"));
    ASSERT_TRUE(driver_->Click("OKButton"));
    Play(1.1f);
    EXPECT_EQ(Stale("2-plane-flying"), 0);
    Play(1.1f);
    EXPECT_EQ(Stale("3-die-dropping"), 0);
    Play(1.4f);
    EXPECT_EQ(Stale("4-die-landed"), 0);
    ASSERT_TRUE(driver_->Drag("RollingDice", {90, 45}, 0.15f));
    Play(0.7f);
    EXPECT_EQ(Stale("5-die-rolling"), 0);
    Play(2.5f);
    EXPECT_EQ(Stale("6-token-moving"), 0);
    EXPECT_GT(smallPresents_, 30) << "most animated frames redraw a small part of the screen";
    EXPECT_GE(layered_, 10u) << "the board under the plane and the die is kept as one picture";
}

}  // namespace
}  // namespace screenstest
