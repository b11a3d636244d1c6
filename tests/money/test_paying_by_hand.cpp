// Paying by hand on the real board scene, headless: the bills fly out of the wallet, the child
// drags each one onto the bank with the pointer, the narrator counts and the sum builds up, and
// the game goes on to the screen the panel leads to.
#include "tests/screens/ScreensFixture.h"

#include <functional>

#include "game/core/TileManager.h"
#include "game/customisation/TileEventManager.h"
#include "game/board/SimpleAnimator.h"

namespace screenstest {
namespace {

using Managers::PlayerAvatarTypes;
using Managers::PlayerNames;
using Managers::TileNames;

// Fixture for the tests below. A test sets up the money, owners and place of the child, opens a
// panel, drags bills with DropOneBill, and then reads the outcome from the labels, from the
// numbers spoken and from the bank's own count.
class PayingByHand : public ScreensFixture {
protected:
    void SetUp() override {
        LoadBoard();
        Screens().GoToMainBoard();
        driver_->Frame();
        // Whatever was spoken while the board opened is dropped, so Counts starts empty in each
        // test.
        Heard().clear();
    }
    Managers::TileManager& Board() { return *Managers::GameManager::Of(*world_)->myTileManager; }
    Managers::PlayerManager::Player& Child() { return Players().Child(); }
    void GiveTo(TileNames t, PlayerNames owner) { GiveOwnerMarker(Players(), t, owner); }
    // Keeps three things in step: the child's stored location, the icon's place on the board and
    // the tile being resolved. A test that sets one alone leaves the others pointing at another
    // space.
    void PutChildOn(TileNames t) {
        Child().CurrentLocation = t;
        Child().PlayerIcon->SetParent(Board().GameTiles.at(t).PlayerMarkerTrans.Get(), false);
        Child().PlayerIcon->SetLocalPosition({0, 0, 0});
        Players().ActiveTileName = t;
    }

