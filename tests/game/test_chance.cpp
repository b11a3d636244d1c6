// Chance cards: routes from each chance space, colour cards with free targets, money cards.
#include "BoardFixture.h"

namespace gametest {
namespace {

// Puts the child on a chance space, runs one card by its number and checks where the token, the
// money and the turn end up. Tests call LandOn first, which also empties the call log, then
// RunChanceAction, so what they read from the log comes from the card itself. A card whose way
// crosses GO stops the token there with ChanceGo set, and FinishChanceGo must be called to
// complete the journey. Timed steps, such as hops and panels that open later, need the driver to
// wait before they can be checked.
class Chance : public BoardFixture {
protected:
    void SetUp() override { LoadBoard(); }
    // The child has landed on a chance space and the card screen is open.
    void LandOn(TileNames chanceSpace) {
        PutChildOn(chanceSpace);
        // Mimics a move that is just ending: rolling is locked and the token counts as moving, so
        // FinishMovement resolves the landing. Starting with canRoll false also means that a later
        // true value shows the turn was passed after this point.
        Players().canRoll = false;
        Players().IsMoving = true;
        Players().FinishMovement();
        // A failed ASSERT leaves only this helper, so the calling test still goes on to run its
        // card.
        ASSERT_TRUE(Logged("UI.PlayerChance"));
        CallLog().clear();
    }
    std::string Money() { return world_->Find("HumanBankCount")->GetComponent<engine::Label>()->text; }
};

TEST_F(Chance, FixedTargetCardsFollowTheRoutesTable) {
    struct Route { int card; TileNames target; const char* routes; };  // one letter per chance space: Direct / Across
    // Column i of the letters belongs to spaces[i]. For card 1, "DAAA" means that Bakery is
    // reached directly from Chance1, while from Chance2, Chance3 and Chance4 the token stops on GO
    // first.
    const Route table[] = {
        {1, TileNames::Bakery, "DAAA"}, {6, TileNames::PetShop, "DDDA"}, {9, TileNames::ToyShop, "DDDA"},
        {10, TileNames::TheZoo, "DDDA"}, {3, TileNames::Boardwalk, "DDDD"},
    };
    const TileNames spaces[] = {TileNames::Chance1, TileNames::Chance2, TileNames::Chance3, TileNames::Chance4};
    for (const Route& r : table) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("card " + std::to_string(r.card) + " from " + Tile(spaces[i]));
            LandOn(spaces[i]);
            Players().RunChanceAction(r.card);
            if (r.routes[i] == 'A') {
                EXPECT_TRUE(Players().ChanceGo);
                EXPECT_EQ(Players().ChanceDestination, r.target);
                // With the pass-GO panel up, the token is really on GO; the target is only
                // remembered in ChanceDestination.
                EXPECT_EQ(Child().CurrentLocation, TileNames::GO);
                EXPECT_EQ(Child().PlayerIcon->Parent(), Anchor(TileNames::GO));
                EXPECT_TRUE(Logged("UI.ExePassGo"));
                EXPECT_FALSE(Players().canRoll);
                // The salary counted, the move goes on to the target without a results slate.
                Players().FinishChanceGo();
                EXPECT_FALSE(Players().ChanceGo);
            } else {
                EXPECT_FALSE(Logged("UI.ExePassGo"));
            }
            EXPECT_EQ(Child().CurrentLocation, r.target);
            EXPECT_EQ(Child().PlayerIcon->Parent(), Anchor(r.target));
            EXPECT_EQ(Child().PlayerIcon->LocalPosition(), (engine::Vec3{0, 0, 0}));
            EXPECT_EQ(Players().ActiveTileName, r.target);
            EXPECT_TRUE(Entries("Count ").empty());  // a jump, not a counted move
            // All 20 routes share one board, so each landing must play out before the next LandOn.
            driver_->Wait(2);
            EXPECT_TRUE(Players().canRoll);  // the landing passed the turn when the buy panel opened
        }
    }
}

TEST_F(Chance, ColourCardsSendTheTokenToAFreeSpaceOfTheGroup) {
    struct Row { int card; TileNames a, b; };
    const Row rows[] = {
        {11, TileNames::GOKarts, TileNames::SwimmingPool}, {12, TileNames::Aquarium, TileNames::TheZoo},
        {13, TileNames::Bakery, TileNames::IceCream}, {14, TileNames::FerrisWheel, TileNames::RollerCoaster},
        {15, TileNames::ToyShop, TileNames::PetShop}, {16, TileNames::Museum, TileNames::Library},
        {17, TileNames::TacoTruck, TileNames::PizzaHouse}, {18, TileNames::ParkPlace, TileNames::Boardwalk},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("card " + std::to_string(r.card));
        // Cleared by hand because the flag from the previous row would otherwise satisfy the check
        // below without this card setting it.
        Players().freeProperty = false;
        LandOn(TileNames::Chance2);
        Players().RunChanceAction(r.card);
        // From Chance2 some groups lie ahead and others across GO; either way the token must end
        // on the first space, as nobody owns any of them.
        if (Players().ChanceGo) Players().FinishChanceGo();
        EXPECT_EQ(Child().CurrentLocation, r.a);
        EXPECT_TRUE(Players().freeProperty);
        driver_->Wait(2);
    }
}

