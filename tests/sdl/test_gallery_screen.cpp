// The Gallery drawn by the real program, checked by its pixels: each kind of asset appears where
// the scene puts it, in the colours its drawing uses, at the sizes of phones and tablets.
#include <gtest/gtest.h>

#include <map>

#include "SdlTestSupport.h"

namespace {

using engine::Rect;
using sdltest::At;
using sdltest::Hex;
using sdltest::Inset;
using sdltest::Near;
using sdltest::Rgb;
using sdltest::Shot;

constexpr float kInkTolerance = 60;

bool IsInk(Rgb c) { return Near(c, Hex("#3D3550"), static_cast<int>(kInkTolerance)); }

// Rows of r that hold at least a few ink pixels, as (lowest, highest) screen rows.
std::pair<int, int> InkRows(const Shot& s, Rect r) {
    int lo = 1 << 30, hi = -1;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        int n = 0;
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) n += IsInk(s.At(static_cast<float>(x), static_cast<float>(y)));
        if (n >= 2) { lo = std::min(lo, y); hi = std::max(hi, y); }
    }
    return {lo, hi};
}

struct Setup {
    int width, height;
    const char* renderer;  // "" for SDL's own choice
};
void PrintTo(const Setup& s, std::ostream* os) { *os << s.width << "x" << s.height << " " << (*s.renderer ? s.renderer : "default"); }

class GalleryScreen : public ::testing::TestWithParam<Setup> {
protected:
    void SetUp() override {
        if (!sdltest::DisplayAvailable()) GTEST_SKIP() << "no display can be opened";
        const int w = GetParam().width, h = GetParam().height;
        const std::string renderer = GetParam().renderer;
        size_ = std::to_string(w) + "x" + std::to_string(h);
        const std::string key = size_ + renderer;
        // Two screenshots per size, taken once for all the tests of that size.
        static std::map<std::string, std::pair<Shot, Shot>> shots;
        if (!shots.count(key)) {
            std::pair<Shot, Shot> taken;
            std::string why;
            ASSERT_TRUE(sdltest::ShootGallery(2, size_, taken.first, why, renderer)) << why;
            ASSERT_TRUE(sdltest::ShootGallery(33, size_, taken.second, why, renderer)) << why;
            shots[key] = std::move(taken);
        }
        early_ = shots[key].first;
        later_ = shots[key].second;
        ASSERT_EQ(early_.Width(), w);
        ASSERT_EQ(early_.Height(), h);
        layout_ = std::make_unique<sdltest::SceneLayout>("Gallery", engine::Vec2{static_cast<float>(w), static_cast<float>(h)});
    }
    Rect R(const std::string& name) const { return layout_->RectOf(name); }
    float Scale() const { return R("SvgPicture").width / 150.0f; }  // pixels per layout unit

    std::string size_;
    Shot early_, later_;
    std::unique_ptr<sdltest::SceneLayout> layout_;
};

TEST_P(GalleryScreen, SvgPictureIsDrawnInItsOwnColours) {
    const Rect house = R("SvgPicture");
    EXPECT_TRUE(Near(early_.At(At(house, 0.35f, 0.80f).x, At(house, 0.35f, 0.80f).y), Hex("#FFD23F"))) << "wall";
    EXPECT_TRUE(Near(early_.At(At(house, 0.36f, 0.42f).x, At(house, 0.36f, 0.42f).y), Hex("#FF6B6B"))) << "roof";
    // Outside the drawing's shapes the card shows through.
    EXPECT_TRUE(Near(early_.At(At(house, 0.04f, 0.10f).x, At(house, 0.04f, 0.10f).y), Hex("#FFFFFF"), 12));
}

