// The invariant and amount checkers on the real board, in the order automatic play runs them: a
// board played straight holds every promise and every amount, and each kind of broken promise and
// each wrong amount planted beside a payment of the game is caught and said in words.
#include <functional>

#include "tests/support/HeadlessGame.h"

#include "engine/anim/TimerService.h"
#include "engine/ui/Widgets.h"
#include "game/autoplay/AmountChecker.h"
#include "game/autoplay/GameAccess.h"
#include "game/autoplay/InvariantChecker.h"
#include "game/core/TileManager.h"
#include "game/money/PaymentScreen.h"
#include "game/screens/UIManager.h"

namespace {

using Managers::PlayerNames;
using Managers::TileNames;

// The fixture for both checkers. They judge a frame against the one before it, so each test starts
// from a checked frame, changes something and checks once more. A change is therefore seen as the
// difference between two calls of Check, and everything done between those calls counts as one
// frame's work.
class Invariants : public HeadlessGameTest, public ::testing::WithParamInterface<int> {
public:
    // Ends with a passing check, which gives the checkers the state that the first planted change
    // is measured against.
    void SetUp() override {
        world_->LoadScene("Main");
        driver_->Wait(0.5f);
        ASSERT_FALSE(Check()) << *Check();
    }
    // Plays one frame, reads the game once for both checkers and returns the first complaint, or
    // nothing. The amounts are checked only when no invariant is broken, so a case meant for the
    // amount checker has to keep every invariant whole.
    std::optional<std::string> Check() {
        driver_->Frame();
        access_.Read(*world_);
        if (auto broken = checker_.Check(*world_)) return broken;
        return amounts_.Check();
    }
    // This and the accessors below look the manager up on every call, so no pointer is kept across
    // a scene load.
    Managers::PlayerManager& Players() { return *Managers::GameManager::Of(*world_)->myPlayerManager; }
    Managers::UIManager& Screens() { return *Managers::GameManager::Of(*world_)->myUIManager; }
    Managers::PaymentScreen& Payments() { return *Managers::GameManager::Of(*world_)->myPaymentScreen; }
    Managers::TileManager::Tile& Tile(TileNames t) { return Managers::GameManager::Of(*world_)->myTileManager->GameTiles.at(t); }
    engine::SceneObject& Canvas() { return *world_->Find("UICanvas"); }
    int Money(PlayerNames p) { return Players().Money.MoneyCount(p); }
    // Money moved behind the rules' back, as a faulty payment would move it.
    void Plant(PlayerNames p, int dollars) { Players().Money.Set(p, Money(p) + dollars); }
    // A friend's purchase as the friends' step makes it: the marker, and the price paid.
    void FriendBuys(TileNames t, PlayerNames buyer) {
        // The marker and the payment fall in the same frame, so the checker can match one with the
        // other. Museum costs $2, which takes its buyer from $20 to $18.
        GiveOwnerMarker(Players(), t, buyer);
        Plant(buyer, -Tile(t).price);
        ASSERT_FALSE(Check()) << *Check();
    }
    // The child on a friend's property, its rent panel open as the landing opens it.
    void OpenRent(TileNames t, PlayerNames owner) {
        // The purchase gets a checked frame of its own, but the opening of the panel does not.
        // Whatever a case changes right after this call is judged together with the opening.
        FriendBuys(t, owner);
        Players().ActiveTileName = t;
        Screens().PlayerTileRent(t);
    }

