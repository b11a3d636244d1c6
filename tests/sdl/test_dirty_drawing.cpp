// The window draws and presents only what changed, with SDL's software renderer: a moved box
// redraws where it was and where it is, a frame like the last is not presented, a changed
// background redraws the whole screen, and what the window shows then is what drawing the
// whole frame again shows, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlPictures.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::PixelRect;
using engine::SceneObject;

class DirtyDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        const bool open = window_.Open(1334, 750);
        unsetenv("SDL_RENDER_DRIVER");
        if (!open) GTEST_SKIP() << window_.error;
        SceneObject& canvas = World().CreateObject("Canvas", true);
        canvas.AddComponent<engine::Canvas>();
        SceneObject& sky = canvas.CreateChild("Sky");
        sky.MutableLayout().anchorMin = {0, 0};
        sky.MutableLayout().anchorMax = {1, 1};
        sky.MutableLayout().sizeDelta = {0, 0};
        background_ = &sky.AddComponent<engine::Image>();
        background_->color = {0.3f, 0.6f, 0.9f, 1};
        // A half-transparent picture under the box, so the box's old place must be composed again.
        SceneObject& badge = canvas.CreateChild("Badge");
        badge.MutableLayout().sizeDelta = {220, 220};
        badge.SetAnchoredPosition(engine::Vec2{-200, 0});
        badge.AddComponent<engine::Image>().sprite = "Sprites/Gallery/StarBadge";
        box_ = &canvas.CreateChild("Box");
        box_->MutableLayout().sizeDelta = {80, 60};
        box_->SetAnchoredPosition(engine::Vec2{-200, 0});
        box_->AddComponent<engine::Image>().color = {1, 0.2f, 0.1f, 0.8f};
        Frame();
    }
    engine::World& World() { return *window_.world; }
    engine::Backend& Backend() { return *window_.backend; }
    void Frame() {
        World().Frame(engine::HeadlessDriver::kFrameSeconds);
        Backend().Present(World(), true);
    }
    sdltest::Shot Read(const std::string& name) {
        sdltest::Shot s;
        const auto file = sdltest::TempFile(name + ".png");
        EXPECT_TRUE(Backend().Screenshot(file.string()));
        EXPECT_TRUE(engine::LoadPng(file.string(), s.image));
        return s;
    }
    // What the window shows now, then the same frame drawn whole; the number of pixels that differ.
    int DifferenceFromAWholeRedraw() {
        const sdltest::Shot kept = Read("kept");
        Backend().RedrawAll();
        const sdltest::Shot whole = Read("whole");
        EXPECT_EQ(kept.image.pixels.size(), whole.image.pixels.size());
        int differ = 0;
        for (size_t i = 0; i + 3 < kept.image.pixels.size() && i + 3 < whole.image.pixels.size(); i += 4)
            differ += kept.image.pixels[i] != whole.image.pixels[i] || kept.image.pixels[i + 1] != whole.image.pixels[i + 1] ||
                      kept.image.pixels[i + 2] != whole.image.pixels[i + 2];
        return differ;
    }
    // The box's rectangle in window pixels (top left origin).
    PixelRect BoxRect() const {
        engine::Vec3 c[4];
        box_->WorldCorners(c);
        return {static_cast<int>(c[0].x), 750 - static_cast<int>(c[2].y), static_cast<int>(c[2].x - c[0].x), static_cast<int>(c[2].y - c[0].y)};
    }
    static bool Covered(const std::vector<PixelRect>& rects, const PixelRect& r) {
        for (const PixelRect& d : rects)
            if (d.Contains(r)) return true;
        return false;
    }
    static int64_t Area(const std::vector<PixelRect>& rects) {
        int64_t n = 0;
        for (const PixelRect& r : rects) n += r.Area();
        return n;
    }

    sdltest::Window window_;
    engine::Image* background_ = nullptr;
    SceneObject* box_ = nullptr;
};