TEST_P(GalleryScreen, LayeredRecipeShowsTheDieOnTheBadge) {
    const Rect badge = R("LayeredRecipe");
    const engine::Vec2 rim = At(badge, 0.5f, 0.11f);
    EXPECT_TRUE(Near(early_.At(rim.x, rim.y), Hex("#FFFFFF"), 12)) << "the badge's white face";
    const Rect die = Inset(badge, 0.3f);
    const float area = die.width * die.height;
    EXPECT_GT(early_.Count(die, [](Rgb c) { return c.b > 170 && c.g < 110 && c.r < 180; }), area * 0.01f) << "purple pips";
}

TEST_P(GalleryScreen, TintedRecipeIsTheSameBadgeInPink) {
    const Rect badge = R("TintedRecipe");
    const engine::Vec2 rim = At(badge, 0.5f, 0.11f);
    EXPECT_TRUE(Near(early_.At(rim.x, rim.y), Hex("#FF8FB8"), 16)) << "tinted face";
    const Rect star = Inset(badge, 0.3f);
    EXPECT_GT(early_.Count(star, [](Rgb c) { return c.r > 220 && c.g > 170 && c.b < 110; }), star.width * star.height * 0.2f)
        << "the star keeps its own yellow";
}

TEST_P(GalleryScreen, AnimationShowsFramesInStoredOrder) {
    const Rect box = R("Animation");
    const Rect top{box.x, box.y + box.height / 2, box.width, box.height / 2};
    const Rect bottom{box.x, box.y, box.width, box.height / 2};
    auto ball = [](Rgb c) { return Near(c, Hex("#FF6B6B"), 20); };
    // Frame 1 (first of the folder): the ball on the ground; frame 5: at the top of its bounce.
    EXPECT_GT(early_.Count(bottom, ball), 4 * early_.Count(top, ball) + 50);
    EXPECT_GT(later_.Count(top, ball), 4 * later_.Count(bottom, ball) + 50);
}

TEST_P(GalleryScreen, TextureRepeatsThroughItsRectangleAndScrolls) {
    const Rect box = R("ScrollingTexture");
    const float tile = box.width / 2;  // uvRect width 2: two copies across
    const float margin = 12 * Scale();
    double repeatDiff = 0, scrollDiff = 0;
    int n = 0, light = 0, deep = 0;
    for (float y = box.y + box.height * 0.3f; y < box.y + box.height * 0.7f; y += 2)
        for (float x = box.x + margin; x < box.x + tile - margin; x += 1) {
            const Rgb a = early_.At(x, y), b = early_.At(x + tile, y), c = later_.At(x, y);
            repeatDiff += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            scrollDiff += std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b);
            light += Near(a, Hex("#E8F8FF"), 14);
            deep += Near(a, Hex("#4FB6E3"), 14);
            ++n;
        }
    EXPECT_LT(repeatDiff / n, 12) << "the second copy matches the first";
    EXPECT_GT(light, n / 50) << "wave crests";
    EXPECT_GT(deep, n / 20) << "wave bodies";
    // At 4:3 the canvas is scaled by the width, so a copy's edge falls between pixels and the two
    // copies differ by a few levels of antialiasing; a scrolled wave differs by far more.
    EXPECT_GT(scrollDiff / n, 2 * (repeatDiff / n) + 8) << "half a second later the waves have moved";
    // The card behind is white and the waves hold none: a white pixel inside is a gap between
    // the copies.
    const Rect inner = Inset(box, 0.1f);
    for (const Shot* shot : {&early_, &later_})
        EXPECT_LT(shot->Count(inner, [](Rgb c) { return c.r > 250 && c.g > 250 && c.b > 250; }), inner.height / 4) << "seam";
}

TEST_P(GalleryScreen, LabelsInFiveLanguagesFitOnOneLineEach) {
    for (const char* name : {"LabelEn", "LabelFr", "LabelDe", "LabelEs", "LabelPt"}) {
        const Rect r = R(name);
        EXPECT_GT(early_.Count(r, IsInk), r.width * r.height * 0.05f) << name;
        // One line of a 27-unit font inks about one em; two lines of even the smallest size
        // the label may shrink to would ink more.
        const auto [lo, hi] = InkRows(early_, r);
        EXPECT_LT(hi - lo, 27 * 1.3f * Scale()) << name << " wraps onto a second line";
    }
}