    // Declared before the checkers, because both are constructed from it and members are
    // initialised in the order of declaration.
    Autoplay::GameAccess access_;
    Autoplay::InvariantChecker checker_{access_};
    Autoplay::AmountChecker amounts_{access_};
};

struct BrokenPromise {
    const char* what;
    // Gets the whole fixture, which is why the fixture's members are public.
    std::function<void(Invariants&)> breakIt;
    // The complaint word for word, amounts included.
    const char* says;
};

// The index of a row is the test's parameter, so a row put in the middle renumbers the tests after
// it. A check inside a row closes a frame, and what follows it is then judged on its own.
const BrokenPromise kCases[] = {
        {"a property changes hands",
         [](Invariants& t) {
             // The purchase is checked inside the helper, so AIOne is already known as the owner
             // when the field is overwritten.
             t.FriendBuys(TileNames::Bakery, PlayerNames::AIOne);
             t.Tile(TileNames::Bakery).Owner = PlayerNames::AITwo;
         },
         "Bakery changed owner from AIOne to AITwo"},
        {"an owner without a marker", [](Invariants& t) { t.Tile(TileNames::Museum).Owner = PlayerNames::AIOne; },
         "Museum has an owner but no marker"},
        {"the label lies at the prompt",
         [](Invariants& t) {
             t.Screens().TurnFlow().TurnIgnition->SetActive(true);
             // The opening panel has to go, or the prompt standing over it would be a second
             // broken promise.
             t.Screens().TurnFlow().GameIntro->SetActive(false);
             // Written behind the bank's back, as a second writer of the label would.
             t.Screens().Balance.Label()->SetText("$17");
         },
         "the balance label reads \"$17\" but the child has $20"},
        {"the prompt up during a move",
         [](Invariants& t) {
             // GameIntro is still up here, yet the complaint expected is the one about the move,
             // so that one has to be reported first.
             t.Screens().TurnFlow().TurnIgnition->SetActive(true);
             // A move under way: the throw has used up the roll.
             t.Players().IsMoving = true;
             t.Players().canRoll = false;
         },
         "the turn prompt is up while the token moves"},
        {"the prompt up over the opening panel", [](Invariants& t) { t.Screens().TurnFlow().TurnIgnition->SetActive(true); },
         "the turn prompt is up over \"GameIntro\""},
        {"eleven bills",
         [](Invariants& t) {
             // Bare objects are enough: the name alone makes them count as bills. Eleven is one
             // more than the limit.
             for (int i = 0; i < 11; ++i) t.Canvas().CreateChild("OneMoney(Clone)");
         },
         "11 bills lie on the screen (at most 10)"},
        {"two bills counted at once",
         [](Invariants& t) {
             // Five owed leaves room for two bills, so the jump from 0 to 2 within one frame is
             // the only thing wrong with the count.
             t.Payments().PaymentOwed = 5;
             ASSERT_FALSE(t.Check());
             t.Payments().AmountPaid = 2;
         },
         "one frame counted 2 bills at once"},
        {"more counted than owed",
         [](Invariants& t) {
             // Each bill counted takes its dollar, so only the count is wrong.
             t.Payments().PaymentOwed = 1;
             // The first bill settles the payment and passes. The second comes in a frame of its
             // own, so the count still rises by one at a time and only the total, 2 against 1, is
             // wrong.
             t.Payments().AmountPaid = 1;
             t.Plant(PlayerNames::PlayerOne, -1);
             ASSERT_FALSE(t.Check());
             t.Payments().AmountPaid = 2;
             t.Plant(PlayerNames::PlayerOne, -1);
         },
         "counted 2 bills for a payment of 1"},
        {"the token off the board",
         [](Invariants& t) { t.Players().Child().PlayerIcon->SetParent(&t.Canvas()); },
         "the child's token is off the board (under \"UICanvas\")"},
        {"the token away from its space", [](Invariants& t) { t.Players().Child().CurrentLocation = TileNames::Jail; },
         "the child's token stands away from its space Jail"},
        {"money below zero without the loss screen", [](Invariants& t) { t.Players().Money.Set(PlayerNames::PlayerOne, -1); },
         "the child's money went below zero: -1"},
        {"a friend's money below zero", [](Invariants& t) { t.Players().Money.Set(PlayerNames::AITwo, -3); },
         "AITwo's money is negative: -3"},
        // Wrong amounts. Bakery and IceCream are the $1 powder pair, Museum and Library the $2 pair.
        {"rent doubled without the whole pair",
         [](Invariants& t) {
             // AIOne holds Bakery but not IceCream, so the single price of $1 is due and the 2
             // written over it is wrong.
             t.OpenRent(TileNames::Bakery, PlayerNames::AIOne);
             t.Payments().PaymentOwed = 2;
         },
         "the rent on Bakery asks for 2 bills; the rule gives $1 (the price of Bakery)"},
        {"single rent on a whole pair",
         [](Invariants& t) {
             // Library is bought first, so the pair is whole when the Museum panel opens. The rule
             // gives 2 x $2 = $4, and the 2 written over it is the rent of a single property.
             t.FriendBuys(TileNames::Library, PlayerNames::AITwo);
             t.OpenRent(TileNames::Museum, PlayerNames::AITwo);
             t.Payments().PaymentOwed = 2;
         },
         "the rent on Museum asks for 2 bills; the rule gives $4 (twice the price of Museum, $2: AITwo holds the whole colour pair)"},
        {"the owner takes double",
         [](Invariants& t) {
             // AIThree pays $2 for Museum and has $18. Opening the panel brings the owner $2 of
             // rent, making $20, and the planted $2 makes it $22.
             t.OpenRent(TileNames::Museum, PlayerNames::AIThree);
             t.Plant(PlayerNames::AIThree, 2);
         },
         "AIThree's money went from $18 to $22; after rent on Museum +$2 it should be $20"},
        {"a bill counts two dollars",
         [](Invariants& t) {
             t.OpenRent(TileNames::Bakery, PlayerNames::AIOne);
             // Closes the frame of the opening, so that the next one holds nothing but the bill.
             ASSERT_FALSE(t.Check());
             // The game's own count takes one dollar, from $20 to $19. The planted dollar makes it
             // $18 with still only one bill counted.
             t.Payments().ProcessBankPayment();
             t.Plant(PlayerNames::PlayerOne, -1);
         },
         "the child's money went from $20 to $18; with 1 bill counted onto the bank it should be $19"},
        {"a salary of three",
         [](Invariants& t) {
             t.Screens().ExePassGo();
             // Written before the first frame after the opening, so the checker never sees the
             // right amount of 2.
             t.Payments().PaymentOwed = 3;
         },
         "the salary for passing GO asks for 3 bills; the rule gives $2 (the salary)"},
        {"a friend's purchase below the price",
         [](Invariants& t) {
             // FriendBuys is not used here because it pays the full price. Only $1 of Museum's $2
             // leaves AIOne.
             GiveOwnerMarker(t.Players(), TileNames::Museum, PlayerNames::AIOne);
             t.Plant(PlayerNames::AIOne, -1);
         },
         "AIOne's money went from $20 to $19; after the purchase of Museum -$2 it should be $18"},
        {"a customer charged twice at the prompt",
         [](Invariants& t) {
             // The child gets Museum without paying, and the check below accepts that. The visit
             // then starts from a settled state.
             GiveOwnerMarker(t.Players(), TileNames::Museum, PlayerNames::PlayerOne);
             t.Players().PlayerOwnedTiles = {TileNames::Museum};
             ASSERT_FALSE(t.Check());
             t.Players().isCustomer = true;
             // The visit itself takes $2 from AITwo, from $20 to $18, and the planted charge takes
             // the same again.
             t.Screens().ToggleGotCustomer(PlayerNames::AITwo);
             t.Plant(PlayerNames::AITwo, -2);
         },
         "AITwo's money went from $20 to $16; after a customer visit to Museum -$2 it should be $18"},
        {"a money card that gives too much",
         [](Invariants& t) {
             t.Screens().ChanceCards().Chance->SetActive(true);
             // The panel has to be seen open in one frame, so that its closing in the next can be
             // matched with the card.
             ASSERT_FALSE(t.Check());
             t.Screens().ChanceCards().ChanceCard = 5;
             t.Screens().ChanceCards().Chance->SetActive(false);
             // Closing the panel by hand pays nothing, so all of the $6 is planted, one dollar
             // more than card 5 gives.
             t.Plant(PlayerNames::PlayerOne, 6);
         },
         "the child's money went from $20 to $26; with chance card 5 (+$5) it should be $25"},
        {"money from nowhere", [](Invariants& t) { t.Plant(PlayerNames::PlayerOne, 1); },
         "the child's money went from $20 to $21; no bill, money card or loss explains a change"},
};

// Runs the row and then checks exactly once. The whole text is compared, so a row that breaks a
// second promise by accident fails if that one is reported first.
TEST_P(Invariants, EachBrokenPromiseIsCaughtAndNamed) {
    const BrokenPromise& c = kCases[GetParam()];
    SCOPED_TRACE(c.what);
    c.breakIt(*this);
    const auto said = Check();
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, c.says);
}