TEST_F(DirtyDrawing, AMovedBoxRedrawsWhereItWasAndWhereItIsAndNothingElse) {
    const PixelRect before = BoxRect();
    const int presents = engine::GetWindowStats(Backend()).presents;
    box_->SetAnchoredPosition(engine::Vec2{300, 150});
    Frame();
    const engine::WindowStats stats = engine::GetWindowStats(Backend());
    EXPECT_EQ(stats.presents, presents + 1);
    EXPECT_TRUE(Covered(stats.lastRects, before)) << "the old place is drawn again";
    EXPECT_TRUE(Covered(stats.lastRects, BoxRect())) << "and the new one";
    EXPECT_LT(Area(stats.lastRects), 4 * (before.Area() + BoxRect().Area())) << "and little else";
    EXPECT_EQ(DifferenceFromAWholeRedraw(), 0);
}

TEST_F(DirtyDrawing, AFrameLikeTheLastIsNotPresentedEvenWhenForced) {
    const int presents = engine::GetWindowStats(Backend()).presents;
    for (int i = 0; i < 3; ++i) Frame();
    // Set to what it already is: marked changed, yet nothing to show.
    box_->SetAnchoredPosition(box_->AnchoredPosition());
    World().MarkDirty();
    Frame();
    EXPECT_EQ(engine::GetWindowStats(Backend()).presents, presents);
}

TEST_F(DirtyDrawing, AChangedBackgroundRedrawsTheWholeScreen) {
    background_->color = {0.9f, 0.8f, 0.2f, 1};
    Frame();
    const engine::WindowStats stats = engine::GetWindowStats(Backend());
    ASSERT_EQ(stats.lastRects.size(), 1u);
    EXPECT_EQ(stats.lastRects[0], (PixelRect{0, 0, 1334, 750}));
    const sdltest::Shot shot = Read("yellow");
    EXPECT_TRUE(sdltest::Near(shot.At(20, 20), {230, 204, 51})) << "the new background shows";
    EXPECT_EQ(DifferenceFromAWholeRedraw(), 0);
}

TEST_F(DirtyDrawing, MovesTurnsFadesAndHidingsOverManyFramesLeaveNoStalePixels) {
    SceneObject* badge = World().Find("Badge");
    ASSERT_NE(badge, nullptr);
    for (int i = 0; i < 40; ++i) {
        if (i < 30) badge->SetLocalEuler({0, 0, -11.0f * static_cast<float>(i)});  // a turning picture, then a still one
        box_->SetAnchoredPosition(engine::Vec2{-400.0f + 19.0f * static_cast<float>(i), -100.0f + 7.0f * static_cast<float>(i % 9)});
        box_->SetLocalEuler({0, 0, 9.0f * static_cast<float>(i)});
        box_->GetComponent<engine::Image>()->color.a = 0.3f + 0.017f * static_cast<float>(i);
        if (i % 7 == 3) box_->SetActive(false);
        if (i % 7 == 5) box_->SetActive(true);
        World().MarkDirty();
        Frame();
    }
    EXPECT_EQ(DifferenceFromAWholeRedraw(), 0);
}

}  // namespace