TEST_F(Chance, TheSecondSpaceIsTakenWhenTheFirstIsOwnedAndItIsFreeEvenWithNoMoney) {
    GiveTo(TileNames::Bakery, PlayerNames::AIOne);
    // With no money at all, a landing that had to be paid for would show up as a money loss.
    Players().Money.Set(PlayerNames::PlayerOne, 0);
    LandOn(TileNames::Chance1);
    Players().RunChanceAction(13);
    EXPECT_EQ(Child().CurrentLocation, TileNames::IceCream);
    EXPECT_TRUE(Players().freeProperty);
    EXPECT_FALSE(Logged("UI.MoneyLoss PlayerOne"));
    driver_->Wait(1.6f);
    EXPECT_TRUE(Logged("UI.PlayerTilePurchase IceCream"));
}

TEST_F(Chance, AWhollyOwnedGroupSendsTheTokenToItsFirstSpaceToPayRent) {
    GiveTo(TileNames::TacoTruck, PlayerNames::AITwo);
    GiveTo(TileNames::PizzaHouse, PlayerNames::AIThree);
    LandOn(TileNames::Chance3);
    Players().RunChanceAction(17);
    // Both spaces have owners, so nothing is given away and the landing is charged as usual.
    EXPECT_FALSE(Players().freeProperty);
    ASSERT_TRUE(Players().ChanceGo);  // TacoTruck lies behind Chance3: across GO
    Players().FinishChanceGo();
    EXPECT_EQ(Child().CurrentLocation, TileNames::TacoTruck);
    driver_->Wait(3);
    EXPECT_TRUE(Logged("UI.PlayerTileRent TacoTruck"));
}

TEST_F(Chance, AdvanceToGoIsResolvedOnGoAfterThePassGoPanel) {
    LandOn(TileNames::Chance3);
    // A tracker set away from GO proves that the card itself moves it there.
    Players().MovementTracker = TileNames::Bakery;
    Players().RunChanceAction(4);
    EXPECT_EQ(Child().CurrentLocation, TileNames::GO);
    EXPECT_EQ(Players().MovementTracker, TileNames::GO);
    // GO is the destination itself, so no second leg is left for FinishChanceGo.
    EXPECT_FALSE(Players().ChanceGo);
    EXPECT_LT(IndexOf("UI.GoToMainBoard"), IndexOf("UI.ExePassGo"));
    EXPECT_FALSE(Players().canRoll);
    Players().FinishMovement();  // what the results slate does for a move that ends on GO
    EXPECT_TRUE(Players().canRoll);
    EXPECT_FALSE(Players().IsMoving);
}

TEST_F(Chance, ShortcutIsAnOrdinaryTwoSpaceMove) {
    LandOn(TileNames::Chance4);
    Players().RunChanceAction(7);
    EXPECT_EQ(CallLog().front(), "UI.GoToMainBoard");
    // Long enough for two hops of about 0.6 s each.
    driver_->Wait(1.3f);
    EXPECT_EQ(Entries("Count "), (std::vector<std::string>{"Count 1", "Count 2"}));
    EXPECT_EQ(Child().CurrentLocation, TileNames::Boardwalk);
    EXPECT_EQ(Players().LastRoll, 2);
}

TEST_F(Chance, MoneyCardsChangeTheMoneyAndPassTheTurn) {
    struct Row { int card; int before, after; };
    // Card 2 with exactly 3 dollars is the boundary: 3 - 3 = 0 is still paid and play goes on.
    // Card 8 and the numbers 0, 21 and -3 leave the money alone but must still pass the turn, or
    // the game would stall.
    for (const Row& r : {Row{2, 3, 0}, Row{2, 10, 7}, Row{5, 4, 9}, Row{19, 4, 7}, Row{20, 4, 6}, Row{8, 4, 4},
                         Row{0, 4, 4}, Row{21, 4, 4}, Row{-3, 4, 4}}) {
        SCOPED_TRACE("card " + std::to_string(r.card));
        Players().Money.Set(PlayerNames::PlayerOne, r.before);
        LandOn(TileNames::Chance1);
        Players().RunChanceAction(r.card);
        EXPECT_EQ(Players().Money.MoneyCount(PlayerNames::PlayerOne), r.after);
        EXPECT_EQ(Money(), "$" + std::to_string(r.after));
        EXPECT_TRUE(Players().canRoll);
        EXPECT_EQ(Child().CurrentLocation, TileNames::Chance1);
        // The turn passes (the prompt's picture follows the event), then the prompt comes back.
        EXPECT_EQ(CallLog(), (std::vector<std::string>{"UI.TurnIgnitionUpdate 0", "UI.ToggleIgnition", "UI.GoToMainBoard"}));
    }
}

TEST_F(Chance, BankFeesWithoutThreeDollarsEndTheGame) {
    Players().Money.Set(PlayerNames::PlayerOne, 2);
    LandOn(TileNames::Chance2);
    Players().RunChanceAction(2);
    // The whole log is compared, so this also shows that the turn was not passed and the roll
    // prompt did not return.
    EXPECT_EQ(CallLog(), std::vector<std::string>{"UI.MoneyLoss PlayerOne"});
    EXPECT_EQ(Players().Money.MoneyCount(PlayerNames::PlayerOne), -1) << "the card charges nothing; the loss screen marks the child out of money";
    EXPECT_FALSE(Players().canRoll);
    EXPECT_TRUE(Screens().isEndGame);
}

TEST_F(Chance, TheCardReseedsFromTheClock) {
    LandOn(TileNames::Chance1);
    // Set after the landing, so the expected seed can only come from the clock as read while the
    // card runs.
    clock_->Set(kStartTicks + 123456789);
    Players().RunChanceAction(5);
    engine::Random expected(Low32(kStartTicks + 123456789));
    // Equal first draws show the same seed with nothing drawn since; the wide range makes a chance
    // match very unlikely.
    EXPECT_EQ(Rng().Range(0, 1 << 30), expected.Range(0, 1 << 30));
}

}  // namespace
}  // namespace gametest
