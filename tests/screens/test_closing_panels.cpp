// Closing the board panels: back to the plain board (with the victory check and its sound), or
// down to the dimming; and the quit confirmation's cancel.
#include "ScreensFixture.h"

#include "game/core/TileManager.h"

namespace screenstest {
namespace {

// Checks the two ways of closing the board's panels, GoToMainBoard and OnlyDimming, and the
// smaller hide, show and cancel actions around them. The list names the panels that both ways must
// close; the tests use it to open them, to check them afterwards and to notice any still open when
// the victory starts. SetUp puts in a screen manager that writes the victory into Heard(), so its
// place among the sounds can be compared exactly.
const char* const kClosedByBoth[] = {"PlayerBuy", "PlayerRent", "OutOfMoneyLoss", "GoToJailUI", "InJail", "SellOutVictory",
                                     "PassGo", "Chance", "PlayerPaid", "GameIntro", "PlayerTurnIndicator", "PlaneDrop",
                                     "TrophyRoom", "AIBuy"};

// Notes when the victory opens, and what was still shown then.
class WinWatchingUI : public Managers::UIManager {
public:
    // The note is written before the base method runs, so it stands ahead of the victory's own
    // sounds. An open panel, the dimming or the pause menu changes its text, which makes the exact
    // comparison in the victory test fail.
    void PropertyWin() override {
        bool anyShown = Dimming->ActiveSelf() || Pause().PauseMenu->ActiveSelf();
        for (const char* name : kClosedByBoth) anyShown = anyShown || FindInActiveObjectByName(name)->ActiveSelf();
        Heard().push_back(anyShown ? "PropertyWin over open panels" : "PropertyWin");
        UIManager::PropertyWin();
    }
};

class ClosingPanels : public ScreensFixture {
protected:
    void SetUp() override {
        WakeRoot();
        // The replacement goes in before the board loads, so the board is set up with the watching
        // screens.
        Managers::GameManager::Of(*world_)->ReplaceScreens(std::make_unique<WinWatchingUI>());
        LoadBoard();
        Heard().clear();
    }
    void OpenEverything() {
        for (const char* name : kClosedByBoth) Find(name)->SetActive(true);
        for (const char* name : {"Dimming", "PauseMenu"}) Find(name)->SetActive(true);
        // Switched off so that a test can see GoToMainBoard switch it on again.
        Find("BoardViewButton")->SetActive(false);
    }
    // AddOwnerIcon works on the space where the child stands, so the child is put on each buyable
    // space in turn and finally back on GO.
    void OwnEveryProperty() {
        Managers::TileManager& board = *Managers::GameManager::Of(*world_)->myTileManager;
        auto& child = Players().Child();
        for (Managers::TileNames t : board.BuyableTiles) {
            child.CurrentLocation = t;
            Players().AddOwnerIcon();
        }
        child.CurrentLocation = Managers::TileNames::GO;
    }
};

TEST_F(ClosingPanels, BackToTheBoardClosesEveryPanelAndTheDimmingAndClicks) {
    OpenEverything();
    Screens().GoToMainBoard();
    for (const char* name : kClosedByBoth) EXPECT_FALSE(ActiveSelf(name)) << name;
    EXPECT_FALSE(ActiveSelf("Dimming"));
    EXPECT_FALSE(ActiveSelf("PauseMenu"));
    EXPECT_TRUE(ActiveSelf("BoardViewButton"));
    EXPECT_FALSE(Screens().Endings().isEndGame);
    EXPECT_EQ(Heard(), std::vector<std::string>{"SFX UISelect3"});
}

TEST_F(ClosingPanels, WithEveryPropertyOwnedTheVictoryOpensAfterEverythingIsClosedAndTheClickStillPlays) {
    OwnEveryProperty();
    OpenEverything();
    Heard().clear();
    Screens().GoToMainBoard();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"PropertyWin", "Fireworks", "Win", "SFX UISelect3"}));
    EXPECT_TRUE(Screens().Endings().isEndGame);
}

TEST_F(ClosingPanels, DownToTheDimmingLeavesThePauseMenuAndTheBoardViewButtonAndIsSilent) {
    OpenEverything();
    Find("BoardViewButton")->SetActive(false);
    // Off beforehand, so finding it on afterwards proves that OnlyDimming opened it.
    Find("Dimming")->SetActive(false);
    Screens().OnlyDimming();
    for (const char* name : kClosedByBoth) EXPECT_FALSE(ActiveSelf(name)) << name;
    EXPECT_TRUE(ActiveSelf("Dimming"));
    EXPECT_TRUE(ActiveSelf("PauseMenu"));
    EXPECT_FALSE(ActiveSelf("BoardViewButton"));
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ClosingPanels, TheHintPointerAndTheRollPromptsHideAndShow) {
    Payments().HidePointer();  // no payment open: nothing to hide
    // Set by hand in place of opening a payment.
    Payments().ActivePointer = Find("PlayerBuy")->Find("Pointer");
    Payments().ActivePointer->SetActive(true);
    Payments().HidePointer();
    EXPECT_FALSE(Payments().ActivePointer->ActiveSelf());

    Screens().HideRollPrompts();
    EXPECT_FALSE(ActiveSelf("Prompt"));
    EXPECT_FALSE(ActiveSelf("MMan"));
    EXPECT_TRUE(ActiveSelf("Dice"));
    Screens().ShowRollPrompts();
    EXPECT_TRUE(ActiveSelf("Prompt"));
    EXPECT_TRUE(ActiveSelf("MMan"));
}

TEST_F(ClosingPanels, TheQuitConfirmationsCancelAndTheCloseButtonGoBackToTheBoard) {
    for (const char* button : {"CancelButton", "XtoMenuBtn"}) {
        Screens().GoToMainBoard();
        Find("Dimming")->SetActive(true);
        Find("PauseMenu")->SetActive(true);
        // Only the half of the pause menu that belongs to the button under test is opened:
        // QuitConfirm for CancelButton, PrimaryMenu for XtoMenuBtn. The std::string makes the
        // comparison go by text and not by pointer.
        Find("PrimaryMenu")->SetActive(std::string(button) != "CancelButton");
        Find("QuitConfirm")->SetActive(std::string(button) == "CancelButton");
        ASSERT_TRUE(driver_->Click(button)) << button;
        EXPECT_FALSE(Shown("PauseMenu")) << button;
        EXPECT_FALSE(Shown("Dimming")) << button;
    }
}

}  // namespace
}  // namespace screenstest
