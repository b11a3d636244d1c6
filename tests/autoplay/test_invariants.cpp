// The invariant checker on the real board: a board played straight holds every promise, and
// each kind of broken promise is caught and said in words.
#include <functional>

#include "tests/support/HeadlessGame.h"

#include "engine/anim/TimerService.h"
#include "engine/ui/Widgets.h"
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
        return checker_.AfterFrame(*world_);
    }
    Managers::PlayerManager& Players() { return *Managers::GameManager::Of(*world_)->myPlayerManager; }
    Managers::UIManager& Screens() { return *Managers::GameManager::Of(*world_)->myUIManager; }
    Managers::TileManager::Tile& Tile(TileNames t) { return Managers::GameManager::Of(*world_)->myTileManager->GameTiles.at(t); }
    engine::SceneObject& Canvas() { return *world_->Find("UICanvas"); }

    Autoplay::InvariantChecker checker_;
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
             // Written behind the bank's back, as a second writer of the label would.
             t.Screens().Balance.Label()->SetText("$17");
         },
         "the balance label reads \"$17\" but the child has $20"},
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
        {"money below zero outside a doubled rent",
         [](Invariants& t) {
             // The rent panel of a single property: its rent is the price, so no way below zero.
             t.Screens().PlayerRent->SetActive(true);
             t.Players().ActiveTileName = TileNames::Bakery;
             t.Screens().PaymentOwed = t.Tile(TileNames::Bakery).price;
             t.Players().Money.Set(PlayerNames::PlayerOne, -1);
         },
         "the child's money went below zero: -1"},
        {"a friend's money below zero", [](Invariants& t) { t.Players().Money.Set(PlayerNames::AITwo, -3); },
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

TEST_F(SceneInvariants, OnlyCountingOutADoubledRentMayTakeTheChildBelowZero) {
    // Rent is checked against the single price: a child holding the price counts out twice that.
    Screens().PlayerRent->SetActive(true);
    Players().ActiveTileName = TileNames::Bakery;
    const int price = Tile(TileNames::Bakery).price;
    Screens().PaymentOwed = 2 * price;
    Players().Money.Set(PlayerNames::PlayerOne, -price);
    EXPECT_FALSE(Check());
    // The money stays where the rent left it, but nothing else takes it lower.
    Screens().PlayerRent->SetActive(false);
    EXPECT_FALSE(Check());
    Players().Money.Set(PlayerNames::PlayerOne, -price - 1);
    const auto said = Check();
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, "the child's money went below zero: " + std::to_string(-price - 1));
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
