// What the window draws, checked on small scenes built in code: canvas and tree order, the world
// matrix (rotation, scale), colours and alpha, hidden objects, scroll viewports, placeholders,
// world sprites through the isometric camera, and labels that keep no-break spaces together.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldSprite.h"

namespace {

using engine::Color;
using engine::SceneObject;
using sdltest::Near;
using sdltest::Rgb;

// Builds small scenes in code, draws them in a real window and checks single pixels or pixel
// counts of the resulting shot. The fixture opens the window before each test, and its helpers add
// canvases and coloured boxes placed by their offset from the screen centre. A test then calls
// Draw and samples the shot at offsets from that same centre, so the numbers in a scene and in its
// checks can be compared directly. Sample points are chosen where a wrong order, size or clip
// would show another colour.
const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

class Drawing : public ::testing::Test {
protected:
    // GTEST_SKIP here also keeps the test body from running, so World() is not reached when the
    // window failed to open.
    void SetUp() override {
        // 1334 x 750: the reference size, so layout units are pixels and the centre is (667, 375).
        if (!window_.Open(1334, 750)) GTEST_SKIP() << window_.error;
    }
    engine::World& World() { return *window_.world; }
    // The name is made from the sorting order, so two canvases in one scene need different orders
    // to have different names.
    SceneObject& Canvas(int sortingOrder = 0) {
        SceneObject& c = World().CreateObject("Canvas" + std::to_string(sortingOrder), true);
        c.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return c;
    }
    // A plain-colour rectangle centred at (x, y) from the screen centre.
    static SceneObject& Box(SceneObject& parent, const std::string& name, float x, float y, float w, float h, Color c) {
        SceneObject& o = parent.CreateChild(name);
        o.MutableLayout().sizeDelta = {w, h};
        o.SetAnchoredPosition(engine::Vec2{x, y});
        o.AddComponent<engine::Image>().color = c;
        return o;
    }
    // dx and dy are offsets from the centre, with dy counted upwards: (-100, 0) reads the point
    // (567, 375).
    Rgb At(const sdltest::Shot& s, float dx, float dy) { return s.At(667 + dx, 375 + dy); }
    sdltest::Window window_;
};

TEST_F(Drawing, CanvasesFollowTheirSortingOrderAndChildrenCoverParents) {
    SceneObject& front = Canvas(5);
    SceneObject& back = Canvas(0);  // created later, drawn first
    Box(front, "Red", -100, 0, 100, 100, {1, 0, 0, 1});
    // Spans -250 to 50 across, while Red spans -150 to -50: the sample at -100 lies in both and
    // the one at -200 only in Blue.
    Box(back, "Blue", -100, 0, 300, 300, {0, 0, 1, 1});
    SceneObject& parent = Box(back, "Parent", 200, 0, 100, 100, {0, 0, 1, 1});
    Box(parent, "Child", 0, 0, 50, 50, {0, 1, 0, 1});
    // Spans 230 to 270 and Parent ends at 250, so the sample at 240 falls where the two siblings
    // overlap.
    Box(back, "LaterSibling", 250, 0, 40, 40, {1, 0, 0, 1});
    const auto s = window_.Draw();
    EXPECT_TRUE(Near(At(s, -100, 0), kRed)) << "higher sorting order on top";
    EXPECT_TRUE(Near(At(s, -200, 0), kBlue));
    EXPECT_TRUE(Near(At(s, 200, 0), kGreen)) << "child over parent";
    EXPECT_TRUE(Near(At(s, 240, 0), kRed)) << "later sibling over earlier";
    EXPECT_TRUE(Near(At(s, 500, 300), kBlack)) << "nothing drawn elsewhere";
}

TEST_F(Drawing, RotationAndScaleComeFromTheWorldMatrix) {
    SceneObject& c = Canvas();
    SceneObject& bar = Box(c, "Bar", 0, 0, 300, 40, {0, 1, 0, 1});
    bar.SetLocalEuler({0, 0, 90});  // now 40 wide and 300 high
    SceneObject& holder = c.CreateChild("Holder");
    holder.SetAnchoredPosition(engine::Vec2{-400, 0});
    holder.SetLocalScale({2, 2, 1});
    Box(holder, "Small", 0, 0, 50, 50, {1, 0, 0, 1});  // 100 x 100 on screen
    const auto s = window_.Draw();
    // Turned, the bar reaches 150 up and only 20 sideways, so 120 above the centre is inside it
    // and 120 to the right is not.
    EXPECT_TRUE(Near(At(s, 0, 120), kGreen));
    EXPECT_TRUE(Near(At(s, 120, 0), kBlack)) << "where the unrotated bar would be";
    // Half of the doubled width is 50, so 45 is inside and 55 outside; unscaled, the box would end
    // at 25 and this point would be black.
    EXPECT_TRUE(Near(At(s, -400 + 45, 45), kRed)) << "scaled by its parent";
    EXPECT_TRUE(Near(At(s, -400 + 55, 0), kBlack));
}

TEST_F(Drawing, EachGraphicHasItsOwnColourAndAlpha) {
    SceneObject& c = Canvas();
    SceneObject& faint = Box(c, "Faint", 0, 0, 200, 200, {1, 0, 0, 0.5f});
    Box(faint, "Solid", 0, 0, 50, 50, {0, 0, 1, 1});
    SceneObject& gone = Box(c, "Invisible", 300, 0, 100, 100, {1, 1, 1, 0});
    Box(gone, "StillThere", 0, 0, 50, 50, {0, 1, 0, 1});
    const auto s = window_.Draw();
    // Half of 255 is 127.5, so the tolerance leaves room for rounding in the blend.
    EXPECT_TRUE(Near(At(s, 70, 70), {128, 0, 0}, 3)) << "half-transparent red over black";
    EXPECT_TRUE(Near(At(s, 0, 0), kBlue, 0)) << "a parent's alpha does not fade its child";
    // This point is inside the invisible box, which reaches 50 from its centre, but outside its
    // child, which reaches 25.
    EXPECT_TRUE(Near(At(s, 340, 40), kBlack, 0));
    EXPECT_TRUE(Near(At(s, 300, 0), kGreen, 0));
}

TEST_F(Drawing, HiddenObjectsAndDisabledComponentsAreNotDrawn) {
    SceneObject& c = Canvas();
    SceneObject& hidden = Box(c, "Hidden", -200, 0, 100, 100, {1, 0, 0, 1});
    Box(hidden, "ChildOfHidden", 0, 0, 50, 50, {0, 1, 0, 1});
    // Only the parent is switched off; the sample at its centre would be green if the child were
    // still drawn.
    hidden.SetActive(false);
    SceneObject& off = Box(c, "Disabled", 200, 0, 100, 100, {1, 0, 0, 1});
    // Here the object stays active and just its image component is disabled.
    off.GetComponent<engine::Image>()->SetEnabled(false);
    const auto s = window_.Draw();
    EXPECT_TRUE(Near(At(s, -200, 0), kBlack));
    EXPECT_TRUE(Near(At(s, 200, 0), kBlack));
}

TEST_F(Drawing, AScrollViewShowsItsContentOnlyInsideTheViewport) {
    SceneObject& c = Canvas();
    SceneObject& view = c.CreateChild("View");
    view.MutableLayout().sizeDelta = {200, 100};
    view.AddComponent<engine::ScrollView>();
    // The content reaches 300 to each side and the viewport 100, so the samples at 150 and -150
    // are on content that must be cut off.
    Box(view, "Content", 0, 0, 600, 100, {0, 1, 0, 1});
    const auto s = window_.Draw();
    EXPECT_TRUE(Near(At(s, 90, 0), kGreen));
    EXPECT_TRUE(Near(At(s, 150, 0), kBlack)) << "content outside the viewport is clipped";
    EXPECT_TRUE(Near(At(s, -150, 0), kBlack));
}

TEST_F(Drawing, AMissingPictureIsACheckerboardLoggedOnce) {
    SceneObject& c = Canvas();
    SceneObject& o = Box(c, "Missing", 0, 0, 120, 120, {1, 1, 1, 1});
    o.GetComponent<engine::Image>()->sprite = "Sprites/NoSuchPicture";
    ::testing::internal::CaptureStderr();
    auto s = window_.Draw();
    // The second draw gives a repeated log message the chance to appear.
    s = window_.Draw();
    const std::string err = ::testing::internal::GetCapturedStderr();
    const engine::Rect r{667 - 60, 375 - 60, 120, 120};
    // The box holds 120 x 120 = 14400 pixels, about 7200 for each colour of an even checkerboard;
    // 3000 leaves room for blended edges.
    EXPECT_GT(s.Count(r, [](Rgb p) { return Near(p, {255, 0, 255}, 8); }), 3000);
    EXPECT_GT(s.Count(r, [](Rgb p) { return Near(p, {255, 255, 255}, 8); }), 3000);
    // The first and last occurrence being the same means the path is not logged twice. This also
    // holds when it is missing altogether, which the next check rules out.
    EXPECT_EQ(err.find("Sprites/NoSuchPicture"), err.rfind("Sprites/NoSuchPicture")) << err;
    EXPECT_NE(err.find("Sprites/NoSuchPicture"), std::string::npos) << err;
}

TEST_F(Drawing, WorldSpritesGoThroughTheIsometricCameraFarToNearUnderTheCanvases) {
    SceneObject& cam = World().CreateObject("BoardCamera");
    cam.SetUi(false);
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.projection = engine::Camera::Projection::Isometric;
    camera.zoom = 50;
    camera.screenCenter = {667, 375};
    auto tile = [&](const std::string& name, engine::Vec3 at, Color color) -> SceneObject& {
        SceneObject& o = World().CreateObject(name);
        o.SetUi(false);
        o.SetLocalPosition(at);
        auto& s = o.AddComponent<engine::WorldSprite>();
        s.flat = true;
        s.size = {2, 2};
        s.color = color;
        return o;
    };
    // The tiles are two units across with centres one unit apart in z, so they overlap. Creating
    // the nearer one first means that drawing in creation order would put the wrong colour on top.
    tile("Near", {0, 0, -0.5f}, {0, 0, 1, 1});
    tile("Far", {0, 0, 0.5f}, {1, 0, 0, 1});  // created later, yet behind
    SceneObject& c = Canvas();
    Box(c, "Overlay", -60, 0, 10, 10, {0, 1, 0, 1});
    auto s = window_.Draw();
    EXPECT_TRUE(Near(At(s, 0, 0), kBlue)) << "the nearer tile covers the farther one";
    EXPECT_TRUE(Near(At(s, 0, 40), kRed)) << "the far tile shows beyond the near one";
    EXPECT_TRUE(Near(At(s, 0, -100), kBlack));
    EXPECT_TRUE(Near(At(s, -60, 0), kGreen)) << "canvases are drawn over the world";
    // Drawing the same scene again without its camera shows that the tiles depend on it.
    cam.SetActive(false);
    s = window_.Draw();
    EXPECT_TRUE(Near(At(s, 0, 0), kBlack)) << "no shown isometric camera, no world sprites";
}

// The vertical extent of white ink in a screen rectangle.
int InkHeight(const sdltest::Shot& s, engine::Rect r) {
    // lo starts above every row and hi below, so the first inked row replaces both.
    int lo = 1 << 30, hi = -1;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            if (s.At(static_cast<float>(x), static_cast<float>(y)).r > 128) { lo = std::min(lo, y); hi = std::max(hi, y); }
    // Both end rows count: ink from row 10 to row 49 is 40 high. With no ink hi is still -1 and
    // the height is 0.
    return hi < 0 ? 0 : hi - lo + 1;
}

TEST_F(Drawing, ANoBreakSpaceKeepsTwoWordsOnOneLine) {
    SceneObject& c = Canvas();
    auto label = [&](const std::string& name, float x, const std::string& text) {
        SceneObject& o = c.CreateChild(name);
        o.MutableLayout().sizeDelta = {30, 300};  // narrower than either text
        o.SetAnchoredPosition(engine::Vec2{x, 0});
        auto& l = o.AddComponent<engine::Label>();
        l.text = text;
        l.fontSize = 40;
        l.color = {1, 1, 1, 1};
    };
    label("Spaces", -300, "dé !");
    label("NoBreak", 300, "dé\u00a0!");
    const auto s = window_.Draw();
    // Each search area is 400 wide, because text that cannot break runs past its 30-unit box. The
    // two areas, 167 to 567 and 767 to 1167, do not overlap.
    const int spaced = InkHeight(s, {667 - 300 - 200, 375 - 150, 400, 300});
    const int joined = InkHeight(s, {667 + 300 - 200, 375 - 150, 400, 300});
    // At font size 40, more than 60 rows of ink takes two lines, while a single line stays below
    // 50.
    EXPECT_GT(spaced, 60) << "an ordinary space breaks the line";
    EXPECT_GT(joined, 20);
    EXPECT_LT(joined, 50) << "the no-break space keeps \"dé !\" on one line";
}

TEST_F(Drawing, AnOutlinedLabelDrawsItsOutlineAroundTheLetters) {
    SceneObject& c = Canvas();
    SceneObject& o = c.CreateChild("Outlined");
    o.MutableLayout().sizeDelta = {400, 100};
    auto& l = o.AddComponent<engine::Label>();
    l.text = "HELLO";
    l.fontSize = 60;
    l.color = {1, 1, 1, 1};
    l.outlineColor = {1, 0, 0, 1};
    const auto s = window_.Draw();
    const engine::Rect r{667 - 200, 375 - 50, 400, 100};
    EXPECT_GT(s.Count(r, [](Rgb p) { return Near(p, {255, 255, 255}, 30); }), 500) << "the letters";
    EXPECT_GT(s.Count(r, [](Rgb p) { return Near(p, {255, 0, 0}, 40); }), 300) << "their outline";
}

// Uses its own window instead of the fixture, which opens at 1334 x 750; another size shows that
// the reported one follows the window.
TEST(WindowSize, TheDeviceScreenSizeIsTheWindowsPixels) {
    sdltest::Window w;
    if (!w.Open(800, 600)) GTEST_SKIP() << w.error;
    EXPECT_EQ(w.platform.GetDevice().screenSize, (engine::Vec2{800, 600}));
    const auto s = w.Draw();
    EXPECT_EQ(s.Width(), 800);
    EXPECT_EQ(s.Height(), 600);
}

}  // namespace
