// The invariant checker on the real board: a board played straight holds every promise, and
// each kind of broken promise is caught and said in words.
#include <functional>

#include "tests/support/HeadlessGame.h"

#include "engine/anim/TimerService.h"
#include "engine/ui/Widgets.h"
#include "game/autoplay/GameAccess.h"
#include "game/autoplay/InvariantChecker.h"
#include "game/core/TileManager.h"
#include "game/screens/UIManager.h"

namespace {

using Managers::GameManager;
using Managers::PlayerNames;
using Managers::TileNames;

class Invariants : public HeadlessGameTest, public ::testing::WithParamInterface<int> {
public:
    void SetUp() override {
        world_->LoadScene("Main");
        driver_->Wait(0.5f);
        ASSERT_FALSE(Check()) << *Check();
    }
    std::optional<std::string> Check() {
        driver_->Frame();
        access_.Read(*world_);
        return checker_.Check(*world_);
    }
    Managers::PlayerManager& Players() { return *GameManager::myPlayerManager; }
    Managers::UIManager& Screens() { return *GameManager::myUIManager; }
    Managers::TileManager::Tile& Tile(TileNames t) { return GameManager::myTileManager->GameTiles.at(t); }
    engine::SceneObject& Canvas() { return *world_->Find("UICanvas"); }

    Autoplay::GameAccess access_;
    Autoplay::InvariantChecker checker_{access_};
};

struct BrokenPromise {
    const char* what;
    std::function<void(Invariants&)> breakIt;
    const char* says;
};

const BrokenPromise kCases[] = {
        {"a property changes hands",
         [](Invariants& t) {
             GiveOwnerMarker(t.Players(), TileNames::Bakery, PlayerNames::AIOne);
             ASSERT_FALSE(t.Check());
             t.Tile(TileNames::Bakery).Owner = PlayerNames::AITwo;
         },
         "Bakery changed owner from AIOne to AITwo"},
        {"an owner without a marker", [](Invariants& t) { t.Tile(TileNames::Museum).Owner = PlayerNames::AIOne; },
         "Museum has an owner but no marker"},
        {"the label lies at the prompt",
         [](Invariants& t) {
             t.Screens().TurnIgnition->SetActive(true);
             t.Screens().GameIntro->SetActive(false);
             t.Players().Child().MoneyCount = 17;
         },
         "the balance label reads \"$20\" but the child has $17"},
        {"the prompt up during a move",
         [](Invariants& t) {
             t.Screens().TurnIgnition->SetActive(true);
             // A move under way: the throw has used up the roll.
             t.Players().IsMoving = true;
             t.Players().canRoll = false;
         },
         "the turn prompt is up while the token moves"},
        {"the prompt up over the opening panel", [](Invariants& t) { t.Screens().TurnIgnition->SetActive(true); },
         "the turn prompt is up over \"GameIntro\""},
        {"eleven bills",
         [](Invariants& t) {
             for (int i = 0; i < 11; ++i) t.Canvas().CreateChild("OneMoney(Clone)");
         },
         "11 bills lie on the screen (at most 10)"},
        {"two bills counted at once",
         [](Invariants& t) {
             t.Screens().PaymentOwed = 5;
             ASSERT_FALSE(t.Check());
             t.Screens().AmountPaid = 2;
         },
         "one frame counted 2 bills at once"},
        {"more counted than owed",
         [](Invariants& t) {
             t.Screens().PaymentOwed = 1;
             t.Screens().AmountPaid = 1;
             ASSERT_FALSE(t.Check());
             t.Screens().AmountPaid = 2;
         },
         "counted 2 bills for a payment of 1"},
        {"the token off the board",
         [](Invariants& t) { t.Players().Child().PlayerIcon->SetParent(&t.Canvas()); },
         "the child's token is off the board (under \"UICanvas\")"},
        {"the token away from its space", [](Invariants& t) { t.Players().Child().CurrentLocation = TileNames::Jail; },
         "the child's token stands away from its space Jail"},
        {"money below zero without the loss screen", [](Invariants& t) { t.Players().Child().MoneyCount = -1; },
         "the child's money went below zero: -1"},
        {"a friend's money below zero", [](Invariants& t) { t.Players().CurrentPlayers.at(PlayerNames::AITwo).MoneyCount = -3; },
         "AITwo's money is negative: -3"},
};

TEST_P(Invariants, EachBrokenPromiseIsCaughtAndNamed) {
    const BrokenPromise& c = kCases[GetParam()];
    SCOPED_TRACE(c.what);
    c.breakIt(*this);
    const auto said = Check();
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, c.says);
}

INSTANTIATE_TEST_SUITE_P(Cases, Invariants, ::testing::Range(0, static_cast<int>(std::size(kCases))));

using SceneInvariants = Invariants;

TEST_F(SceneInvariants, EvenADoubledRentNeverTakesTheChildBelowZeroAndOnlyTheLossScreenMarksItMinusOne) {
    // Rent is checked against what the child will count out, doubled for a friend's whole colour
    // pair: a child short of it is out of money before the rent panel opens.
    GiveOwnerMarker(Players(), TileNames::Bakery, PlayerNames::AIOne);
    GiveOwnerMarker(Players(), TileNames::IceCream, PlayerNames::AIOne);
    ASSERT_FALSE(Check());
    Screens().PlayerRent->SetActive(true);
    Players().ActiveTileName = TileNames::Bakery;
    const int price = Tile(TileNames::Bakery).price;
    Screens().PaymentOwed = 2 * price;
    Players().Child().MoneyCount = -price;
    auto said = Check();
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, "the child's money went below zero: " + std::to_string(-price));
    Screens().PlayerRent->SetActive(false);
    Screens().OutOfMoneyLoss->SetActive(true);
    Players().Child().MoneyCount = -1;
    EXPECT_FALSE(Check()) << "the loss screen's mark";
    Players().Child().MoneyCount = -2;
    said = Check();
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, "the child's money went below zero: -2");
}

TEST_F(SceneInvariants, ATimerOfTheOldSceneThatWouldFireIntoTheNewOneIsCaught) {
    world_->Timers().Once(30, [] {}, "Leftover");
    ASSERT_FALSE(Check());
    world_->LoadScene("MainB");
    const auto said = Check();
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, "timer \"Leftover\" of the previous scene still waits to fire");
}

}  // namespace
