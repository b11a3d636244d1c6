// The start of a game as a child plays it: the opening panel's two presses, the plane that drops
// the die on its parachute, a drag and flick of that die, and the token hopping the thrown face.
#include "ScreensFixture.h"

#include "game/board/DiceRoller.h"
#include "game/core/TileManager.h"
#include "engine/ui/PointerInput.h"

namespace screenstest {
namespace {

using Managers::TileNames;

// Drives the opening of a game by frames and clicks without a window, and checks which panels are
// shown, which sounds were heard and where the plane, die and token stand. Two presses of OKButton
// lead from the greeting to the plane drop, so the later tests begin with both. The die can be
// thrown only after it has left its parachute, about 3.3 seconds after the second press. Tests
// empty the list of heard sounds before a step to judge that step alone.
class FirstThrow : public ScreensFixture {
protected:
    void SetUp() override { LoadBoard(); }
    engine::Vec3 Local(const char* name) { return Find(name)->LocalPosition(); }
    // Runs up to `t` seconds after `start` (game time).
    void RunUntil(float start, float t) { driver_->Wait(start + t - world_->Time()); }
};

TEST_F(FirstThrow, TheBoardOpensOnTheGreetingAndNarratesItAFewTenthsLater) {
    EXPECT_TRUE(Shown("Dimming"));
    EXPECT_TRUE(Shown("GameIntro"));
    EXPECT_TRUE(Shown("StartPrompt"));
    EXPECT_FALSE(Shown("RollPrompt"));
    EXPECT_FALSE(WasHeard("Event StartPrompt_Event"));
    // The two waits bracket the start of the narration: silent at 0.25 s, heard by 0.35 s.
    driver_->Wait(0.25f);
    EXPECT_FALSE(WasHeard("Event StartPrompt_Event"));
    driver_->Wait(0.1f);
    EXPECT_TRUE(WasHeard("Event StartPrompt_Event"));
    EXPECT_EQ(LabelText(Find("StartPrompt")), "Hi, I'm Mr. Grandset! Welcome to Grandset town!");
}

TEST_F(FirstThrow, TheFirstPressAsksForTheRollAndTheSecondStartsThePlaneDrop) {
    driver_->Wait(0.5f);
    Heard().clear();
    ASSERT_TRUE(driver_->Click("OKButton"));
    EXPECT_TRUE(Shown("RollPrompt"));
    EXPECT_FALSE(Shown("StartPrompt"));
    EXPECT_EQ(LabelText(Find("RollPrompt")), "It's your turn, roll the die!");
    EXPECT_TRUE(Screens().TurnFlow().IntroSequenceStage);
    // The whole list is compared, so an extra sound or a different order fails too. The old
    // narration has to be stopped before the new one starts, or the stop would silence the new
    // one.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"SFX UISelect2", "StopSound", "Event RollPrompt_Event"}));

    Heard().clear();
    ASSERT_TRUE(driver_->Click("OKButton"));
    EXPECT_FALSE(Screens().TurnFlow().IntroSequenceStage);
    EXPECT_FALSE(Shown("GameIntro"));
    EXPECT_TRUE(Shown("Dimming"));
    EXPECT_TRUE(Shown("PlaneDrop"));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"SFX UISelect2", "StopSound", "SFX Airplane"}));
}

TEST_F(FirstThrow, ThePlaneFliesLeftAndClimbsWhileTheParachuteBringsTheDieDown) {
    driver_->Click("OKButton");
    driver_->Click("OKButton");
    // The click has already run a frame, so the drop began one frame before the present time.
    // RunUntil waits only for what is left: with a start of 10 and a time of 10.8, a target of 1.5
    // s waits 0.7 s, and the waits do not add up to a drift.
    const float start = world_->Time() - engine::HeadlessDriver::kFrameSeconds;  // the press's frame
    const float startY = Local("DiceParachute").y;
    constexpr float frame = engine::HeadlessDriver::kFrameSeconds;

    // Each event is checked two frames before and two frames after its time, so rounding to whole
    // frames cannot decide the result.
    RunUntil(start, 1.3f - 2 * frame);
    EXPECT_FALSE(Shown("DiceParachute"));
    EXPECT_FALSE(WasHeard("SFX ParachuteDie"));
    RunUntil(start, 1.3f + 2 * frame);
    EXPECT_TRUE(Shown("DiceParachute"));
    EXPECT_TRUE(WasHeard("SFX ParachuteDie"));
    EXPECT_FALSE(Shown("RollingDice")) << "the die still hangs under the parachute, hidden";

    RunUntil(start, 1.5f - 2 * frame);
    // The height where the two climbs meet is 118: just below it before 1.5 s, just above it
    // after.
    EXPECT_GT(Local("Plane").y, 115);
    EXPECT_LT(Local("Plane").y, 118) << "the first climb ends at 1.5 s";
    RunUntil(start, 1.5f + 2 * frame);
    EXPECT_GT(Local("Plane").y, 118);
    EXPECT_LT(Local("Plane").y, 125) << "and the second begins";
    RunUntil(start, 3.0f + 2 * frame);
    EXPECT_NEAR(Local("Plane").y, 267, 0.01f) << "the second climb ends at 3 s";
    EXPECT_GT(Local("Plane").x, -490) << "the plane is still flying left";

    RunUntil(start, 3.3f - 2 * frame);
    EXPECT_EQ(Find("RollingDice")->Parent(), Find("DiceParachute"));
    EXPECT_GT(Local("DiceParachute").y, -40);
    EXPECT_LT(Local("DiceParachute").y, startY);
    // Positions are compared on screen because the die changes parent at 3.3 s, and a local
    // position would be measured from a different origin afterwards.
    const engine::Vec2 hanging = Find("RollingDice")->ScreenCenter();
    RunUntil(start, 3.3f + 2 * frame);
    EXPECT_EQ(Find("RollingDice")->Parent(), Find("PlaneDrop"));
    EXPECT_TRUE(Shown("RollingDice"));
    EXPECT_FALSE(Shown("DiceParachute"));
    const engine::Vec2 free = Find("RollingDice")->ScreenCenter();
    EXPECT_NEAR(free.x, hanging.x, 1);
    EXPECT_NEAR(free.y, hanging.y, 3) << "the die stays where it hung (the last frames of the fall aside)";

    RunUntil(start, 3.5f + 2 * frame);
    // The flight to the left outlasts the climb by half a second: x is still right of -490 at 3 s
    // and rests there by 3.5 s.
    EXPECT_FLOAT_EQ(Local("Plane").x, -490);
}