namespace {

TEST_F(DirtyDrawing, StillLayersUnderAMovingBoxAreKeptAsOnePictureAndRebuiltWhenOneChanges) {
    // Four more still pictures under the box: enough to keep as one picture while the box moves.
    SceneObject& canvas = *box_->Parent();
    std::vector<engine::Image*> still;
    for (int i = 0; i < 4; ++i) {
        SceneObject& o = canvas.CreateChild("Still" + std::to_string(i));
        o.MutableLayout().sizeDelta = {160, 120};
        o.SetAnchoredPosition(engine::Vec2{-300.0f + 150.0f * static_cast<float>(i), 60.0f * static_cast<float>(i % 2)});
        still.push_back(&o.AddComponent<engine::Image>());
        still.back()->color = {0.2f * static_cast<float>(i), 0.9f, 0.3f, 0.6f};
        o.SetSiblingIndex(box_->SiblingIndex());  // below the box
    }
    auto moveBox = [&](int step) {
        box_->SetAnchoredPosition(engine::Vec2{-350.0f + 23.0f * static_cast<float>(step), 10.0f * static_cast<float>(step % 5)});
        Frame();
    };
    int step = 0;
    for (; step < 8; ++step) moveBox(step);
    const size_t kept = engine::GetWindowStats(Backend()).layerDraws;
    EXPECT_GE(kept, 6u) << "sky, badge and the four still pictures";
    EXPECT_EQ(DifferenceFromAWholeRedraw(), 0);  // the whole redraw is drawn from the pieces
    for (int i = 0; i < 8; ++i) moveBox(step++);
    EXPECT_EQ(engine::GetWindowStats(Backend()).layerDraws, kept);

    // One of them changes: the kept picture is dropped, the change shows, and once things settle
    // under the moving box again the picture is made anew.
    still[2]->SetColor({1, 0.1f, 0.8f, 1});
    moveBox(step++);
    EXPECT_EQ(engine::GetWindowStats(Backend()).layerDraws, 0u);
    for (int i = 0; i < 8; ++i) moveBox(step++);
    EXPECT_EQ(engine::GetWindowStats(Backend()).layerDraws, kept);
    const sdltest::Shot shot = Read("rebuilt");
    engine::Vec3 c[4];
    still[2]->Object().WorldCorners(c);
    EXPECT_TRUE(sdltest::Near(shot.At(c[0].x + 4, c[0].y + 4), {255, 26, 204})) << "the new colour is in the kept picture";
    EXPECT_EQ(DifferenceFromAWholeRedraw(), 0);
}

}  // namespace

namespace {

TEST_F(DirtyDrawing, APictureWithAnOpaqueMiddleIsDrawnAsItsPixelsBlendedOverTheSky) {
    // Drawn at its own size, the card's opaque middle is copied and only its edges are blended:
    // every pixel must still be the picture's own pixel over the sky, seams between the pieces
    // included.
    SceneObject& card = box_->Parent()->CreateChild("Card");
    card.MutableLayout().sizeDelta = {200, 240};
    card.SetAnchoredPosition(engine::Vec2{250, 0});
    card.AddComponent<engine::Image>().sprite = "Sprites/Gallery/Card";
    Frame();
    const sdltest::Shot shot = Read("card");
    engine::SdlText text(sdltest::AssetsDir().string());
    engine::SdlPictures pictures(window_.resources, text);
    const engine::RgbaImage picture = pictures.Rasterize("Sprites/Gallery/Card", 200, 240, "en");
    ASSERT_EQ(picture.width, 200);
    engine::Vec3 c[4];
    card.WorldCorners(c);
    const int left = static_cast<int>(std::lround(c[0].x)), top = 750 - static_cast<int>(std::lround(c[2].y));
    const int sky[3] = {77, 153, 230};
    int wrong = 0, opaque = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint8_t* p = picture.At(x, y);
            const uint8_t* q = shot.image.At(left + x, top + y);
            opaque += p[3] == 255;
            for (int k = 0; k < 3; ++k) {
                const int want = (p[k] * p[3] + sky[k] * (255 - p[3]) + 127) / 255;
                // Opaque pixels exactly; SDL's blend rounds the others a step or two apart.
                wrong += p[3] == 255 ? q[k] != p[k] : std::abs(q[k] - want) > 3;
            }
        }
    EXPECT_GT(opaque, 200 * 240 / 2);
    EXPECT_EQ(wrong, 0);
    // The box passing over the card leaves it whole.
    for (int i = 0; i < 6; ++i) {
        box_->SetAnchoredPosition(engine::Vec2{150.0f + 25.0f * static_cast<float>(i), 20.0f * static_cast<float>(i)});
        Frame();
    }
    EXPECT_EQ(DifferenceFromAWholeRedraw(), 0);
}

}  // namespace
