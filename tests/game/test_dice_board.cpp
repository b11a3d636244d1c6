// The die in a real board game, given the rules, screens and sound as the board set-up gives
// them: the spoken
// face is the number the token hops, and the end-game faces come from the player manager.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "game/board/DiceRoller.h"
#include "tests/game/BoardFixture.h"

namespace {

using gametest::CallLog;
using gametest::Note;
using Managers::TileNames;

// The screen manager as the rules see it, also logging the roll prompts the die hides and shows.
class RollPromptUI : public gametest::LoggingUI {
public:
    void HideRollPrompts() override { Note("UI.HideRollPrompts"); LoggingUI::HideRollPrompts(); }
    void ShowRollPrompts() override { Note("UI.ShowRollPrompts"); LoggingUI::ShowRollPrompts(); }
};

class DiceOnBoard : public gametest::BoardFixture {
protected:
    void SetUp() override {
        WakeRoot();
        Managers::GameManager::Of(*world_)->ReplaceScreens(std::make_unique<RollPromptUI>());
        LoadBoard("Main");
        // The die as the roll panel holds it: an image with the component, on a canvas of its own
        // above the board's so nothing of the board screens covers it.
        engine::SceneObject& canvas = world_->CreateObject("RollCanvas", true);
        canvas.AddComponent<engine::Canvas>().sortingOrder = 100;
        engine::SceneObject& die = canvas.CreateChild("TestDie");
        die.MutableLayout().sizeDelta = {120, 120};
        die.AddComponent<engine::Image>().sprite = "Sprites/Dice/Dice1";
        roller_ = &die.AddComponent<DiceRoller>();
        Managers::GameManager::Of(*world_)->ConnectDie(*roller_);
        driver_->Frame();
        CallLog().clear();
    }

    // Flicks the die and waits until the token has hopped and landed.
    int ThrowAndMove() {
        driver_->Drag("TestDie", {90, 45}, 0.15f);
        driver_->Wait(0.5f);
        const auto counts = Entries("Count ");
        EXPECT_FALSE(counts.empty()) << "the face is spoken at the landing";
        const int face = counts.empty() ? 0 : std::stoi(counts.front().substr(6));
        EXPECT_EQ(Child().CurrentLocation, TileNames::GO) << "the token waits for the 1 s delay";
        driver_->Wait(0.8f + 0.6f * static_cast<float>(face) + 0.5f);
        return face;
    }

    DiceRoller* roller_ = nullptr;
};

TEST_F(DiceOnBoard, TheTokenHopsTheFaceTheDieShowedAndSpoke) {
    const int face = ThrowAndMove();
    ASSERT_GE(face, 1);
    ASSERT_LE(face, 6);
    EXPECT_EQ(Child().CurrentLocation, Managers::TileAt(face));
    EXPECT_EQ(Players().LastRoll, face);
    EXPECT_EQ(world_->Find("TestDie")->GetComponent<engine::Image>()->sprite, "Sprites/Dice/Dice" + std::to_string(face));
    // In order: prompts away at the grab, the landing heard, then panels closed before the move
    // is counted from 1, and the prompts back.
    const int hide = IndexOf("UI.HideRollPrompts");
    const int roll = IndexOf("SFX DieRoll1");
    const int spoken = IndexOf("Count " + std::to_string(face));
    const int closed = IndexOf("UI.GoToMainBoard");
    const int shown = IndexOf("UI.ShowRollPrompts");
    ASSERT_GE(hide, 0);
    EXPECT_LT(hide, roll);
    EXPECT_LT(roll, spoken);
    EXPECT_LT(spoken, closed);
    EXPECT_LT(closed, shown);
    EXPECT_EQ(CallLog()[static_cast<size_t>(closed) + 1], "Count 1") << "the first hop is counted right after the close";
}

TEST_F(DiceOnBoard, EndGameThrowsTakeTheirFacesFromThePlayerManager) {
    Players().IsFinalMove = true;
    Players().LastTile = TileNames::PizzaHouse;
    Players().FinalMoveList = {4, 6};
    Players().FinalMovesIndex = 0;
    EXPECT_EQ(ThrowAndMove(), 4);
    EXPECT_EQ(Players().FinalMovesIndex, 1);
    EXPECT_EQ(Child().CurrentLocation, TileNames::Bakery);
}

TEST_F(DiceOnBoard, AUsedUpEndGameListIsRebuiltSoTheThrowLandsOnTheLastProperty) {
    Players().IsFinalMove = true;
    Players().LastTile = TileNames::IceCream;
    Players().FinalMoveList = {3};
    Players().FinalMovesIndex = 1;
    EXPECT_EQ(ThrowAndMove(), 5);
    EXPECT_EQ(Child().CurrentLocation, TileNames::IceCream);
    EXPECT_EQ(Players().FinalMoveList, std::vector<int>{5});
    EXPECT_EQ(Players().FinalMovesIndex, 1);
}

}  // namespace