TEST_F(FirstThrow, ADragAndFlickThrowsTheDieWhoseSpokenFaceTheTokenHopsOneSecondLater) {
    driver_->Click("OKButton");
    driver_->Click("OKButton");
    driver_->Wait(3.5f);
    Heard().clear();
    auto* die = Find("RollingDice")->GetComponent<engine::Image>();

    // The test does not choose the face; it reads it afterwards from the spoken count, and every
    // later expectation follows from that number.
    ASSERT_TRUE(driver_->Drag("RollingDice", {90, 45}, 0.15f));
    driver_->Wait(0.35f);
    std::vector<std::string> counts;
    for (const std::string& h : Heard())
        if (h.rfind("Count ", 0) == 0) counts.push_back(h);
    // This must be an ASSERT, since the next lines read counts[0].
    ASSERT_EQ(counts.size(), 1u) << "the landing speaks the face";
    // "Count " is six characters long, so "Count 4" leaves "4" and gives face 4.
    const int face = std::stoi(counts[0].substr(6));
    ASSERT_GE(face, 1);
    ASSERT_LE(face, 6);
    EXPECT_EQ(die->sprite, "Sprites/Dice/Dice" + std::to_string(face));
    EXPECT_TRUE(Shown("PlaneDrop")) << "the die is shown a moment before the turn";
    // The face is already known, yet the token has not moved: the turn begins only after the
    // pause.
    EXPECT_EQ(Players().Child().CurrentLocation, TileNames::GO);

    driver_->Wait(1.0f);
    EXPECT_FALSE(Shown("PlaneDrop"));
    EXPECT_FALSE(Shown("Dimming"));
    EXPECT_TRUE(WasHeard("SFX UISelect3"));
    EXPECT_LT(IndexHeard("SFX UISelect3"), IndexHeard("Count 1")) << "the panels close, then the hops are counted";

    // Allows 0.6 s for each hop and half a second to settle; a face of 4 waits 2.9 s.
    driver_->Wait(0.6f * static_cast<float>(face) + 0.5f);
    // The token started on GO, so the face itself is the index of the landing: a 4 ends on
    // TileAt(4).
    EXPECT_EQ(Players().Child().CurrentLocation, Managers::TileAt(face));
    EXPECT_EQ(Players().LastRoll, face);
    engine::SceneObject* anchor = Managers::GameManager::Of(*world_)->myTileManager->GameTiles.at(Managers::TileAt(face)).PlayerMarkerTrans.Get();
    EXPECT_EQ(Players().Child().PlayerIcon->Parent(), anchor) << "the token stands on the landing";
    for (int step = 1; step <= face; ++step) EXPECT_TRUE(WasHeard("Count " + std::to_string(step))) << step;
}

// Nothing else on the screen says what the landed die is for: it sways and a hand points at it
// until the child takes hold of it, and then stands still.
TEST_F(FirstThrow, TheLandedDieSwaysWithAHintHandUntilTheChildTakesHoldOfIt) {
    driver_->Click("OKButton");
    driver_->Click("OKButton");
    driver_->Wait(3.0f);
    EXPECT_FALSE(Shown("DiceHint")) << "no hint while the die still hangs under its parachute";
    driver_->Wait(0.5f);
    ASSERT_TRUE(Shown("RollingDice"));
    EXPECT_TRUE(Shown("DiceHint"));
    // Both extremes start at 0, so a die that swayed to one side only would leave one of them
    // there and fail.
    float least = 0, most = 0;
    for (int i = 0; i < 90; ++i) {
        driver_->Frame();
        const float z = Find("RollingDice")->LocalEuler().z;
        least = std::min(least, z);
        most = std::max(most, z);
    }
    EXPECT_LT(least, -4) << "it sways both ways, gently";
    EXPECT_GT(most, 4);
    // The small allowance is for floating-point rounding at the end of the swing.
    EXPECT_LE(most, DiceRoller::kWobbleDegrees + 0.01f);

    engine::PointerInput& p = world_->Pointer();
    const engine::Vec2 at = Find("RollingDice")->ScreenCenter();
    // Press and move each get a frame of their own, so the game sees a hold first and then a drag.
    // The pointer is not released, and the die is still held at the last check.
    p.Press(at);
    driver_->Frame();
    p.Move(at + engine::Vec2{30, 15});
    driver_->Frame();
    EXPECT_FALSE(Shown("DiceHint"));
    // An exact zero is expected within the frame of the move, so the die has to be set upright at
    // once and not eased back.
    EXPECT_EQ(Find("RollingDice")->LocalEuler().z, 0);
    driver_->Wait(0.5f);
    EXPECT_EQ(Find("RollingDice")->LocalEuler().z, 0) << "held, it no longer sways";
}

}  // namespace
}  // namespace screenstest
