// The turn prompt and the roll panel: the prompt flips with its highlight, a tap opens the roll
// panel when a roll is allowed, the die thrown there moves the token, and the pause button.
#include "ScreensFixture.h"

#include <cmath>
#include <map>
#include <set>

#include "game/board/BoardManager.h"
#include "game/board/DiceRoller.h"
#include "game/core/TileManager.h"

namespace screenstest {
namespace {

using Managers::TileNames;

// Tests start with the turn prompt not yet raised and nothing heard; each one raises it through
// ToggleIgnition, which flips the current state instead of setting it.
class TurnPrompt : public ScreensFixture {
protected:
    void SetUp() override {
        LoadBoard();
        // The plain board, as after the first move.
        Screens().GoToMainBoard();
        driver_->Frame();
        Heard().clear();
    }
    float ScrollX() { return Managers::GameManager::Of(*world_)->myBoardManager->BoardScroll->NormalizedPosition().x; }
};

TEST_F(TurnPrompt, TogglingFlipsThePromptAndTheHighlightEachOnItsOwn) {
    // The prompt starts off in both rounds while the highlight starts once off and once on. With
    // the highlight on, the first toggle gives prompt on and highlight off, which a shared on/off
    // value could not produce.
    for (bool highlightBefore : {false, true}) {
        Find("TurnIgnition")->SetActive(false);
        Find("UIHighlight")->SetActive(highlightBefore);
        Screens().ToggleIgnition();
        EXPECT_TRUE(ActiveSelf("TurnIgnition"));
        EXPECT_EQ(ActiveSelf("UIHighlight"), !highlightBefore);
        Screens().ToggleIgnition();
        EXPECT_FALSE(ActiveSelf("TurnIgnition")) << "twice in a row: as before";
        EXPECT_EQ(ActiveSelf("UIHighlight"), highlightBefore) << "the highlight keeps its own state";
    }
}

TEST_F(TurnPrompt, ShowingThePromptScrollsToTheChildAndPunchesIt) {
    Players().Child().CurrentLocation = TileNames::TheZoo;
    Screens().ToggleIgnition();
    const float atPrompt = ScrollX();
    // Moving to GO and back produces a fresh reference position for the zoo. No frame runs between
    // the toggle and these reads, so a scroll that was still gliding when the prompt appeared
    // would not match.
    Managers::GameManager::Of(*world_)->myBoardManager->GoToTile(TileNames::GO, false, 0.4f, false);
    Managers::GameManager::Of(*world_)->myBoardManager->GoToTile(TileNames::TheZoo, false, 0.4f, false);
    EXPECT_FLOAT_EQ(atPrompt, ScrollX()) << "the board stands on the child's space at once";
    // The scale is sampled early, while the punch is large, and again after it has ended, when it
    // must be exactly 1 so that repeated prompts do not grow.
    driver_->Wait(0.05f);
    EXPECT_GT(Find("TurnIgnition")->LocalScale().x, 1.3f) << "the punch's first swing";
    driver_->Wait(0.5f);
    EXPECT_FLOAT_EQ(Find("TurnIgnition")->LocalScale().x, 1);
}

TEST_F(TurnPrompt, TheCaptionIsTheChildsAndTheIconIsTheFaceThrownSixIncluded) {
    for (int face : {1, 2, 5, 6}) {
        Screens().TurnIgnitionUpdate(face);
        EXPECT_EQ(Find("PlayerPortrait")->GetComponent<engine::Image>()->sprite, "Sprites/Dice/Dice" + std::to_string(face));
        EXPECT_EQ(Find("IgnitionPrompt")->GetComponent<engine::Image>()->sprite, "Sprites/UIElements/HUD/PlayerText");
    }
}

TEST_F(TurnPrompt, ATapWhileNoRollIsAllowedIsIgnored) {
    Screens().ToggleIgnition();
    Players().canRoll = false;
    // The click itself still lands, hence the assertion; it is the canRoll flag that keeps the
    // panel closed.
    ASSERT_TRUE(driver_->Click("IgnitionBackground"));
    EXPECT_TRUE(Shown("TurnIgnition"));
    EXPECT_FALSE(Shown("PlayerTurnIndicator"));
    EXPECT_TRUE(Heard().empty());
}

TEST_F(TurnPrompt, ATapOpensTheRollPanelWithTheRequestItNarrates) {
    // The request's variation is drawn from the clock; its text and its line always agree.
    const std::map<std::string, int> variations = {{"Grab the die, shake and throw to roll!", 3}, {"Roll the die!", 2}};
    std::set<int> seen;
    // The clock moves one tick per round until both variations have been seen, with 40 rounds as
    // the limit so that a choice stuck on one text fails instead of looping forever.
    for (int64_t ticks = kStartTicks; seen.size() < 2 && ticks < kStartTicks + 40; ++ticks) {
        Screens().GoToMainBoard();
        // Both are switched off first because the toggle flips them: from here it turns both on,
        // which gives the checks after the click something to see go away.
        Find("TurnIgnition")->SetActive(false);
        Find("UIHighlight")->SetActive(false);
        Screens().ToggleIgnition();
        // The time is set just before the click, since that is when the variation is chosen.
        clock_->Set(ticks);
        Heard().clear();
        ASSERT_TRUE(driver_->Click("IgnitionBackground"));
        EXPECT_FALSE(ActiveSelf("TurnIgnition"));
        EXPECT_FALSE(ActiveSelf("UIHighlight"));
        EXPECT_TRUE(Shown("Dimming"));
        EXPECT_TRUE(Shown("PlayerTurnIndicator"));
        auto it = variations.find(LabelText(Find("Prompt")));
        ASSERT_NE(it, variations.end()) << LabelText(Find("Prompt"));
        seen.insert(it->second);
        EXPECT_EQ(Heard(), std::vector<std::string>{"DiceRoll " + std::to_string(it->second)});
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TurnPrompt, TheDieOnTheRollPanelHidesThePromptsWhileHeldAndMovesTheToken) {
    // Starting from GO makes the landing space depend on the face alone, so TileAt(face) is the
    // expected location.
    Players().Child().CurrentLocation = TileNames::GO;
    Screens().ToggleIgnition();
    ASSERT_TRUE(driver_->Click("IgnitionBackground"));
    Heard().clear();
    ASSERT_TRUE(driver_->Drag("Dice", {90, 45}, 0.15f));
    EXPECT_FALSE(Shown("Prompt"));
    EXPECT_FALSE(Shown("MMan"));
    driver_->Wait(0.35f);
    ASSERT_FALSE(Heard().empty());
    const std::string spoken = Heard().back();
    // rfind with position 0 tests for a prefix. The six characters of "Count " are then skipped,
    // so "Count 4" gives the face 4.
    ASSERT_EQ(spoken.rfind("Count ", 0), 0u) << spoken;
    const int face = std::stoi(spoken.substr(6));
    // The throw is random, so the wait follows the face: 0.6 s for each space plus fixed time
    // around the move. A 4 waits 1.0 + 2.4 + 0.3 = 3.7 s.
    driver_->Wait(1.0f + 0.6f * static_cast<float>(face) + 0.3f);
    EXPECT_FALSE(Shown("PlayerTurnIndicator"));
    // The panel is closed by now, so these read the objects' own switches: the prompts hidden
    // during the throw must be back on for the next time the panel opens.
    EXPECT_TRUE(ActiveSelf("Prompt"));
    EXPECT_TRUE(ActiveSelf("MMan"));
    EXPECT_EQ(Players().Child().CurrentLocation, Managers::TileAt(face));
}

TEST_F(TurnPrompt, APlainTapOnTheDieShakesItAndShowsTheHandButThrowsNothing) {
    Players().Child().CurrentLocation = TileNames::GO;
    Screens().ToggleIgnition();
    ASSERT_TRUE(driver_->Click("IgnitionBackground"));
    Heard().clear();
    ASSERT_TRUE(driver_->ClickAt(Find("Dice")->ScreenCenter()));
    // The hint is looked up beneath the die, and anew at each call, so the later checks see its
    // current state.
    auto handShown = [&] { return Find("Dice")->Find("DiceHint")->Shown(); };
    EXPECT_TRUE(handShown()) << "the hand shows the flick the die wants";
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        driver_->Frame();
        // The die swings both ways and passes through zero, so the largest tilt over thirty frames
        // is kept; a single sample could miss the shake.
        most = std::max(most, std::abs(Find("Dice")->LocalEuler().z));
    }
    EXPECT_GT(most, DiceRoller::kWobbleDegrees) << "the tap's answer is a shake, stronger than the sway";
    driver_->Wait(2);
    EXPECT_TRUE(handShown()) << "then it sways with the hand until taken";
    EXPECT_FALSE(std::any_of(Heard().begin(), Heard().end(), [](const std::string& h) { return h.rfind("Count ", 0) == 0; }))
        << "no throw, no count";
    EXPECT_TRUE(Shown("PlayerTurnIndicator"));
    EXPECT_EQ(Players().Child().CurrentLocation, TileNames::GO);

    // The flick still throws, and the cue is gone.
    ASSERT_TRUE(driver_->Drag("Dice", {90, 45}, 0.15f));
    EXPECT_FALSE(handShown());
    driver_->Wait(0.35f);
    ASSERT_FALSE(Heard().empty());
    EXPECT_EQ(Heard().back().rfind("Count ", 0), 0u) << Heard().back();
}

TEST_F(TurnPrompt, ThePauseMenuOpensOnlyWhileTheGameWaitsAtAPrompt) {
    // No prompt up: the button does nothing.
    ASSERT_TRUE(driver_->Click("PauseButton"));
    EXPECT_FALSE(Shown("PauseMenu"));
    // At the turn prompt it opens on its primary panel, even after a quit that was cancelled.
    Screens().ToggleIgnition();
    // These two lines leave the menu as a cancelled quit would, with the question on and the
    // primary panel off, so opening it has to reset both.
    Find("QuitConfirm")->SetActive(true);
    Find("PrimaryMenu")->SetActive(false);
    ASSERT_TRUE(driver_->Click("PauseButton"));
    EXPECT_TRUE(Shown("PauseMenu"));
    EXPECT_TRUE(Shown("PrimaryMenu"));
    EXPECT_FALSE(Shown("QuitConfirm"));
    EXPECT_TRUE(Shown("Dimming"));
    // Above the dimming the button itself is drawn dimmed while it sleeps, and bright again after.
    auto pauseShade = [&] {
        // A frame has to run before the colour is read, because the tint follows the menu's state
        // on the next update. Red alone is enough to tell dimmed from full brightness, which is 1.
        driver_->Frame();
        return Find("PauseButton")->GetComponent<engine::Image>()->color.r;
    };
    EXPECT_LT(pauseShade(), 0.6f);
    // Resume closes it and the prompt is still there.
    ASSERT_TRUE(driver_->Click("ResumeButton"));
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_FALSE(Shown("Dimming"));
    EXPECT_TRUE(Shown("TurnIgnition"));
    EXPECT_FLOAT_EQ(pauseShade(), 1.0f);
    // Not while a token moves.
    Players().IsMoving = true;
    ASSERT_TRUE(driver_->Click("PauseButton"));
    EXPECT_FALSE(Shown("PauseMenu"));
}

}  // namespace
}  // namespace screenstest