// The range follows the size of the table, so a new row is run without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, Invariants, ::testing::Range(0, static_cast<int>(std::size(kCases))));

using SceneInvariants = Invariants;

// The alias gives these plain tests a suite name of their own, since gtest does not let TEST_F and
// TEST_P share one. They have no parameter, so GetParam must not be called in them.
TEST_F(SceneInvariants, EvenADoubledRentNeverTakesTheChildBelowZeroAndOnlyTheLossScreenMarksItMinusOne) {
    // Rent is checked against what the child will count out, doubled for a friend's whole colour
    // pair: a child short of it is out of money before the rent panel opens.
    FriendBuys(TileNames::Bakery, PlayerNames::AIOne);
    FriendBuys(TileNames::IceCream, PlayerNames::AIOne);
    // The panel is switched on directly, so the game's own rent step does not run and the amounts
    // below are set by hand.
    Payments().PlayerRent->SetActive(true);
    Players().ActiveTileName = TileNames::Bakery;
    const int price = Tile(TileNames::Bakery).price;
    Payments().PaymentOwed = 2 * price;
    // Bakery costs $1, so this is -1, the same number the loss screen uses as its mark. With the
    // rent panel up instead of that screen it has to be refused.
    Players().Money.Set(PlayerNames::PlayerOne, -price);
    auto said = Check();
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, "the child's money went below zero: " + std::to_string(-price));
    Payments().PlayerRent->SetActive(false);
    Screens().Endings().OutOfMoneyLoss->SetActive(true);
    Players().Money.Set(PlayerNames::PlayerOne, -1);
    EXPECT_FALSE(Check()) << "the loss screen's mark";
    // The loss screen excuses -1 and no other negative amount.
    Players().Money.Set(PlayerNames::PlayerOne, -2);
    said = Check();
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, "the child's money went below zero: -2");
}
TEST_F(SceneInvariants, TheGamesOwnRentOnAWholePairAndItsBillsPass) {
    FriendBuys(TileNames::Library, PlayerNames::AIOne);
    // AIOne has paid $2 for each of the two properties and gets $2 of rent as the panel opens,
    // although the child will count out $4.
    OpenRent(TileNames::Museum, PlayerNames::AIOne);
    EXPECT_EQ(Payments().PaymentOwed, 4) << "the game doubles it";
    for (int bill = 0; bill < 4; ++bill) {
        // Each bill gets a checked frame of its own, because two bills in one frame would be a
        // broken promise.
        ASSERT_FALSE(Check()) << *Check();
        Payments().ProcessBankPayment();
    }
    EXPECT_FALSE(Check());
    EXPECT_EQ(Money(PlayerNames::PlayerOne), 16);
    EXPECT_EQ(Money(PlayerNames::AIOne), 20 - 2 - 2 + 2) << "two purchases, then the single price of the rent";
}

TEST_F(SceneInvariants, ATimerOfTheOldSceneThatWouldFireIntoTheNewOneIsCaught) {
    world_->Timers().Once(30, [] {}, "Leftover");
    // Lets the checker see the timer while the old scene is still loaded. Without this frame it
    // could not tell the timer from one the new scene had started.
    ASSERT_FALSE(Check());
    world_->LoadScene("MainB");
    const auto said = Check();
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, "timer \"Leftover\" of the previous scene still waits to fire");
}

}  // namespace