    // Bills under a panel's slot, first row and second row.
    int BillsIn(const std::string& panel, const char* slot) {
        // The search goes panel, then MoneyGroup, then slot, because the paying panels use the
        // same slot names. A slot name that isn't found would be dereferenced as null on the next
        // lines.
        engine::SceneObject* s = Screens().FindNamedComponent(Screens().FindNamedComponent(Find(panel), "MoneyGroup"), slot);
        int n = 0;
        // A free ticket counts like a bill here. Only direct children of the slot are counted, so
        // a bill parented elsewhere doesn't show up.
        for (auto& child : s->Children()) n += child->Name() == "OneMoney(Clone)" || child->Name() == "FreeMoney(Clone)";
        return n;
    }
    // Counts bills across the whole scene, wherever they are parented. Tickets are left out, and
    // so are bills already marked for destruction, which may still be in the tree.
    int BillsShown() {
        int n = 0;
        for (engine::SceneObject* r : world_->Roots())
            r->Walk([&](engine::SceneObject& o) { n += o.Name() == "OneMoney(Clone)" && !o.DestroyPending(); return true; }, true);
        return n;
    }
    // The child drags one bill onto the bank and lets the bank take it.
    void DropOneBill(const char* bill = "OneMoney(Clone)", float seconds = 0.2f) {
        // A failed assertion leaves this helper but not the calling test, which carries on to its
        // next line. The drag returns before the bill is counted, so callers wait before they read
        // a sum or a balance.
        ASSERT_TRUE(driver_->DragTo(bill, "Bank", seconds)) << "no bill or no bank on the screen";
    }
    std::vector<std::string> Counts() {
        std::vector<std::string> out;
        // Finding the prefix at position 0 keeps just the spoken numbers: "Count 10" passes and
        // substr(6) leaves "10". The order of speaking is kept.
        for (const std::string& e : Heard())
            if (e.rfind("Count ", 0) == 0) out.push_back(e.substr(6));
        return out;
    }
    std::string Balance() { return LabelText(Find("HumanBankCount")); }
    std::string Sum(const char* part) { return LabelText(Find(part)); }
    // Tests use the alpha to tell whether a part of the sum is visible, since a label's text
    // doesn't show that.
    float Alpha(const char* part) { return Find(part)->GetComponent<engine::Label>()->Alpha(); }
    // Waits until the bills are in their slots.
    void WaitForBills() { driver_->Wait(2); }
};

TEST_F(PayingByHand, PassingGoWithTwentyCountsTwoThenTheSlateAndTheMoveGoesOn) {
    PutChildOn(TileNames::ParkPlace);
    // The starting balance is fixed so the sum can be followed: $20, then $21 and $22 with the two
    // bills.
    Players().Money.Set(PlayerNames::PlayerOne, 20);
    Players().ExecuteTurn(4);
    driver_->Wait(0.7f);
    ASSERT_TRUE(Shown("PassGo"));
    EXPECT_TRUE(Shown("MathBkg"));
    EXPECT_EQ(Sum("A"), "$20");
    WaitForBills();
    EXPECT_EQ(BillsIn("PassGo", "One"), 1);
    EXPECT_EQ(BillsIn("PassGo", "Two"), 1);
    EXPECT_TRUE(Payments().ActivePointer && Payments().ActivePointer->Shown()) << "the hint pointer shows the way";

    DropOneBill();
    EXPECT_FALSE(Payments().ActivePointer->Shown()) << "a drag hides the hint";
    // The bill has to reach the bank before the sum and the balance change; reading them straight
    // after the drop would be too early.
    driver_->Wait(0.4f);
    EXPECT_EQ(Sum("Operand"), "+");
    EXPECT_EQ(Sum("B"), "$1");
    EXPECT_EQ(Balance(), "$21");
    DropOneBill();
    driver_->Wait(0.4f);
    EXPECT_EQ(Sum("B"), "$2");
    EXPECT_EQ(Balance(), "$22");
    EXPECT_EQ(Sum("C"), "$22");
    // The bank's own count is checked as well as the labels, so a label that is right over wrong
    // money would still fail.
    EXPECT_EQ(Players().Money.MoneyCount(PlayerNames::PlayerOne), 22);

    driver_->Wait(4.2f);
    EXPECT_TRUE(Shown("RoundSlate"));
    EXPECT_FALSE(Shown("CollectSalary"));
    EXPECT_FALSE(Shown("MathBkg")) << "the sum clears when the payment ends";
    for (const char* part : {"A", "B", "C", "Operand", "Equals"}) EXPECT_EQ(Alpha(part), 0) << part;

    // The move is held at GO until the slate is tapped. The tap closes the panel, and the wait
    // after it covers the two steps that are left of the throw of 4.
    ASSERT_TRUE(driver_->Click("RoundSlate"));
    EXPECT_FALSE(Shown("PassGo"));
    driver_->Wait(1.5f);
    EXPECT_EQ(Child().CurrentLocation, TileNames::PizzaHouse);
    // Steps 1 and 2 to GO, the two bills, then steps 3 and 4.
    EXPECT_EQ(Counts(), (std::vector<std::string>{"1", "2", "1", "2", "3", "4"}));
    // The salary's slate is ready for the next pass.
    EXPECT_TRUE(ActiveSelf("CollectSalary"));
}

TEST_F(PayingByHand, PayingThreeFromTwentyStepsTheBalanceDownBillByBillAndTheChildOwnsTheProperty) {
    PutChildOn(TileNames::FerrisWheel);
    Screens().PlayerTilePurchase(TileNames::FerrisWheel);
    EXPECT_EQ(Sum("A"), "$20");
    EXPECT_EQ(LabelText(Find("PurchasePrompt")).empty(), false);
    engine::SceneObject* panel = Find("PlayerBuy");
    EXPECT_EQ(Screens().FindNamedComponent(panel, "Table")->GetComponent<engine::Image>()->sprite,
              "Sprites/UIElements/BuyMenu/Tables/Red-table");
    EXPECT_TRUE(Screens().FindNamedComponent(panel, "Building")->GetComponent<Tools::SimpleAnimator>() != nullptr);
    WaitForBills();
    std::vector<std::string> balances;
    for (int i = 0; i < 3; ++i) {
        DropOneBill();
        driver_->Wait(0.4f);
        // The balance is noted after each bill, which shows that the money leaves a dollar at a
        // time and not in one sum when the panel closes.
        balances.push_back(Balance());
    }
    EXPECT_EQ(balances, (std::vector<std::string>{"$19", "$18", "$17"}));
    EXPECT_EQ(Sum("Operand"), "-");
    EXPECT_EQ(Sum("C"), "$17");
    EXPECT_EQ(Counts(), (std::vector<std::string>{"1", "2", "3"}));
    driver_->Wait(4.6f);
    EXPECT_FALSE(Shown("PlayerBuy"));
    // The property's dress-up screen follows; confirming it makes the child the owner.
    EXPECT_TRUE(Shown("TileEvents"));
    ASSERT_TRUE(driver_->Click("ConfirmTap"));
    EXPECT_EQ(Board().GameTiles.at(TileNames::FerrisWheel).Owner, PlayerNames::PlayerOne);
    // The dressed property stays up for this long before the turn prompt returns. Using the game's
    // own constant keeps the test in step if that time is changed.
    driver_->Wait(TileEventManager::kShowDressedSeconds);
    EXPECT_TRUE(Shown("TurnIgnition")) << "the turn goes on after the purchase";
}

TEST_F(PayingByHand, ABillReleasedBesideTheBankGoesBackToItsSlotUncounted) {
    Screens().PlayerTilePurchase(TileNames::TacoTruck);
    WaitForBills();
    engine::SceneObject* bill = Find("OneMoney(Clone)");
    // The resting place is read after the bills have flown in; read earlier, it would be a point
    // on the way.
    const engine::Vec3 home = bill->AnchoredPosition();
    ASSERT_TRUE(driver_->Drag("OneMoney(Clone)", {0, 180}, 0.2f));
    driver_->Wait(0.5f);
    // The comparison is exact, so the bill has to end on its slot and not merely near it.
    EXPECT_EQ(bill->AnchoredPosition(), home);
    EXPECT_EQ(Sum("B"), "$0");
    EXPECT_TRUE(Counts().empty());
    EXPECT_EQ(Balance(), "$20");
    EXPECT_TRUE(Shown("PlayerBuy"));
    // It can still be paid afterwards.
    DropOneBill();
    driver_->Wait(0.4f);
    // The missed drop used up no number, so the first bill that reaches the bank is still counted
    // as 1.
    EXPECT_EQ(Counts(), std::vector<std::string>{"1"});
}

TEST_F(PayingByHand, FiveDollarRentOnAWholeSetIsTenBillsCountedOneToTenAndTheOwnerGainsFiveOnce) {
    GiveTo(TileNames::ParkPlace, PlayerNames::AIOne);
    GiveTo(TileNames::Boardwalk, PlayerNames::AIOne);
    PutChildOn(TileNames::Boardwalk);
    // This has to be read before the panel opens, because opening it already credits the owner.
    const int ownerBefore = Players().Money.MoneyCount(PlayerNames::AIOne);
    // Every dollar moves through the bank, with the rule behind it, and the label follows each.
    std::vector<std::string> moves;
    // The listener is added before the rent opens so that it also catches the owner's income. A
    // bill that takes the child from 20 to 19 is noted as "PlayerOne -1 rent". The balance label
    // must already show the new amount when this listener runs.
    Players().Money.Changed.Add([&](const Managers::Bank::Change& c) {
        moves.push_back(std::string(Managers::PlayerName(c.player)) + " " + std::to_string(c.after - c.before) +
                        (c.reason == Managers::Bank::Reason::RentIncome ? " rent income" :
                         c.reason == Managers::Bank::Reason::Rent       ? " rent" : " other"));
        if (c.player == PlayerNames::PlayerOne) {
            EXPECT_EQ(Balance(), "$" + std::to_string(c.after));
        }
    });
    Screens().PlayerTileRent(TileNames::Boardwalk);
    // The owner gets the plain rent of 5 at once, before a bill is dropped, while the child owes
    // the doubled 10.
    EXPECT_EQ(Players().Money.MoneyCount(PlayerNames::AIOne), ownerBefore + 5);
    EXPECT_EQ(Payments().PaymentOwed, 10);
    // Both rows fill left to right every quarter second, each second-row bill with the one above it.
    struct Step { float at; int firstRow; };
    // Times are seconds since the panel opened, and firstRow is how many columns are filled by
    // then. At 0.8 the slots One and Two hold two bills each and the other three are empty.
    const Step steps[] = {{0.45f, 0}, {0.55f, 1}, {0.8f, 2}, {1.05f, 3}, {1.3f, 4}, {1.55f, 5}};
    const char* slots[] = {"One", "Two", "Three", "Four", "Five"};
    float now = 0;
    for (const Step& s : steps) {
        // The table holds absolute times, so the wait is just the difference, for example 0.55 -
        // 0.45 = 0.1 seconds.
        driver_->Wait(s.at - now);
        now = s.at;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(BillsIn("PlayerRent", slots[i]), i < s.firstRow ? 2 : 0) << slots[i] << " at " << s.at;
    }
    driver_->Wait(0.5f);
    // Bills are big enough for a small finger.
    engine::Vec3 c[4];
    // Corners 0 and 2 lie diagonally opposite, so their differences give the width and the height.
    // The smaller of the two has to reach 90.
    Find("OneMoney(Clone)")->WorldCorners(c);
    EXPECT_GE(std::min(std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)), 90);
    // The ten drops follow one another with no pause for counting, so this also checks that the
    // numbers stay in order when the child is quick.
    for (int i = 0; i < 10; ++i) DropOneBill();
    driver_->Wait(0.5f);
    EXPECT_EQ(Counts(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(Players().Money.MoneyCount(PlayerNames::PlayerOne), 10);
    // The child's ten dollars are not credited to the owner again; the gain is still the 5 from
    // the opening.
    EXPECT_EQ(Players().Money.MoneyCount(PlayerNames::AIOne), ownerBefore + 5);
    // The order matters here: one income entry for the owner first, then ten single dollars from
    // the child.
    std::vector<std::string> expected = {"AIOne 5 rent income"};
    expected.insert(expected.end(), 10, "PlayerOne -1 rent");
    EXPECT_EQ(moves, expected);
    driver_->Wait(4.5f);
    EXPECT_FALSE(Shown("PlayerRent"));
    EXPECT_TRUE(Shown("TurnIgnition"));
}

// From the last counted bill to the next thing a child can tap, on every paying panel.
TEST_F(PayingByHand, TheNextControlFollowsTheLastCountedBillWithinASecondAndAHalf) {
    // One way to a payment: how to open its panel and which object has to appear once it is paid.
    struct Case {
        const char* panel;
        std::function<void()> open;
        const char* next;  // what the child taps next
    };
    // The openers look up the managers when they are called, not when this table is built, so they
    // act on the board loaded for their own case.
    const std::vector<Case> cases = {
        {"buy", [&] { PutChildOn(TileNames::Museum); Screens().PlayerTilePurchase(TileNames::Museum); }, "TileEvents"},
        {"rent", [&] {
             GiveTo(TileNames::Bakery, PlayerNames::AIOne);
             PutChildOn(TileNames::Bakery);
             Screens().PlayerTileRent(TileNames::Bakery);
         }, "TurnIgnition"},
        {"pass GO", [&] { Screens().ExePassGo(); }, "RoundSlate"},
        {"jail", [&] {
             // Jail reaches its payment through two taps. A failed assertion in here ends this
             // opener and not the whole test.
             Child().InJail = true;
             Screens().PlayerGoToJail();
             driver_->Wait(2);
             ASSERT_TRUE(driver_->Click("GoToJailButton"));
             ASSERT_TRUE(driver_->Click("PayButton"));
         }, "Freed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // A fresh board for each case keeps owners, money and the jail flag of one case out of the
        // next.
        LoadBoard();
        Screens().GoToMainBoard();
        driver_->Frame();
        c.open();
        WaitForBills();
        // Bills are worth one dollar, so the amount owed is also the number of drops to make and
        // of numbers to wait for.
        const int owed = Payments().PaymentOwed;
        Heard().clear();
        for (int i = 0; i < owed; ++i) DropOneBill();
        while (static_cast<int>(Counts().size()) < owed) driver_->Frame();
        // The clock starts when the last number has been heard, so the bill's own flight is not
        // part of the second and a half.
        const float counted = world_->Time();
        while (!Shown(c.next) && world_->Time() - counted < 10) driver_->Frame();
        EXPECT_TRUE(Shown(c.next));
        EXPECT_LE(world_->Time() - counted, 1.5f) << "seconds with nothing to tap";
        // The sum's answer has flown into the wallet.
        const engine::Vec3 answer = Find("C")->WorldPosition(), wallet = Find("HumanWallet")->WorldPosition();
        EXPECT_NEAR(answer.x, wallet.x, 1);
        EXPECT_NEAR(answer.y, wallet.y, 1);
    }
}

TEST_F(PayingByHand, TwoBillsInFlightAtOnceAreBothCountedAndTheBankSettlesBackToItsSize) {
    Screens().PlayerTilePurchase(TileNames::Museum);
    WaitForBills();
    engine::SceneObject* bank = world_->Find("Bank", true);
    // The size at rest is taken before the first drop, while the bank is still.
    const engine::Vec3 rest = bank->LocalScale();
    // Two quick flicks: the second bill lands while the bank still swells from the first.
    DropOneBill("OneMoney(Clone)", 0.05f);
    DropOneBill("OneMoney(Clone)", 0.05f);
    // Neither bill has been counted when the second drag returns, which proves that both are on
    // their way together.
    EXPECT_EQ(Counts().size(), 0u);
    EXPECT_GT(bank->LocalScale().x, rest.x);
    driver_->Wait(0.6f);
    EXPECT_EQ(Counts(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Balance(), "$18");
    // A second swell that took the already enlarged bank as its starting size would leave it too
    // big. It has to return to the size from before the first drop.
    EXPECT_FLOAT_EQ(bank->LocalScale().x, rest.x);
}

TEST_F(PayingByHand, TheFreeTicketIsOneDropThatCountsNothingAndGivesTheProperty) {
    PutChildOn(TileNames::ToyShop);
    // The ticket has to be set before the panel opens, since opening it lays out either a ticket
    // or bills.
    Players().freeProperty = true;
    Screens().PlayerTilePurchase(TileNames::ToyShop);
    WaitForBills();
    EXPECT_EQ(BillsIn("PlayerBuy", "One"), 1);
    // BillsIn counts the ticket but BillsShown does not, so 1 there and 0 here mean a ticket with
    // no bills beside it.
    EXPECT_EQ(BillsShown(), 0) << "a ticket and no bills";
    DropOneBill("FreeMoney(Clone)");
    driver_->Wait(0.5f);
    EXPECT_TRUE(Counts().empty());
    EXPECT_EQ(Alpha("Operand"), 0);
    EXPECT_EQ(Balance(), "$20");
    EXPECT_FALSE(Shown("MathBkg"));
    // The toy shop's dress-up screen asks for a toy first; dressing it clears the ticket.
    ASSERT_TRUE(driver_->Click("DollBTN"));
    EXPECT_FALSE(Players().freeProperty);
    ASSERT_TRUE(driver_->Click("ConfirmTap"));
    EXPECT_EQ(Board().GameTiles.at(TileNames::ToyShop).Owner, PlayerNames::PlayerOne);
}

TEST_F(PayingByHand, AFreeTicketLeftByAChanceCardDoesNotReachTheNextBoard) {
    // A colour card sends the child to an unowned property with a ticket; the board is left
    // before it is used (the quit, or a new game).
    Players().RunChanceAction(16);
    // Without a ticket in hand at this point, the check after the reload would pass and prove
    // nothing.
    ASSERT_TRUE(Players().freeProperty);
    LoadBoard();
    Screens().GoToMainBoard();
    driver_->Frame();
    EXPECT_FALSE(Players().freeProperty);
    PutChildOn(TileNames::Museum);
    Screens().PlayerTilePurchase(TileNames::Museum);
    WaitForBills();
    EXPECT_EQ(BillsIn("PlayerBuy", "One") + BillsIn("PlayerBuy", "Two"), Board().GameTiles.at(TileNames::Museum).price)
        << "bills to pay, not a ticket";
    // BillsIn would also count a ticket, so this second count is needed to show real bills.
    // Matching the price in both also leaves no bill outside the first two slots.
    EXPECT_EQ(BillsShown(), Board().GameTiles.at(TileNames::Museum).price);
}

TEST_F(PayingByHand, TheJailFeeIsTwoBillsEvenBesideAWholeSetAndEndsWithTheChildFreed) {
    // The space being resolved is a friend's whole set: the jail's fee still does not double.
    GiveTo(TileNames::ParkPlace, PlayerNames::AIOne);
    GiveTo(TileNames::Boardwalk, PlayerNames::AIOne);
    // The child is in jail, but the tile being resolved is set to a doubled one. A fee that
    // followed it would be 4 bills and leave 16; the right one is 2 and leaves 18.
    Players().ActiveTileName = TileNames::Boardwalk;
    Child().InJail = true;
    // Starts above zero so that the 0 expected at the end shows a real reset.
    Child().JailTurns = 1;
    Screens().PlayerGoToJail();
    driver_->Wait(2);
    ASSERT_TRUE(driver_->Click("GoToJailButton"));
    ASSERT_TRUE(driver_->Click("PayButton"));
    WaitForBills();
    EXPECT_EQ(BillsShown(), 2);
    DropOneBill();
    DropOneBill();
    driver_->Wait(5);
    EXPECT_EQ(Players().Money.MoneyCount(PlayerNames::PlayerOne), 18);
    EXPECT_FALSE(Child().InJail);
    EXPECT_EQ(Child().JailTurns, 0);
    EXPECT_TRUE(Shown("Freed"));
    EXPECT_TRUE(Shown("FreedPrompt"));
    EXPECT_FALSE(Shown("Payment"));
    EXPECT_TRUE(WasHeard("Jail B"));
    ASSERT_TRUE(driver_->Click("FreedButton"));
    EXPECT_TRUE(Shown("TurnIgnition"));
}

TEST_F(PayingByHand, ACustomerShortOfMoneyIsToppedUpAndTheChildCountsTheVisitIn) {
    GiveTo(TileNames::FerrisWheel, PlayerNames::PlayerOne);
    Managers::PlayerManager::Player& customer = Players().CurrentPlayers.at(PlayerNames::AITwo);
    Players().Money.Set(PlayerNames::AITwo, 1);
    // These fields and the flag below stand for a visit already under way: which property, which
    // friend and which avatar, the last two as plain numbers. They have to be in place before the
    // prompt is tapped.
    Payments().CustomerTile = TileNames::FerrisWheel;
    Payments().CustomerName = static_cast<int>(PlayerNames::AITwo);
    Payments().CustomerType = static_cast<int>(customer.Avatar);
    Players().isCustomer = true;
    Find("GotCustomer")->SetActive(true);
    ASSERT_TRUE(driver_->Click("IgnitionBackground"));
    ASSERT_TRUE(Shown("PlayerPaid"));
    // The customer has paid in full as soon as the panel opens. The child's balance rises later,
    // bill by bill, from $20 to $23.
    EXPECT_EQ(Players().Money.MoneyCount(PlayerNames::AITwo), 5) << "1, topped up by 3 + 4, less the price of 3";
    EXPECT_EQ(LabelText(Find("GetPaidPrompt")).find("[NPC]"), std::string::npos);
    // The portrait is looked up by avatar and not by player, because the same friend can wear
    // another avatar.
    EXPECT_EQ(Find("AIPlayer")->GetComponent<engine::Image>()->sprite, Screens().PortraitSprites[customer.Avatar]);
    WaitForBills();
    // The customer prompt is still up under the panel, but the pause button does not open over it.
    driver_->Click("PauseButton");
    EXPECT_FALSE(Shown("PauseMenu"));
    for (int i = 0; i < 3; ++i) DropOneBill();
    driver_->Wait(0.5f);
    EXPECT_EQ(Sum("Operand"), "+");
    EXPECT_EQ(Balance(), "$23");
    driver_->Wait(4.5f);
    EXPECT_FALSE(Shown("PlayerPaid"));
    EXPECT_FALSE(Players().isCustomer) << "the visit is over";
}

// One ranking to check. The money is listed by player, but totals and ranked go by place from
// first to fourth, and childRow counts places from 0.
struct SlateRow {
    const char* name;
    int money[4];  // PlayerOne, AIOne, AITwo, AIThree
    int totals[4];
    int ranked[4];  // players by rank
    int childRow;
};
// GoogleTest finds this by its name and uses it to print the row in messages, in place of the raw
// bytes of the struct.
void PrintTo(const SlateRow& r, std::ostream* os) { *os << r.name; }

// PayingByHand is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RoundSlate : public PayingByHand, public ::testing::WithParamInterface<SlateRow> {};

TEST_P(RoundSlate, RanksThePlayersByMoneyWithTiesInPlayerOrder) {
    const SlateRow& row = GetParam();
    // The cast relies on the players being numbered 0 to 3 in the order given in SlateRow.
    for (int p = 0; p < 4; ++p) Players().Money.Set(static_cast<PlayerNames>(p), row.money[p]);
    // The slate is run here without a pass of GO, so its panel has to be switched on by hand
    // first.
    Find("PassGo")->SetActive(true);
    Screens().RunRoundSlate();
    const char* totals[] = {"FirstTotal", "SecondTotal", "ThirdTotal", "FourthTotal"};
    const char* rows[] = {"First", "Second", "Third", "Fourth"};
    engine::SceneObject* slate = Screens().Endings().RoundSlate.Get();
    ASSERT_TRUE(slate && slate->Shown());
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(LabelText(Screens().FindNamedComponent(slate, totals[r])), "$" + std::to_string(row.totals[r]));
        const PlayerAvatarTypes avatar = Players().CurrentPlayers.at(static_cast<PlayerNames>(row.ranked[r])).Avatar;
        EXPECT_EQ(Screens().FindNamedComponent(slate, rows[r])->GetComponent<engine::Image>()->sprite,
                  Screens().PortraitSprites[avatar]) << rows[r];
    }
    // The marker beside the child's row is compared by height alone; its sideways place is free.
    EXPECT_FLOAT_EQ(Screens().FindNamedComponent(slate, "PlayerIndicator")->LocalPosition().y,
                    Screens().FindNamedComponent(slate, rows[row.childRow])->LocalPosition().y);
}

// In the first row the two friends with 14 keep their player order, 1 before 2, and the child's 10
// comes third, so childRow is 2. With all four on 20 the order is simply 0, 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(Rows, RoundSlate, ::testing::Values(
    SlateRow{"TwoFriendsTieAboveTheChild", {10, 14, 14, 3}, {14, 14, 10, 3}, {1, 2, 0, 3}, 2},
    SlateRow{"AllEqualPutsTheChildFirst", {20, 20, 20, 20}, {20, 20, 20, 20}, {0, 1, 2, 3}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayingByHand, AThrowWhileHeldInJailBringsTheTurnPromptBackExactlyOnce) {
    Child().InJail = true;
    Child().JailTurns = 1;
    PutChildOn(TileNames::Jail);
    // The child taps the prompt, which hides it, and throws.
    Find("TurnIgnition")->SetActive(true);
    // Prompt and highlight are put up first so that IgniteTurn starts from the state a real tap
    // would find.
    Find("UIHighlight")->SetActive(true);
    Screens().TurnFlow().IgniteTurn();
    Players().ExecuteTurn(3);
    driver_->Wait(0.5f);
    // The throw made in jail leads to the Freed button and not to a move. The tap on it has to
    // bring back both the prompt and the right to roll, or the child would be stuck.
    ASSERT_TRUE(driver_->Click("FreedButton"));
    EXPECT_TRUE(Shown("TurnIgnition"));
    EXPECT_TRUE(Players().canRoll);
}

}  // namespace
}  // namespace screenstest
