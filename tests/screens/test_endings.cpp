// Customers, the sell-out victory and the loss on the real board, as the rules and the child
// reach them.
#include "ScreensFixture.h"

#include <functional>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "game/board/BoardManager.h"

namespace screenstest {
namespace {

using Managers::PlayerNames;
using Managers::TileNames;

class Endings : public ScreensFixture {
protected:
    void SetUp() override {
        LoadBoard();
        Screens().GoToMainBoard();
        driver_->Frame();
        Heard().clear();
    }
    void ChildOwns(TileNames t) {
        GiveOwnerMarker(Players(), t, PlayerNames::PlayerOne);
        Players().PlayerOwnedTiles.push_back(t);
    }
    int Money(PlayerNames p) { return Players().Money.MoneyCount(p); }
    // Whether the game asked to go back to the menu: the menu loads where it exists, and a build
    // without it says so and stays put.
    bool ReturnedToMenu() {
        driver_->Frame();
        if (world_->SceneName() == "MainMenu") return true;
        int count = 0;
        const char* const* lines = engine::log::Recent(count);
        for (int i = 0; i < count; ++i)
            if (std::string(lines[i]).find("no \"MainMenu\" scene") != std::string::npos) return true;
        return false;
    }
    int TimesHeard(const std::string& entry) { return static_cast<int>(std::count(Heard().begin(), Heard().end(), entry)); }
};

TEST_F(Endings, ACustomerWithTwoDollarsVisitingAFourDollarPropertyIsToppedUpAndCharged) {
    ChildOwns(TileNames::Aquarium);  // 4 dollars
    Players().Money.Set(PlayerNames::AITwo, 2);
    const bool highlightBefore = ActiveSelf("UIHighlight");
    Screens().ToggleGotCustomer(PlayerNames::AITwo);
    const Managers::PlayerAvatarTypes avatar = Players().CurrentPlayers.at(PlayerNames::AITwo).Avatar;
    EXPECT_TRUE(Shown("GotCustomer"));
    EXPECT_NE(ActiveSelf("UIHighlight"), highlightBefore);
    EXPECT_EQ(Money(PlayerNames::AITwo), 7);
    EXPECT_EQ(Payments().CustomerTile, TileNames::Aquarium);
    EXPECT_EQ(Payments().CustomerName, static_cast<int>(PlayerNames::AITwo));
    EXPECT_EQ(Payments().CustomerType, static_cast<int>(avatar));
    // The visitor is drawn at the door with a shopping bag, a picture of its own, not the portrait.
    const std::string visitor = Find("GotCustomer")->Find("PlayerPortrait")->GetComponent<engine::Image>()->sprite;
    const std::map<Managers::PlayerAvatarTypes, std::string> pictures = {
        {Managers::PlayerAvatarTypes::Scottie, "Dog"}, {Managers::PlayerAvatarTypes::Dino, "Dino"},
        {Managers::PlayerAvatarTypes::Penguin, "Penguin"}, {Managers::PlayerAvatarTypes::RubberDuck, "Duck"}};
    EXPECT_EQ(visitor, "Sprites/Characters/Customer/" + pictures.at(avatar));
    EXPECT_TRUE(resources_->Exists(visitor, {".recipe.json"})) << visitor;
    EXPECT_EQ(Heard(), std::vector<std::string>{"CustomerRing Aquarium " + std::string(Managers::AvatarName(avatar))});

    // The second call only closes the prompt: no new draw, no second charge.
    Heard().clear();
    Screens().ToggleGotCustomer(PlayerNames::AIOne);
    EXPECT_FALSE(Shown("GotCustomer"));
    EXPECT_EQ(ActiveSelf("UIHighlight"), highlightBefore);
    EXPECT_EQ(Money(PlayerNames::AITwo), 7);
    EXPECT_EQ(Money(PlayerNames::AIOne), 20);
    EXPECT_EQ(Payments().CustomerName, static_cast<int>(PlayerNames::AITwo)) << "the record keeps the visit";
    EXPECT_TRUE(Heard().empty());
}

TEST_F(Endings, ACustomerWithEnoughMoneyPaysThePriceAndTheVisitedSpaceIsOneOfTheChildsProperties) {
    ChildOwns(TileNames::TacoTruck);
    ChildOwns(TileNames::Boardwalk);
    std::set<TileNames> visited;
    for (int i = 0; i < 12; ++i) {
        clock_->AdvanceSeconds(0.7);
        Players().Money.Set(PlayerNames::AIThree, 10);
        Screens().ToggleGotCustomer(PlayerNames::AIThree);
        visited.insert(Payments().CustomerTile);
        EXPECT_EQ(Money(PlayerNames::AIThree), 10 - Managers::GameManager::Of(*world_)->myTileManager->GameTiles.at(Payments().CustomerTile).price);
        Screens().ToggleGotCustomer(PlayerNames::AIThree);
    }
    EXPECT_EQ(visited, (std::set<TileNames>{TileNames::TacoTruck, TileNames::Boardwalk}));
}

TEST_F(Endings, EveryLossTextComesWithItsOwnClipAndTheLossSlate) {
    const char* const texts[] = {
        "You have run out of money! Thank you for playing Grandset Junior!",
        "You have run out of money! The game is over, but come back to Grandset town soon!",
        "Uh-oh! You are out of money! Come back to play again soon!",
        "Uh-oh! You are out of money! The game is over, but come back soon!",
    };
    std::set<int> seen;
    for (int i = 0; i < 40 && seen.size() < 4; ++i) {
        clock_->AdvanceSeconds(1.1);
        Heard().clear();
        Screens().MoneyLoss(PlayerNames::PlayerOne);
        const std::string text = LabelText(Find("NoMoneyPrompt"));
        int version = 0;
        for (int v = 1; v <= 4; ++v)
            if (text == texts[v - 1]) version = v;
        ASSERT_NE(version, 0) << text;
        seen.insert(version);
        // The round-up of the slate comes first and is cut by the loss line, so one voice speaks.
        ASSERT_FALSE(Heard().empty());
        EXPECT_EQ(Heard().back(), "MoneyLoss " + std::to_string(version));
        EXPECT_TRUE(Shown("OutOfMoneyLoss"));
        EXPECT_TRUE(Shown("Dimming"));
        EXPECT_TRUE(Find("OutOfMoneyLoss")->Find("RoundSlate")->Shown());
        EXPECT_EQ(Screens().Endings().RoundSlate.Get(), Find("OutOfMoneyLoss")->Find("RoundSlate"));
        EXPECT_EQ(Money(PlayerNames::PlayerOne), -1);
        // The money stays -1 inside, as the rules use it; nothing the child sees is negative.
        EXPECT_EQ(LabelText(Find("OutOfMoneyLoss")->Find("FourthTotal")), "$0") << "the child ranks last";
        EXPECT_EQ(LabelText(Find("HumanBankCount")), "$0") << "the wallet agrees with the slate, not the old balance";
        EXPECT_TRUE(Screens().Endings().isEndGame);
        Screens().GoToMainBoard();
        Find("OutOfMoneyLoss")->Find("RoundSlate")->SetActive(false);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Endings, TappingTheLossSlateEndsTheGame) {
    Screens().MoneyLoss(PlayerNames::PlayerOne);
    engine::log::ClearRecent();
    ASSERT_TRUE(driver_->Click("RoundSlate"));
    EXPECT_FALSE(Screens().Endings().isEndGame);
    EXPECT_TRUE(ReturnedToMenu());
}

TEST_F(Endings, TheVictoryCelebratesOnceAndItsSlateClosesOncePerClickEvenWhenReachedTwice) {
    Screens().PropertyWin();
    EXPECT_TRUE(Shown("Dimming"));
    EXPECT_TRUE(Shown("SellOutVictory"));
    EXPECT_TRUE(Shown("Fireworks"));
    EXPECT_TRUE(Screens().Endings().isEndGame);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Fireworks", "Win"}));
    // Closing the panels checks the sell-out again and reaches the victory a second time.
    Screens().GoToMainBoard();
    Screens().PropertyWin();
    EXPECT_TRUE(Shown("SellOutVictory"));
    EXPECT_EQ(TimesHeard("Win"), 1);
    EXPECT_EQ(TimesHeard("Fireworks"), 1);

    // The card's OK opens the standings; tapping them ends the game once.
    ASSERT_TRUE(driver_->Click("HomeButton"));
    EXPECT_FALSE(Shown("PreSlate"));
    EXPECT_TRUE(Find("SellOutVictory")->Find("RoundSlate")->Shown());
    EXPECT_EQ(TimesHeard("RoundUp"), 1);
    const bool promptBefore = ActiveSelf("TurnIgnition");
    engine::log::ClearRecent();
    Heard().clear();
    ASSERT_TRUE(driver_->Click("RoundSlate"));
    EXPECT_FALSE(Screens().Endings().isEndGame);
    EXPECT_TRUE(ReturnedToMenu());
    // A second close in the same click would take the pass-GO path: panels closed, prompt flipped.
    EXPECT_FALSE(WasHeard("SFX UISelect3"));
    EXPECT_EQ(ActiveSelf("TurnIgnition"), promptBefore);
}

TEST_F(Endings, AWinSharedByAllPutsTheChildAtTheHeadOfTheStandingsEvenWithTheLeastMoney) {
    Players().Money.Set(PlayerNames::PlayerOne, 1);
    Players().Money.Set(PlayerNames::AIOne, 9);
    Players().Money.Set(PlayerNames::AITwo, 4);
    Players().Money.Set(PlayerNames::AIThree, 12);
    Screens().PropertyWin();
    ASSERT_TRUE(driver_->Click("HomeButton"));
    engine::SceneObject* slate = Find("SellOutVictory")->Find("RoundSlate");
    ASSERT_TRUE(slate->Shown());
    std::vector<std::string> totals;
    for (const char* row : {"FirstTotal", "SecondTotal", "ThirdTotal", "FourthTotal"}) totals.push_back(LabelText(slate->Find(row)));
    EXPECT_EQ(totals, (std::vector<std::string>{"$1", "$12", "$9", "$4"}));
    const auto& portraits = Screens().PortraitSprites;
    EXPECT_EQ(slate->Find("First")->GetComponent<engine::Image>()->sprite, portraits.at(Players().Child().Avatar));
    EXPECT_FLOAT_EQ(slate->Find("PlayerIndicator")->LocalPosition().y, slate->Find("First")->LocalPosition().y);
}

TEST_F(Endings, NoTurnStartsAfterAnEnding) {
    struct Case { const char* ending; std::function<void()> reach; };
    const std::vector<Case> cases = {
        // Landing on a friend's property without the rent: the loss, then the turn passes.
        {"OutOfMoneyLoss", [&] {
             GiveOwnerMarker(Players(), TileNames::Museum, PlayerNames::AIOne);
             Players().Money.Set(PlayerNames::PlayerOne, 0);
             Players().Child().CurrentLocation = TileNames::Museum;
             Players().FinishMovement();
         }},
        // On its own property the friends act: one buys the last free space, the sell-out.
        {"SellOutVictory", [&] {
             const std::vector<TileNames>& buyable = Managers::GameManager::Of(*world_)->myTileManager->BuyableTiles;
             for (TileNames t : buyable)
                 if (t != TileNames::Museum && t != buyable.back()) GiveOwnerMarker(Players(), t, PlayerNames::AITwo);
             ChildOwns(TileNames::Museum);
             Players().Child().CurrentLocation = TileNames::Museum;
             Players().FinishMovement();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        LoadBoard();
        Screens().GoToMainBoard();
        driver_->Frame();
        c.reach();
        driver_->Wait(1);
        EXPECT_TRUE(Shown(c.ending));
        EXPECT_FALSE(ActiveSelf("TurnIgnition"));
        Players().canRoll = true;
        Screens().TurnFlow().IgniteTurn();
        EXPECT_FALSE(Shown("PlayerTurnIndicator")) << "the turn prompt's tap starts nothing";
    }
}

TEST_F(Endings, EndingTheGameDuringAPurchaseShowStopsItsPendingTimer) {
    for (int i = 0; i < 2; ++i) {
        clock_->AdvanceSeconds(1.3);
        Screens().RunAIBuy();
    }
    ASSERT_TRUE(driver_->Click("BoardViewButton"));
    driver_->Wait(1.6f);  // the first marker has landed; the pause before the second runs
    ASSERT_TRUE(world_->Timers().IsRunning("AIBuyTimer"));
    Screens().EndGame();
    EXPECT_FALSE(world_->Timers().IsRunning("AIBuyTimer"));
    EXPECT_EQ(Screens().BoardViewer().AIBuyIndex, 0);
    EXPECT_TRUE(Screens().BoardViewer().AIListIndex.empty());
    EXPECT_TRUE(Screens().BoardViewer().AIBuyTokens.empty());
    Heard().clear();
    driver_->Wait(5);
    EXPECT_EQ(std::count_if(Heard().begin(), Heard().end(), [](const std::string& h) { return h.rfind("AIBuyAnnounce", 0) == 0; }), 0);
}

}  // namespace
}  // namespace screenstest
