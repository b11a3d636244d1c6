// What must be drawn again between two frames: draws that moved, changed, appeared, went away or
// swapped places dirty where they were and where they are, and nothing else; the rectangles stay
// few and inside the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DirtyRegion.h"

namespace {

using engine::DirtyRegion;
using engine::DrawKey;
using engine::PixelRect;

// A draw: who made it, where, and what it shows.
struct Item {
    DrawKey key;
    PixelRect bounds;
    int look = 0;
};

const int kOwners[8] = {};
Item Draw(int owner, PixelRect r, int look = 0) { return {{&kOwners[owner], 0}, r, look}; }

DirtyRegion Changes(const std::vector<Item>& before, const std::vector<Item>& after) {
    DirtyRegion region;
    region.SetOutput(1000, 800);
    region.AddChanges(before, after, [](const Item& a, const Item& b) { return a.look == b.look; });
    return region;
}

const PixelRect kScreen{0, 0, 1000, 800};
const PixelRect kA{100, 100, 50, 50}, kB{600, 500, 60, 40}, kC{120, 120, 50, 50};

TEST(DirtyRegion, EachKindOfChangeDirtiesWhereTheDrawWasAndIsAndNothingElse) {
    struct Case {
        std::string what;
        std::vector<Item> before, after;
        std::vector<PixelRect> covered, untouched;
    };
    const PixelRect movedA{300, 300, 50, 50};
    const Case cases[] = {
        {"nothing changed", {Draw(0, kScreen), Draw(1, kA), Draw(2, kB)}, {Draw(0, kScreen), Draw(1, kA), Draw(2, kB)}, {}, {kScreen}},
        {"moved", {Draw(0, kScreen), Draw(1, kA), Draw(2, kB)}, {Draw(0, kScreen), Draw(1, movedA), Draw(2, kB)}, {kA, movedA}, {kB}},
        {"new look in place", {Draw(0, kScreen), Draw(1, kA), Draw(2, kB)}, {Draw(0, kScreen), Draw(1, kA, 7), Draw(2, kB)}, {kA}, {kB, movedA}},
        {"appeared", {Draw(0, kScreen), Draw(1, kA)}, {Draw(0, kScreen), Draw(1, kA), Draw(2, kB)}, {kB}, {kA}},
        {"went away", {Draw(0, kScreen), Draw(1, kA), Draw(2, kB)}, {Draw(0, kScreen), Draw(2, kB)}, {kA}, {kB}},
        // Two overlapping draws that swap places: the one now on top is redrawn where it is.
        {"swapped", {Draw(0, kScreen), Draw(1, kA), Draw(3, kC), Draw(2, kB)}, {Draw(0, kScreen), Draw(3, kC), Draw(1, kA), Draw(2, kB)}, {kA.Intersection(kC)}, {kB}},
        {"background changed", {Draw(0, kScreen), Draw(1, kA)}, {Draw(0, kScreen, 1), Draw(1, kA)}, {kScreen}, {}},
    };
    for (const Case& c : cases) {
        const DirtyRegion region = Changes(c.before, c.after);
        for (const PixelRect& r : c.covered) EXPECT_TRUE(region.Covers(r)) << c.what;
        for (const PixelRect& r : c.untouched)
            for (const PixelRect& d : region.Rects()) EXPECT_FALSE(d.Intersects(r)) << c.what;
        EXPECT_EQ(region.Empty(), c.covered.empty()) << c.what;
    }
}

TEST(DirtyRegion, AKeyDrawnTwiceIsRedrawnWhereverItIs) {
    // Two draws under one identity cannot be told apart: neither may be taken as unchanged.
    const std::vector<Item> before{Draw(1, kA), Draw(1, kB)};
    const std::vector<Item> after{Draw(1, kB), Draw(1, kA)};
    const DirtyRegion region = Changes(before, after);
    EXPECT_TRUE(region.Covers(kA));
    EXPECT_TRUE(region.Covers(kB));
}

TEST(DirtyRegion, ManySmallChangesStayFewRectanglesThatCoverThemAll) {
    DirtyRegion region;
    region.SetOutput(1334, 750);
    std::vector<PixelRect> added;
    for (int i = 0; i < 60; ++i) {
        const PixelRect r{(i * 97) % 1300, (i * 53) % 720, 20, 20};
        added.push_back(r);
        region.Add(r);
    }
    region.Add({-50, -50, 100, 100});  // half off the screen
    EXPECT_LE(region.Rects().size(), DirtyRegion::kMaxRects);
    for (const PixelRect& r : added) EXPECT_TRUE(region.Covers(r));
    EXPECT_TRUE(region.Covers({0, 0, 50, 50}));
    for (const PixelRect& d : region.Rects()) EXPECT_TRUE(region.Output().Contains(d));
    EXPECT_LT(region.Area(), int64_t{1334} * 750) << "not simply the whole screen";
}

TEST(DirtyRegion, SwallowingADrawGrowsOnlyTheRectanglesThatCutIt) {
    DirtyRegion region;
    region.SetOutput(1000, 800);
    region.Add({100, 100, 20, 20});
    region.Add({700, 700, 20, 20});
    region.Swallow({110, 110, 200, 100});  // cut by the first rectangle only
    EXPECT_TRUE(region.Covers({110, 110, 200, 100}));
    EXPECT_TRUE(region.Covers({700, 700, 20, 20}));
    EXPECT_FALSE(region.Covers({600, 600, 50, 50}));
    region.Swallow({400, 10, 30, 30});  // cut by none: stays out
    EXPECT_FALSE(region.Covers({400, 10, 30, 30}));
}

TEST(DirtyRegion, TheLongestIncreasingRunNamesTheDrawsThatKeptTheirOrder) {
    EXPECT_EQ(engine::LongestIncreasingRun({0, 1, 2, 3}), (std::vector<size_t>{0, 1, 2, 3}));
    EXPECT_EQ(engine::LongestIncreasingRun({3, 0, 1, 2}), (std::vector<size_t>{1, 2, 3}));
    EXPECT_EQ(engine::LongestIncreasingRun({}), std::vector<size_t>{});
    EXPECT_EQ(engine::LongestIncreasingRun({2, 1, 0}).size(), 1u);
}

}  // namespace
