// The die on its own, in a small scene with the canvas "UICanvas" and the die image, thrown with a
// finger headless. The die's calls into the game are recorded instead of reaching the managers.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Widgets.h"
#include "game/GameComponents.h"
#include "game/board/DiceRoller.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

constexpr const char* kScene = R"({"objects": [
  {"name": "UICanvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "RollPanel", "children": [
      {"name": "Die", "rect": {"size": [120, 120], "pos": [0, 0]},
       "components": [{"type": "Image", "sprite": "Sprites/Dice/Dice1"}, {"type": "DiceRoller"}]}
    ]}
  ]}
]})";

class DiceTest : public ::testing::Test {
public:
    explicit DiceTest(Vec2 screen = {1334, 750}) {
        root_ = fs::temp_directory_path() / ("grandset-dice-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(root_ / "Scenes");
        fs::create_directories(root_ / "Sprites");
        fs::copy(fs::path(GRANDSET_SOURCE_DIR) / "assets/Sprites/Dice", root_ / "Sprites/Dice", fs::copy_options::recursive);
        std::ofstream(root_ / "Scenes/DiceTable.json") << kScene;
        RegisterGameComponents(engine::ComponentRegistry::Global());
        auto clock = std::make_unique<engine::ManualClock>();
        clock_ = clock.get();
        platform_.SetClock(std::move(clock));
        platform_.GetDevice().screenSize = screen;
        resources_ = std::make_unique<engine::Resources>(root_);
        world_ = std::make_unique<engine::World>(platform_, *resources_);
        driver_ = std::make_unique<engine::HeadlessDriver>(*world_);
        world_->LoadScene("DiceTable");
        die_ = world_->Find("Die");
        roller_ = die_->GetComponent<DiceRoller>();
        image_ = die_->GetComponent<engine::Image>();
        Link(*roller_);
        driver_->Frame();
    }
    ~DiceTest() override {
        driver_.reset();
        world_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void Link(DiceRoller& roller) {
        roller.links.HideRollPrompts = [this] { calls_.push_back("HideRollPrompts"); };
        roller.links.ShowRollPrompts = [this] { calls_.push_back("ShowRollPrompts"); };
        roller.links.GoToMainBoard = [this] { calls_.push_back("GoToMainBoard"); };
        roller.links.PlaySFX = [this](const std::string& e) { calls_.push_back("PlaySFX " + e); };
        roller.links.PlayCount = [this](int n) { calls_.push_back("PlayCount " + std::to_string(n)); counts_.push_back(n); };
        rules_.test = this;
        roller.rules = &rules_;
    }

    // The rules as the die sees them: the end-game faces asked for, in order, and the turns.
    struct Rules : Managers::DiceRules {
        DiceTest* test = nullptr;
        std::vector<std::optional<int>> endGameFaces;
        size_t asked = 0;
        std::optional<int> NextEndGameFace() override {
            return asked < endGameFaces.size() ? endGameFaces[asked++] : std::nullopt;
        }
        void ExecuteTurn(int n) override {
            test->calls_.push_back("ExecuteTurn " + std::to_string(n));
            test->turns_.push_back(n);
        }
    };

    Vec2 DiePos() const { return die_->AnchoredPosition().xy(); }
    // A quick flick: drag by `delta` pixels over `seconds`, release, and let the turn follow.
    int Throw(Vec2 delta = {60, 30}, float seconds = 0.1f) {
        const size_t before = turns_.size();
        driver_->Drag("Die", delta, seconds);
        driver_->Wait(1.5f);
        EXPECT_EQ(turns_.size(), before + 1) << "one throw, one turn";
        return turns_.size() > before ? turns_.back() : 0;
    }
    // The face the die shows, 1..6, or 0 for anything else.
    int FaceShown() const {
        for (int n = 1; n <= 6; ++n)
            if (image_->sprite == "Sprites/Dice/Dice" + std::to_string(n)) return n;
        return 0;
    }
    int TumbleFrameShown() const {
        const auto& frames = roller_->DiceRollFrames;
        for (size_t i = 0; i < frames.size(); ++i)
            if (image_->sprite == frames[i]) return static_cast<int>(i);
        return -1;
    }

    engine::Platform platform_;
    engine::ManualClock* clock_ = nullptr;
    fs::path root_;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    engine::SceneObject* die_ = nullptr;
    DiceRoller* roller_ = nullptr;
    engine::Image* image_ = nullptr;

    std::vector<std::string> calls_;
    std::vector<int> counts_, turns_;
    Rules rules_;
    static inline int counter_ = 0;
};

TEST_F(DiceTest, TheDieLoadsEveryTumblingFrameInStoredOrderAndTheSixFaces) {
    const auto& frames = roller_->DiceRollFrames;
    ASSERT_GE(frames.size(), 8u);
    EXPECT_EQ(frames.front(), "Sprites/Dice/DiceProjectile/DiceProjectile01");
    EXPECT_EQ(roller_->TotalFrames, static_cast<int>(frames.size()) - 1);
    EXPECT_EQ(roller_->DiceResults.size(), 6u);
    EXPECT_EQ(roller_->DiceResults[5], "Sprites/Dice/Dice6");
    EXPECT_EQ(roller_->LastRoll, -1);
    EXPECT_TRUE(roller_->MainCanvas);
}

// Dragging right or up turns the die forwards through its frames, left or down backwards.
TEST_F(DiceTest, DraggingTumblesForwardsRightAndUpAndBackwardsLeftAndDown) {
    struct Case { Vec2 move; int step; };
    const int last = roller_->TotalFrames;
    for (const Case c : {Case{{20, 0}, 1}, Case{{0, 20}, 1}, Case{{-20, 0}, -1}, Case{{0, -20}, -1}, Case{{-15, 20}, 1}}) {
        engine::PointerInput& p = world_->Pointer();
        Vec2 at = die_->ScreenCenter();
        p.Press(at);
        driver_->Frame();
        int previous = roller_->CurrentFrame;
        for (int i = 0; i < 14; ++i) {
            at = at + c.move;
            p.Move(at);
            driver_->Frame();
            const int expected = (previous + c.step + last + 1) % (last + 1);
            EXPECT_EQ(roller_->CurrentFrame, expected) << "move " << c.move.x << "," << c.move.y;
            EXPECT_EQ(TumbleFrameShown(), expected);
            previous = roller_->CurrentFrame;
        }
        // Let go off the screen so the die comes back without a throw, ready for the next case.
        p.Move({-500, -500});
        driver_->Frame();
        p.Release({-500, -500});
        driver_->Frame();
        ASSERT_TRUE(turns_.empty());
    }
}

// A finger that moves as far left as up (or hardly at all) neither turns the die forwards nor
// backwards: the die rests on face 1 until the finger moves on.
TEST_F(DiceTest, AFingerThatHardlyMovesRestsTheDieOnFaceOne) {
    engine::PointerInput& p = world_->Pointer();
    Vec2 at = die_->ScreenCenter();
    p.Press(at);
    driver_->Frame();
    for (Vec2 move : {Vec2{20, 0}, Vec2{20, 0}, Vec2{12, -12}, Vec2{0.01f, 0}, Vec2{-15, 15}}) {
        const bool still = std::abs(move.x + move.y) <= 0.02f;
        at = at + move;
        p.Move(at);
        driver_->Frame();
        if (still) {
            EXPECT_EQ(roller_->CurrentFrame, 0) << move.x << "," << move.y;
            EXPECT_EQ(FaceShown(), 1) << move.x << "," << move.y;
        } else {
            EXPECT_GE(TumbleFrameShown(), 0);
        }
    }
    p.Move({-500, -500});
    driver_->Frame();
    p.Release({-500, -500});
    driver_->Frame();
    EXPECT_TRUE(turns_.empty());
}

class DiceOnScreen : public DiceTest, public ::testing::WithParamInterface<Vec2> {
public:
    DiceOnScreen() : DiceTest(GetParam()) {}
};

TEST_P(DiceOnScreen, AFlickThrowsTheDieWhichSpeaksItsFaceAndMovesTheTokenOneSecondLater) {
    const float scale = roller_->MainCanvas.Get()->ScaleFactor();
    const Vec2 start = DiePos();
    // A child's finger: 15 moves over a quarter of a second, then it lets go while moving.
    engine::PointerInput& p = world_->Pointer();
    const Vec2 from = die_->ScreenCenter();
    const Vec2 drag{200, 100};
    p.Press(from);
    driver_->Frame();
    for (int i = 1; i <= 15; ++i) {
        p.Move(from + drag * (static_cast<float>(i) / 15.0f));
        driver_->Frame();
        if (i == 1) {
            EXPECT_EQ(calls_, std::vector<std::string>{"HideRollPrompts"});
            EXPECT_FALSE(image_->raycastTarget) << "the die takes no touches while it is dragged";
        }
    }
    // It followed the finger in layout units.
    EXPECT_NEAR(DiePos().x, start.x + drag.x / scale, 0.01f);
    EXPECT_NEAR(DiePos().y, start.y + drag.y / scale, 0.01f);
    EXPECT_GE(TumbleFrameShown(), 0);
    const Vec2 released = DiePos();
    p.Release(from + drag);
    driver_->Frame();
    ASSERT_TRUE(roller_->Rolling);
    // The flight is 0.2 s of the finger's speed over its last 100 ms: five moves in six frames,
    // the release's frame being still.
    const Vec2 lastMove = drag * (1.0f / 15.0f);
    EXPECT_NEAR(roller_->EndRollPos.x, released.x + 10 * lastMove.x, 0.05f);
    EXPECT_NEAR(roller_->EndRollPos.y, released.y + 10 * lastMove.y, 0.05f);

    // In flight it tumbles one frame per rendered frame.
    int tumbles = 0;
    while (roller_->Rolling && tumbles < 60) {
        const int before = roller_->CurrentFrame;
        driver_->Frame();
        if (!roller_->Rolling) break;
        const int expected = (before + 1) % (roller_->TotalFrames + 1);
        EXPECT_EQ(roller_->CurrentFrame, expected);
        // Past the last frame the count starts again but the picture waits a frame.
        if (expected != 0) {
            EXPECT_EQ(TumbleFrameShown(), expected);
        }
        ++tumbles;
    }
    ASSERT_FALSE(roller_->Rolling);
    EXPECT_GE(tumbles, 15);  // a 0.3 s flight

    // Landed where it flew, face shown and spoken.
    EXPECT_NEAR(DiePos().x, roller_->EndRollPos.x, 0.01f);
    EXPECT_NEAR(DiePos().y, roller_->EndRollPos.y, 0.01f);
    ASSERT_EQ(counts_.size(), 1u);
    const int face = counts_[0];
    EXPECT_EQ(FaceShown(), face);
    EXPECT_EQ(calls_, (std::vector<std::string>{"HideRollPrompts", "PlaySFX DieRoll1", "PlayCount " + std::to_string(face)}));
    EXPECT_TRUE(world_->Timers().IsRunning(DiceRoller::kRollDelayTimer));

    driver_->Wait(0.9f);
    EXPECT_TRUE(turns_.empty()) << "the turn waits a second after the landing";
    driver_->Wait(0.2f);
    EXPECT_EQ(turns_, std::vector<int>{face});
    EXPECT_EQ(calls_, (std::vector<std::string>{"HideRollPrompts", "PlaySFX DieRoll1", "PlayCount " + std::to_string(face),
                                                "GoToMainBoard", "ExecuteTurn " + std::to_string(face), "ShowRollPrompts"}));
    // Back where the drag began, ready for the next turn.
    EXPECT_EQ(DiePos(), start);
    EXPECT_TRUE(image_->raycastTarget);
    EXPECT_EQ(FaceShown(), face);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DiceOnScreen, ::testing::Values(Vec2{1334, 750}, Vec2{2048, 1536}),
                         [](const ::testing::TestParamInfo<Vec2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

TEST_F(DiceTest, AReleaseWithTheDiePartlyOffTheScreenIsNoThrow) {
    // Right off, down off, and just a corner over the left edge.
    for (Vec2 drag : {Vec2{700, 0}, Vec2{0, -400}, Vec2{-620, 0}}) {
        calls_.clear();
        const Vec2 start = DiePos();
        driver_->Drag("Die", drag, 0.25f);
        EXPECT_FALSE(roller_->Rolling);
        EXPECT_EQ(DiePos(), start) << "snaps back after a drag of " << drag.x << "," << drag.y;
        EXPECT_EQ(image_->sprite, DiceRoller::kBlankFace) << "no face that reads as a throw";
        EXPECT_TRUE(image_->raycastTarget);
        driver_->Wait(2);
        EXPECT_EQ(calls_, std::vector<std::string>{"HideRollPrompts"}) << "no throw, prompts stay hidden";
    }
    EXPECT_TRUE(turns_.empty());
    // The die still takes a proper throw afterwards.
    const int face = Throw();
    EXPECT_GE(face, 1);
    EXPECT_LE(face, 6);
}

// A finger at 360 x 180 pixels a second, moving every 1/60 s, that lets go some time after its
// last move: the flight is 0.2 s of the speed it had over its last 100 ms, so a release 15 to
// 25 ms after the last move still throws, while a finger that rested a while drops the die.
TEST_F(DiceTest, TheFlickIsTheFingersSpeedOverItsLast100Milliseconds) {
    struct Case {
        const char* what;
        int moves;             // of (6, 3) pixels each
        float releaseAfter;    // seconds from the last move to the release
        Vec2 flight;           // EndRollPos minus where the die was let go, in layout units
    };
    const Case cases[] = {
        {"let go on the next frame", 15, 1.0f / 60, {60, 30}},
        {"let go 15 ms after the last move", 15, 0.015f, {61.2f, 30.6f}},
        {"let go 25 ms after the last move", 15, 0.025f, {54, 27}},
        {"let go 60 ms after the last move", 15, 0.06f, {28.8f, 14.4f}},
        {"rested 150 ms before letting go", 15, 0.15f, {0, 0}},
        {"a short flick of three moves", 3, 1.0f / 60, {54, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        die_->SetAnchoredPosition(Vec2{-300, -150});
        engine::PointerInput& p = world_->Pointer();
        Vec2 at = die_->ScreenCenter();
        p.Press(at);
        driver_->Frame();
        for (int i = 1; i <= c.moves; ++i) {
            at = at + Vec2{6, 3};
            p.Move(at);
            world_->Frame(i == c.moves ? c.releaseAfter : 1.0f / 60);
        }
        const Vec2 letGo = DiePos();
        p.Release(at);
        driver_->Frame();
        ASSERT_TRUE(roller_->Rolling);
        // The canvas scale is 1 at this screen size, so pixels and layout units agree.
        EXPECT_NEAR(roller_->EndRollPos.x - letGo.x, c.flight.x, 0.3f);
        EXPECT_NEAR(roller_->EndRollPos.y - letGo.y, c.flight.y, 0.3f);
        driver_->Wait(1.5f);
    }
    EXPECT_EQ(turns_.size(), std::size(cases)) << "every release on the screen is a throw";
}

// Flies the die from its current place with a finger path, recording each frame of the flight.
struct Flight {
    std::vector<Vec2> positions;
    std::vector<bool> outside;
    std::vector<Vec2> targets;  // EndRollPos each frame
};

Flight FlyUntilLanded(DiceTest& t) {
    Flight f;
    auto record = [&] {
        f.positions.push_back(t.DiePos());
        f.outside.push_back(t.roller_->CheckBoundary());
        f.targets.push_back(t.roller_->EndRollPos);
    };
    record();
    for (int i = 0; i < 120 && t.roller_->Rolling; ++i) {
        t.driver_->Frame();
        record();
    }
    return f;
}

TEST_F(DiceTest, AThrowAtTheTopRightEdgeBouncesBackBy200OnBothAxesOnce) {
    driver_->Drag("Die", {300, 150}, 0.1f);  // a fast flick up and to the right
    ASSERT_TRUE(roller_->Rolling);
    const Vec2 aimed = roller_->EndRollPos;
    ASSERT_GT(aimed.x, 0);
    ASSERT_GT(aimed.y, 0);
    const Flight f = FlyUntilLanded(*this);
    ASSERT_FALSE(roller_->Rolling);
    // The first frame that ends with the die over the edge is answered by the bounce next frame.
    size_t firstOut = 0;
    while (firstOut < f.outside.size() && !f.outside[firstOut]) ++firstOut;
    ASSERT_LT(firstOut, f.outside.size()) << "the flick must reach the edge";
    const Vec2 bounceTarget = f.positions[firstOut] + Vec2(-200, -200);
    EXPECT_EQ(roller_->EndRollPos, bounceTarget);
    EXPECT_NEAR(DiePos().x, bounceTarget.x, 0.01f);
    EXPECT_NEAR(DiePos().y, bounceTarget.y, 0.01f);
    EXPECT_FALSE(roller_->CheckBoundary());
    EXPECT_EQ(counts_.size(), 1u) << "one landing";
    EXPECT_FALSE(roller_->RollCollision) << "the next throw may bounce again";
    driver_->Wait(1.2f);
    EXPECT_EQ(turns_.size(), 1u);
}

TEST_F(DiceTest, ASecondEdgeContactInTheSameFlightDoesNotBounceAndTheDieComesBackIntoView) {
    // Low on the right: flicked up-right it meets the right edge at once; the bounce (200 left,
    // 200 down, since it aimed above the anchor) carries it over the bottom edge.
    die_->SetAnchoredPosition(Vec2{530, -330});
    driver_->Drag("Die", {60, 90}, 0.05f);
    ASSERT_TRUE(roller_->Rolling) << "let go on the screen: a throw";
    ASSERT_GT(roller_->EndRollPos.y, 0);
    const Flight f = FlyUntilLanded(*this);
    ASSERT_FALSE(roller_->Rolling);
    int targetChanges = 0;
    for (size_t i = 1; i < f.targets.size(); ++i)
        if (!(f.targets[i] == f.targets[i - 1])) ++targetChanges;
    EXPECT_LE(targetChanges, 1);
    size_t bounce = 0;
    while (bounce < f.outside.size() && !f.outside[bounce]) ++bounce;
    ASSERT_LT(bounce, f.outside.size());
    // Back inside after the first contact, then out again over the bottom: no second bounce.
    bool backIn = false, outAgain = false;
    for (size_t i = bounce + 1; i < f.outside.size(); ++i) {
        if (!f.outside[i]) backIn = true;
        else if (backIn) outAgain = true;
    }
    EXPECT_TRUE(outAgain) << "the scenario must reach a second edge";
    EXPECT_EQ(roller_->EndRollPos, f.positions[bounce] + Vec2(-200, -200));
    EXPECT_EQ(counts_.size(), 1u);
    // Landed off the screen: it glides back to the middle of its panel before the turn starts.
    EXPECT_TRUE(roller_->CheckBoundary());
    driver_->Wait(0.8f);
    EXPECT_NEAR(die_->LocalPosition().x, 0, 0.01f);
    EXPECT_NEAR(die_->LocalPosition().y, 0, 0.01f);
    EXPECT_FALSE(roller_->CheckBoundary());
    driver_->Wait(0.4f);
    EXPECT_EQ(turns_.size(), 1u);
    EXPECT_EQ(DiePos(), (Vec2{530, -330}));
}

TEST_F(DiceTest, TwoRandomThrowsInARowNeverShowTheSameFace) {
    struct Case { const char* what; bool sameClock; };
    for (const Case c : {Case{"the clock runs on", false}, Case{"every throw reseeds from the same clock", true}}) {
        SCOPED_TRACE(c.what);
        roller_->LastRoll = -1;
        std::vector<int> faces;
        for (int i = 0; i < 24; ++i) {
            if (c.sameClock) clock_->Set(638000000000000000);
            faces.push_back(Throw());
        }
        for (size_t i = 0; i < faces.size(); ++i) {
            EXPECT_GE(faces[i], 1);
            EXPECT_LE(faces[i], 6);
            if (i > 0) {
                EXPECT_NE(faces[i], faces[i - 1]) << "throw " << i;
            }
        }
        if (c.sameClock) {
            EXPECT_EQ(faces[0], faces[2]) << "the same clock gives the same first draw";
        }
    }
}

TEST_F(DiceTest, ARandomThrowReseedsFromTheLow32BitsOfTheClockAtTheLanding) {
    int64_t landedAt = 0;
    roller_->links.PlaySFX = [&](const std::string&) { landedAt = clock_->LocalTicks(); };
    for (int64_t ticks : {int64_t{638000000000000000}, int64_t{638000000000000000} + (int64_t{5} << 32) + 7,
                          int64_t{638555555555555555}}) {
        roller_->LastRoll = -1;
        clock_->Set(ticks);
        const int face = Throw();
        engine::Random expected(static_cast<uint32_t>(static_cast<uint64_t>(landedAt) & 0xffffffffu));
        EXPECT_EQ(face, expected.Range(0, 5) + 1) << "clock " << ticks;
    }
}

TEST_F(DiceTest, DuringTheEndGameTheDieShowsSpeaksAndHandsOverExactlyTheFacesTheRulesAskFor) {
    const std::vector<int> list = {3, 3, 5, 1, 1, 6};
    rules_.endGameFaces.assign(list.begin(), list.end());
    std::vector<int> faces;
    for (size_t i = 0; i < list.size(); ++i) {
        faces.push_back(Throw());
        EXPECT_EQ(FaceShown(), faces.back());
    }
    EXPECT_EQ(faces, list);
    EXPECT_EQ(counts_, list);
    EXPECT_EQ(rules_.asked, list.size()) << "asked once a throw";
}

TEST_F(DiceTest, WhenTheRulesAskForNoFaceTheDieThrowsAnOrdinaryOne) {
    rules_.endGameFaces = {std::nullopt};
    const int face = Throw();
    EXPECT_GE(face, 1);
    EXPECT_LE(face, 6);
    EXPECT_EQ(FaceShown(), face);
}

}  // namespace
