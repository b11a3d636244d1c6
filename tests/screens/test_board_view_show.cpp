// The board view on the real board: the switch with its remembered prompts, and the friends'
// purchase show that plays on the big board while it is open.
#include "ScreensFixture.h"

#include "engine/ui/WorldSprite.h"
#include "game/board/BoardManager.h"

namespace screenstest {
namespace {

using Managers::TileNames;

// Drives the board view through simulated clicks and waits, then checks what is shown, what was
// heard and where the owner markers stand. SetUp gives each test a freshly loaded board on its
// main screen. FriendsBuy fills Players().AIBuyList, and the helpers that look up a purchase, its
// announcement or its icon read that list by index, so they work only while it holds a value.
// Leaving the view during a show resets the list, so a test that needs the purchases afterwards
// has to copy them first.
class BoardViewShow : public ScreensFixture {
protected:
    void SetUp() override {
        LoadBoard();
        Screens().GoToMainBoard();
        driver_->Frame();
    }
    // Friends buy n properties, one after another as the game makes them buy.
    void FriendsBuy(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock seeds the draws, so moving it on gives each purchase a seed of its own.
            clock_->AdvanceSeconds(1.37);
            Screens().RunAIBuy();
        }
        // This compares the length of the whole list, not its growth, so the list must hold no
        // earlier purchases when the helper is called. A failure here returns from the helper
        // only; the calling test runs on.
        ASSERT_EQ(Players().AIBuyList->size(), static_cast<size_t>(n));
        driver_->Frame();  // the portraits fade in
    }
    // The reference points into the list itself and must not be kept once the list is reset.
    const std::pair<TileNames, Managers::PlayerAvatarTypes>& Purchase(int k) { return Players().AIBuyList->at(k); }
    std::string Announce(int k) {
        return "AIBuyAnnounce " + std::string(Managers::TileName(Purchase(k).first)) + " " +
               std::string(Managers::AvatarName(Purchase(k).second));
    }
    // Keeps the order in which the entries were heard. With a start position of 0, rfind can match
    // only at the very beginning, so the show's other sounds drop out.
    std::vector<std::string> Announcements() {
        std::vector<std::string> out;
        for (const std::string& h : Heard())
            if (h.rfind("AIBuyAnnounce", 0) == 0) out.push_back(h);
        return out;
    }
    // Slots count from 0 here but from 1 in the scene: slot 0 is the object AIBuy1.
    engine::Image* Slot(int i) { return Find("AIBuy" + std::to_string(i + 1))->GetComponent<engine::Image>(); }
    // Goes from the purchased space to its tile, and from tile and buyer to the icon's name, using
    // the game's own FindIconName, so no picture is fixed in the tests.
    std::string IconOf(int k) {
        return Players().CharacterIcons.at(Managers::PlayerManager::FindIconName(
            Managers::GameManager::Of(*world_)->myTileManager->GameTiles.at(Purchase(k).first), Purchase(k).second));
    }
    // Gives null when the space is not found on the big board or carries no marker yet.
    engine::SceneObject* Marker(TileNames t) {
        engine::SceneObject* cell = Managers::GameManager::Of(*world_)->myBoardManager->BigBoard->Find(std::string(Managers::TileName(t)));
        return cell ? cell->Find("BigOwnerTile(Clone)") : nullptr;
    }
    std::string IconSprite() { return Find("BoardViewButton")->Find("Icon")->GetComponent<engine::Image>()->sprite; }
};

TEST_F(BoardViewShow, OpeningHidesTheHeadsUpAndThePromptsAndLeavingBringsBackWhatWasOpen) {
    Screens().ToggleIgnition();  // the turn prompt is up
    ASSERT_TRUE(Shown("TurnIgnition"));
    Heard().clear();
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    EXPECT_FALSE(Shown("Everything"));
    EXPECT_TRUE(Shown("BigBoard"));
    EXPECT_FALSE(Shown("TurnIgnition"));
    EXPECT_TRUE(Shown("TrophyButton"));
    EXPECT_EQ(IconSprite(), "Sprites/UIElements/TrophyRoom/returnIcon");
    EXPECT_EQ(Heard(), std::vector<std::string>{"SFX UISelect2"}) << "no purchase, no show";

    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    EXPECT_TRUE(Shown("Everything"));
    EXPECT_FALSE(Shown("BigBoard"));
    EXPECT_TRUE(Shown("TurnIgnition"));
    EXPECT_FALSE(Shown("GotCustomer")) << "a prompt that was not open stays closed";
    EXPECT_FALSE(Shown("TrophyButton"));
    EXPECT_EQ(IconSprite(), "Sprites/UIElements/HUD/BoardViewIcon");
    // The remembered prompt is used up on closing, so it cannot come back after a later visit.
    EXPECT_FALSE(Screens().BoardViewer().turnIgnitionStatus);
}

TEST_F(BoardViewShow, ClosingTheTrophyRoomGivesBackWhatShowedBeforeItOpened) {
    // From the pause menu: the board comes back without the board view's trophy button.
    Screens().ToggleIgnition();
    ASSERT_TRUE(driver_->Click("PauseButton"));
    // Two buttons are named TrophyRoomButton, one in the pause menu and one under TrophyButton, so
    // the tap goes to the centre of the one found through its parent.
    ASSERT_TRUE(driver_->ClickAt(Find("PauseMenu")->Find("TrophyRoomButton")->ScreenCenter()));
    EXPECT_TRUE(Shown("TrophyRoom"));
    ASSERT_TRUE(driver_->ClickAt(Find("TrophyRoom")->FindComponent<engine::Button>()->Object().ScreenCenter()));
    EXPECT_FALSE(Shown("TrophyRoom"));
    EXPECT_FALSE(ActiveSelf("TrophyButton"));
    EXPECT_TRUE(Shown("Everything"));

    // From the board view: its trophy button is back beside the big board.
    ASSERT_TRUE(driver_->Click("ResumeButton"));
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    ASSERT_TRUE(driver_->ClickAt(Find("TrophyButton")->Find("TrophyRoomButton")->ScreenCenter()));
    EXPECT_TRUE(Shown("TrophyRoom"));
    EXPECT_FALSE(Shown("TrophyButton"));
    ASSERT_TRUE(driver_->ClickAt(Find("TrophyRoom")->FindComponent<engine::Button>()->Object().ScreenCenter()));
    EXPECT_TRUE(Shown("TrophyButton"));
}

TEST_F(BoardViewShow, TheButtonSwellsWhilePurchasesWaitAndStopsOnceTheyAreShown) {
    engine::SceneObject* icon = Find("BoardViewButton")->Find("Icon");
    // Plays 80 frames and returns the widest scale seen, since a single frame could fall between
    // two swells. Each call moves the game on, so two calls in a row look at two successive
    // stretches of time.
    auto largest = [&] {
        float most = 0;
        for (int i = 0; i < 80; ++i) {
            driver_->Frame();
            most = std::max(most, icon->LocalScale().x);
        }
        return most;
    };
    EXPECT_FLOAT_EQ(largest(), 1) << "nothing to show, nothing calls";
    FriendsBuy(1);
    EXPECT_GT(largest(), 1.1f);
    EXPECT_GT(largest(), 1.1f) << "it keeps calling until the child looks";
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    EXPECT_FLOAT_EQ(largest(), 1);
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    EXPECT_FLOAT_EQ(largest(), 1) << "the purchases were seen";
}

TEST_F(BoardViewShow, TheSwitchIsRefusedWhileATokenMoves) {
    Players().ExecuteTurn(4);
    driver_->Wait(0.3f);
    ASSERT_TRUE(Players().IsMoving);
    // Called directly instead of through the button, so the refusal has to come from the switch
    // itself.
    Screens().BoardViewer().ToggleBoardView();
    EXPECT_TRUE(Shown("Everything"));
    EXPECT_FALSE(Shown("BigBoard"));
}

// The k-th purchase (from 0) sits in slot k mod 3, and the show presents the slots in order.
TEST_F(BoardViewShow, TheShowPresentsTheLatestThreePurchasesInSlotOrder) {
    struct Row {
        int purchases;
        std::vector<int> order;  // purchases, counted from 0, in the order they are presented
    };
    // With five purchases, 0 to 4, purchase 3 replaces 0 in slot 0 and 4 replaces 1 in slot 1,
    // while 2 stays in slot 2; the order is therefore 3, 4, 2.
    const Row rows[] = {{1, {0}}, {3, {0, 1, 2}}, {4, {3, 1, 2}}, {5, {3, 4, 2}}, {6, {3, 4, 5}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.purchases) + " purchases");
        // Each row needs a new board, because the slots and the purchase count must start from
        // nothing.
        LoadBoard();
        Screens().GoToMainBoard();
        FriendsBuy(row.purchases);
        for (size_t slot = 0; slot < row.order.size(); ++slot) {
            EXPECT_EQ(Slot(static_cast<int>(slot))->sprite, IconOf(row.order[slot])) << "slot " << slot;
            EXPECT_NEAR(Slot(static_cast<int>(slot))->Alpha(), 1, 1e-4f);
        }
        Heard().clear();
        ASSERT_TRUE(driver_->Click("BoardViewButton"));
        // Allows 4.5 seconds for each presented purchase and one to spare: 5.5 seconds for one
        // slot, 14.5 for three.
        driver_->Wait(4.5f * static_cast<float>(row.order.size()) + 1);
        std::vector<std::string> expected;
        for (int k : row.order) expected.push_back(Announce(k));
        EXPECT_EQ(Announcements(), expected);
        for (int k : row.order) {
            engine::SceneObject* marker = Marker(Purchase(k).first);
            ASSERT_NE(marker, nullptr);
            EXPECT_NEAR(marker->LocalPosition().y, 0.05f, 1e-4f) << "landed on its space";
            EXPECT_NEAR(marker->LocalScale().x, 0.67281f, 1e-4f);
        }
        for (size_t slot = 0; slot < row.order.size(); ++slot)
            EXPECT_NEAR(Slot(static_cast<int>(slot))->Alpha(), 0, 1e-4f) << "slot " << slot << " faded";
        ASSERT_TRUE(driver_->Click("BoardViewButton"));
    }
}