TEST_P(GalleryScreen, ButtonsTokenAndBasketAreDrawn) {
    const Rect sound = R("SoundButton");
    const engine::Vec2 face = At(sound, 0.10f, 0.5f);
    EXPECT_TRUE(Near(early_.At(face.x, face.y), Hex("#FFD23F"), 16)) << "the pill tinted yellow";
    EXPECT_GT(early_.Count(Inset(sound, 0.25f), IsInk), 50) << "its label";
    const Rect duck = R("DuckToken");
    EXPECT_GT(early_.Count(Inset(duck, 0.3f), [](Rgb c) { return c.r > 230 && c.g > 150 && c.g < 225 && c.b < 90; }), 40)
        << "the duck";
    EXPECT_GT(early_.Count(R("Basket"), [](Rgb c) { return Near(c, Hex("#9AA3C0"), 20); }), 200) << "dashed outline";
}

TEST_P(GalleryScreen, NothingIsMissing) {
    const Rect all{0, 0, static_cast<float>(early_.Width()), static_cast<float>(early_.Height())};
    EXPECT_EQ(early_.Count(all, [](Rgb c) { return c.r > 245 && c.g < 10 && c.b > 245; }), 0) << "placeholder magenta";
    EXPECT_TRUE(Near(early_.At(4, static_cast<float>(early_.Height() - 4)), Hex("#BFE9FF"), 20)) << "the sky in the corner";
}

// A start that finds the textures an earlier one kept (pictures, recipes, tints, labels, each
// cut to what it shows) draws the same screen, pixel for pixel, as the start that made them.
TEST(KeptTextures, ASecondStartDrawsTheSameScreenAsTheFirst) {
    if (!sdltest::DisplayAvailable()) GTEST_SKIP() << "no display can be opened";
    const char* old = std::getenv("XDG_CACHE_HOME");
    const std::string saved = old ? old : "";
    for (const char* renderer : {"software", "opengl"}) {
        SCOPED_TRACE(renderer);
        const auto folder = sdltest::TempFile(std::string("kept-") + renderer);
        std::filesystem::remove_all(folder);
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
        Shot first, second;
        std::string why;
        ASSERT_TRUE(sdltest::ShootGallery(2, "1334x750", first, why, renderer)) << why;
        size_t kept = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) kept += e.path().extension() == ".rgba";
        EXPECT_GT(kept, 10u) << "the first start keeps what it drew";
        ASSERT_TRUE(sdltest::ShootGallery(2, "1334x750", second, why, renderer)) << why;
        ASSERT_EQ(first.image.pixels.size(), second.image.pixels.size());
        size_t differ = 0;
        for (size_t i = 0; i < first.image.pixels.size(); ++i) differ += first.image.pixels[i] != second.image.pixels[i];
        EXPECT_EQ(differ, 0u);
        std::filesystem::remove_all(folder);
    }
    setenv("XDG_CACHE_HOME", saved.c_str(), 1);
}

// Phone, tablet and large tablet shapes through OpenGL (the GPU path: sizes in steps, tints by
// the GPU; Xvfb emulates it, and where it cannot the program falls back to software), and
// through SDL's software renderer (exact sizes, baked tints), which the program picks itself
// where OpenGL would only be emulated.
INSTANTIATE_TEST_SUITE_P(Sizes, GalleryScreen,
                         ::testing::Values(Setup{1334, 750, "opengl"}, Setup{1024, 768, "opengl"}, Setup{2048, 1536, "opengl"},
                                           Setup{1334, 750, "software"}, Setup{1024, 768, "software"}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    (*info.param.renderer ? std::string("_") + info.param.renderer : "");
                         });

}  // namespace