TEST_F(BoardViewShow, LeavingDuringTheSecondStepStopsTheShowAndForgetsThePurchases) {
    FriendsBuy(3);
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    driver_->Wait(4.5f + 0.7f);  // the second marker is falling
    ASSERT_EQ(Announcements().size(), 2u);
    const engine::Vec3 high = Marker(Purchase(2).first)->LocalPosition();
    EXPECT_GT(high.y, 10) << "the third marker waits above the board";

    // A copy, because leaving the view resets the list and the loop below still needs the spaces.
    const auto bought = *Players().AIBuyList;
    // Something else of the game animating endlessly meanwhile, as the die sways while it waits.
    engine::SceneObject* other = Find("PauseButton");
    world_->Tweens().Scale(*other, 1.1f, 1).SetLoops(true);
    Heard().clear();
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    EXPECT_TRUE(world_->Tweens().IsTweening(*other)) << "only the show's own animations stop";
    EXPECT_TRUE(WasHeard("StopSound"));
    // No frame is played after the click, so all three markers must be at rest at once, including
    // the third, which was never presented.
    for (const auto& [space, buyer] : bought) {
        EXPECT_NEAR(Marker(space)->LocalPosition().y, 0.05f, 1e-4f) << Managers::TileName(space);
        EXPECT_NEAR(Marker(space)->LocalScale().x, 0.67281f, 1e-4f) << Managers::TileName(space);
    }
    EXPECT_FALSE(Players().AIBuyList.has_value());
    // Longer than two full steps of 4.5 seconds, so a step left pending would be heard.
    driver_->Wait(10);
    EXPECT_TRUE(Announcements().empty()) << "the third step never starts";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Slot(i)->sprite, "");
        EXPECT_NEAR(Slot(i)->Alpha(), 0, 1e-4f);
    }
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    driver_->Wait(5);
    EXPECT_TRUE(Announcements().empty()) << "nothing to present until a new purchase";

    // A new purchase starts again in the first slot.
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    FriendsBuy(1);
    EXPECT_EQ(Slot(0)->sprite, IconOf(0));
    EXPECT_NEAR(Slot(0)->Alpha(), 1, 1e-4f);
    // Counting began again at 0, so this one purchase brings the index to 1.
    EXPECT_EQ(Screens().BoardViewer().AIBuyIndex, 1);
}

TEST_F(BoardViewShow, ACustomerPromptOpenWhenTheBoardViewOpensComesBackWhenItCloses) {
    // A customer visits a property of the child's, so the child needs one before the prompt is
    // opened.
    GiveOwnerMarker(Players(), TileNames::Bakery, Managers::PlayerNames::PlayerOne);
    Players().PlayerOwnedTiles.push_back(TileNames::Bakery);
    Screens().ToggleGotCustomer(Managers::PlayerNames::AITwo);
    ASSERT_TRUE(Shown("GotCustomer"));
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    EXPECT_FALSE(Shown("GotCustomer"));
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    EXPECT_TRUE(Shown("GotCustomer"));
    EXPECT_FALSE(Screens().BoardViewer().GotCustomerStatus);
}

}  // namespace
}  // namespace screenstest
