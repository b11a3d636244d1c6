// Players and turns: the throw, the hop-by-hop move with its count voice, passing GO, landings.
#include "BoardFixture.h"

#include <cmath>

namespace gametest {
namespace {

// Plays the child's turns by passing a roll to ExecuteTurn, letting simulated time run with Wait
// and reading position, flags and call log afterwards. The waits allow 0.6 seconds for each hop
// plus a margin. A move that reaches GO stops there until CloseRoundSlate takes it on, so tests
// that cross GO must call it. canRoll and IsMoving tell whether the turn has been handed back. The
// later tests cover what each kind of landing starts, the owner markers and who plays which
// character.
class Turns : public BoardFixture {
protected:
    void SetUp() override { LoadBoard(); }
    // Emulates the results slate closing after the pass-GO panel: the move goes on or ends.
    void CloseRoundSlate() {
        // MovementTracker holds the space the move is heading for. If that is GO nothing is left
        // to walk and the move is finished; otherwise counting goes on towards it.
        if (Players().MovementTracker != TileNames::GO) Players().CountMovement(Players().MovementTracker);
        else Players().FinishMovement();
    }
    std::vector<std::string> Counts() { return Entries("Count "); }
};

TEST_F(Turns, ARollOfZeroOnlyClosesTheRoll) {
    // A value other than zero, so that a zero roll overwriting it would be noticed.
    Players().LastRoll = 4;
    Players().ExecuteTurn(0);
    EXPECT_FALSE(Players().canRoll);
    EXPECT_FALSE(Players().IsMoving);
    EXPECT_EQ(Players().LastRoll, 4);
    driver_->Wait(2);
    EXPECT_TRUE(CallLog().empty());
    EXPECT_EQ(Child().CurrentLocation, TileNames::GO);
}

TEST_F(Turns, EveryRollFromEverySpaceStaysOnTheBoard) {
    // Enough money for the 24 * 6 = 144 landings, so that no rent along the way ends the game.
    Players().Money.Set(PlayerNames::PlayerOne, 1000);
    for (int start = 0; start < 24; ++start) {
        for (int roll = 1; roll <= 6; ++roll) {
            SCOPED_TRACE("from " + std::to_string(start) + " roll " + std::to_string(roll));
            // An earlier landing on GoToJail leaves this flag set, and a jailed child would spend
            // the throw on getting free instead of moving.
            Child().InJail = false;
            PutChildOn(Managers::TileAt(start));
            CallLog().clear();
            Players().ExecuteTurn(roll);
            // A roll of 6 waits 3.7 seconds: six hops and a margin.
            driver_->Wait(0.6f * static_cast<float>(roll) + 0.1f);
            // The move has stopped on GO. The second wait is again long enough for the whole roll,
            // so it covers the hops that are left.
            if (Logged("UI.ExePassGo")) {
                CloseRoundSlate();
                driver_->Wait(0.6f * static_cast<float>(roll) + 0.1f);
            }
            // The sum can run past the last space: 23 + 6 = 29 stands for space 5.
            const TileNames landed = Managers::TileAt(start + roll);
            const TileNames expected = landed == TileNames::GoToJail ? TileNames::Jail : landed;
            EXPECT_EQ(Child().CurrentLocation, expected);
            // The active space stays the one landed on, so after GoToJail it differs from the
            // child's location, which is already Jail.
            EXPECT_EQ(Players().ActiveTileName, landed);
            EXPECT_EQ(Child().PlayerIcon->Parent(), Anchor(expected));
            std::vector<std::string> counts;
            // The count runs from 1 to the roll without a gap or a restart, also when the panel
            // interrupted the move.
            for (int i = 1; i <= roll; ++i) counts.push_back("Count " + std::to_string(i));
            EXPECT_EQ(Counts(), counts);
        }
    }
}

TEST_F(Turns, AMoveAcrossGoStopsForThePassGoPanelAndCountsOnAfterIt) {
    // Four steps from here are Boardwalk, GO, TacoTruck and PizzaHouse, so GO comes after the
    // second hop.
    PutChildOn(TileNames::ParkPlace);
    Players().ExecuteTurn(4);
    driver_->Wait(0.5f);
    EXPECT_EQ(Child().CurrentLocation, TileNames::Boardwalk);
    driver_->Wait(0.2f);
    // Onto GO: the view keeps scrolling right, then snaps back to GO's first copy.
    EXPECT_EQ(Child().CurrentLocation, TileNames::GO);
    EXPECT_TRUE(Logged("SFX PassGo"));
    EXPECT_TRUE(Logged("UI.ExePassGo"));
    // The target is kept while the panel is up, which is how the move can go on later.
    EXPECT_EQ(Players().MovementTracker, TileNames::PizzaHouse);
    EXPECT_EQ(Counts(), (std::vector<std::string>{"Count 1", "Count 2"}));
    driver_->Wait(0.5f);
    EXPECT_NEAR(ScrollX(), -0.3985352f, 1e-5);
    driver_->Wait(3);  // the panel is up: nothing more happens
    EXPECT_EQ(Counts().size(), 2u);
    EXPECT_TRUE(Players().IsMoving);

    CloseRoundSlate();
    // Two hops are left: 2 * 0.6 seconds and a margin of 0.1.
    driver_->Wait(1.3f);
    EXPECT_EQ(Counts(), (std::vector<std::string>{"Count 1", "Count 2", "Count 3", "Count 4"}));
    EXPECT_EQ(Child().CurrentLocation, TileNames::PizzaHouse);
    EXPECT_TRUE(Logged("Sound.PlayPlace PizzaHouse"));
}

TEST_F(Turns, AMoveEndingOnGoIsResolvedOnGoAfterThePanel) {
    PutChildOn(TileNames::Boardwalk);
    Players().ExecuteTurn(1);
    driver_->Wait(1);
    EXPECT_EQ(Child().CurrentLocation, TileNames::GO);
    EXPECT_EQ(Players().MovementTracker, TileNames::GO);
    // Reaching GO does not end the turn; the next throw has to wait for the panel.
    EXPECT_FALSE(Players().canRoll);
    // Drops what the move itself logged, so that only what closing the panel causes is compared.
    CallLog().clear();
    CloseRoundSlate();
    EXPECT_EQ(CallLog(), std::vector<std::string>{"UI.TurnIgnitionUpdate 1"});  // the tail only
    EXPECT_TRUE(Players().canRoll);
    EXPECT_FALSE(Players().IsMoving);
}

TEST_F(Turns, TheTokenHopsOntoEachSpace) {
    Players().ExecuteTurn(1);
    engine::SceneObject& token = *Child().PlayerIcon;
    // The token changes its parent at once, before any frame has run. The hop is only its local
    // position travelling back to rest.
    EXPECT_EQ(token.Parent(), Anchor(TileNames::TacoTruck));
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        driver_->Frame();
        peak = std::max(peak, token.LocalPosition().y);
    }
    // The height is sampled once a frame and may miss the exact top, hence the tolerance of 2.
    EXPECT_NEAR(peak, 45, 2);
    EXPECT_NEAR(token.LocalPosition().x, 0, 1e-3);  // the child's marker offset
    EXPECT_NEAR(token.LocalPosition().y, 0, 1e-3);
}

TEST_F(Turns, JailHoldsTheTokenForOneThrow) {
    // The space before GoToJail, so a roll of 1 lands on it.
    PutChildOn(TileNames::PetShop);
    Players().ExecuteTurn(1);
    driver_->Wait(1);
    EXPECT_EQ(Child().CurrentLocation, TileNames::Jail);
    EXPECT_TRUE(Child().InJail);
    EXPECT_EQ(Child().JailTurns, 1);
    EXPECT_EQ(Child().PlayerIcon->Parent(), Anchor(TileNames::Jail));
    EXPECT_EQ(Child().PlayerIcon->LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(Logged("UI.PlayerGoToJail"));
    // Going to jail ends the turn, and the freeing throw is an ordinary next one.
    EXPECT_TRUE(Players().canRoll);

    CallLog().clear();
    Players().ExecuteTurn(3);  // the freeing throw does not move
    driver_->Wait(2);
    EXPECT_EQ(Child().CurrentLocation, TileNames::Jail);
    EXPECT_FALSE(Child().InJail);
    EXPECT_EQ(Child().JailTurns, 0);
    EXPECT_TRUE(Counts().empty());
    EXPECT_TRUE(Logged("UI.StillInJail true"));
    EXPECT_LT(IndexOf("UI.StillInJail true"), IndexOf("UI.RaiseJailBars"));
    EXPECT_TRUE(Players().canRoll);
    // Unlike a roll of zero, a throw spent in jail is remembered although the token stays.
    EXPECT_EQ(Players().LastRoll, 3);

    // With the flag cleared the next throw moves normally, two spaces on from Jail.
    Players().ExecuteTurn(2);
    driver_->Wait(2);
    EXPECT_EQ(Child().CurrentLocation, TileNames::Library);
}

// One landing on GOKarts with a given balance and owner, and what must come of it.
struct MoneyRow {
    const char* name;
    int money;
    bool friendOwned;
    // The friend owns SwimmingPool as well, which completes the group and doubles the rent from 2
    // to 4.
    bool grandset;
    // The next purchase is free, so the balance is not held against the price.
    bool freeCard;
    bool loses;
    // Whether the child may throw again once everything has run. When a purchase is offered this
    // becomes true only after the buy panel has opened.
    bool turnPassed;
};

// GoogleTest finds this overload by argument lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const MoneyRow& r, std::ostream* os) { *os << r.name; }

class OutOfMoney : public Turns, public ::testing::WithParamInterface<MoneyRow> {};

TEST_P(OutOfMoney, TheLandingChecksTheChildsMoney) {
    const MoneyRow& row = GetParam();
    // GOKarts and SwimmingPool cost 2 each.
    if (row.friendOwned) GiveTo(TileNames::GOKarts, PlayerNames::AIOne);
    if (row.grandset) GiveTo(TileNames::SwimmingPool, PlayerNames::AIOne);
    Players().freeProperty = row.freeCard;
    Players().Money.Set(PlayerNames::PlayerOne, row.money);
    // GOKarts is the next space, so the roll of 1 below lands there.
    PutChildOn(TileNames::Chance2);
    Players().ExecuteTurn(1);
    // One hop and a margin: the money check has been made, but the buy panel is not open yet.
    driver_->Wait(0.7f);
    EXPECT_EQ(Logged("UI.MoneyLoss PlayerOne"), row.loses);
    EXPECT_EQ(Screens().Endings().isEndGame, row.loses);
    // A purchase is offered only if the child can pay and nobody owns the space. A free card
    // counts as being able to pay.
    const bool buying = !row.loses && !row.friendOwned;
    // Until the buy panel opens the landing is not over: no throw and no board view.
    if (buying) {
        EXPECT_FALSE(Players().canRoll);
        EXPECT_TRUE(Players().IsMoving);
    } else {
        EXPECT_EQ(Players().canRoll, row.turnPassed);
    }
    // Long enough for the spoken lines to end and the buy or rent panel to open.
    driver_->Wait(5);
    EXPECT_EQ(Players().canRoll, row.turnPassed);
    EXPECT_EQ(Logged("UI.PlayerTilePurchase GOKarts"), !row.loses && !row.friendOwned);
    EXPECT_EQ(Logged("UI.PlayerTileRent GOKarts"), !row.loses && row.friendOwned);
}

// Money equal to the amount due is enough: 2 against 2 passes, 1 against 2 loses. The two single
// losses differ in the last column: short of the price the turn stays closed, short of the rent
// the next throw is open.
INSTANTIATE_TEST_SUITE_P(Rows, OutOfMoney, ::testing::Values(
    MoneyRow{"UnownedShort", 1, false, false, false, true, false},
    MoneyRow{"UnownedShortButFree", 0, false, false, true, false, true},
    MoneyRow{"UnownedExact", 2, false, false, false, false, true},
    MoneyRow{"RentShort", 1, true, false, false, true, true},
    MoneyRow{"RentExact", 2, true, false, false, false, true},
    // A friend's whole group doubles the rent, and the check is against what the child will pay:
    // with the single price only, the child counted out bills it did not have, down below $0.
    MoneyRow{"DoubleRentShort", 3, true, true, false, true, true},
    MoneyRow{"DoubleRentExact", 4, true, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Turns, AnUnownedPropertyOpensTheBuyPanelAfterItsName) {
    PutChildOn(TileNames::Chance1);
    Players().ExecuteTurn(1);
    driver_->Wait(0.7f);
    EXPECT_TRUE(Logged("Sound.PlayPlace Bakery"));
    // At 0.7 seconds only the name has been asked for; at 2.2 seconds the panel has followed.
    EXPECT_FALSE(Logged("UI.PlayerTilePurchase Bakery"));
    EXPECT_TRUE(Players().PlayerOwnedTiles.empty());
    driver_->Wait(1.5f);
    EXPECT_LT(IndexOf("UI.PlayerTilePurchase Bakery"), IndexOf("Sound.PlayBuyVO Bakery"));
    // The space counts as the child's as soon as the panel opens, before it has a marker.
    EXPECT_EQ(Players().PlayerOwnedTiles, std::vector<TileNames>{TileNames::Bakery});
    EXPECT_FALSE(Board().GameTiles.at(TileNames::Bakery).HasOwnerIcon());
}

TEST_F(Turns, AFriendsFullGroupBringsTheDoubleRentNoticeAfterTheRentLine) {
    // Both spaces of the group go to one friend, which is what makes the rent double.
    GiveTo(TileNames::ParkPlace, PlayerNames::AITwo);
    GiveTo(TileNames::Boardwalk, PlayerNames::AITwo);
    PutChildOn(TileNames::ParkPlace);
    Players().ExecuteTurn(1);
    // The times add up from the throw: the hop ends at 0.6 and the announcement at 3.1. The checks
    // at 3.05 and 3.25 seconds stand on either side of that, and 4.85 lies past the rent line's
    // end at 4.6.
    driver_->Wait(0.65f);
    const std::string owner(Managers::AvatarName(Players().CurrentPlayers.at(PlayerNames::AITwo).Avatar));
    EXPECT_TRUE(Logged("Sound.PlayAIOwned Boardwalk " + owner));
    driver_->Wait(2.4f);  // the owner's announcement (2.5 s) is still running
    EXPECT_FALSE(Logged("UI.PlayerTileRent Boardwalk"));
    driver_->Wait(0.2f);
    EXPECT_TRUE(Logged("UI.PlayerTileRent Boardwalk"));
    EXPECT_FALSE(Logged("Sound.PlayGrandsetNotice"));
    driver_->Wait(1.6f);  // after the rent line (1.5 s)
    EXPECT_GT(IndexOf("Sound.PlayGrandsetNotice"), IndexOf("Sound.PlayRentVO Boardwalk"));
}

TEST_F(Turns, ASingleFriendPropertyHasNoDoubleRentNotice) {
    GiveTo(TileNames::TacoTruck, PlayerNames::AIThree);
    Players().ExecuteTurn(1);
    // Longer than the whole sequence with a notice takes in the test above, so its absence here
    // means that it was not asked for.
    driver_->Wait(6);
    EXPECT_TRUE(Logged("UI.PlayerTileRent TacoTruck"));
    EXPECT_FALSE(Logged("Sound.PlayGrandsetNotice"));
}

// A landing that asks nothing of the child: the friends' step follows at once and the turn is
// handed back.
struct QuietLanding {
    const char* name;
    TileNames from;
    // The target is the space right after "from", since the test always rolls 1.
    bool childOwnsTarget;
    std::vector<std::string> expected;  // in order, among the UI and Sound requests
};

void PrintTo(const QuietLanding& r, std::ostream* os) { *os << r.name; }

class QuietLandings : public Turns, public ::testing::WithParamInterface<QuietLanding> {};

TEST_P(QuietLandings, RunTheFriendsStepAndShowThePromptAgain) {
    const QuietLanding& row = GetParam();
    if (row.childOwnsTarget) GiveTo(Managers::TileAt(Managers::ToInt(row.from) + 1), PlayerNames::PlayerOne);
    PutChildOn(row.from);
    Players().ExecuteTurn(1);
    driver_->Wait(0.7f);
    // Collects the screen and sound requests in order. Purchase portraits and customer visits are
    // left out because they depend on the draw; rfind(text, 0) == 0 tests for a prefix.
    std::vector<std::string> got;
    for (const std::string& e : CallLog())
        if (e.rfind("UI.", 0) == 0 || e.rfind("Sound.", 0) == 0)
            if (e.rfind("UI.AddAIBuyPortrait", 0) != 0 && e.rfind("UI.ToggleGotCustomer", 0) != 0) got.push_back(e);
    // Drop the customer visit's own prompt flips, which depend on the draw.
    if (Players().isCustomer) got.erase(std::find(got.begin(), got.end(), "UI.ToggleIgnition"));
    EXPECT_EQ(got, row.expected);
    // The friends' step ran exactly once, and a game's first step always buys.
    EXPECT_EQ(Events().AIBuyBlitz, 1);
    EXPECT_TRUE(Players().canRoll);
    EXPECT_FALSE(Players().IsMoving);
}

// The middle entries are the same in every row. Only the opening line differs, and FreeParking has
// none.
INSTANTIATE_TEST_SUITE_P(Rows, QuietLandings, ::testing::Values(
    QuietLanding{"OwnProperty", TileNames::GO, true,
                 {"Sound.PlayerOwned", "UI.RunAIBuy", "UI.ToggleIgnition", "UI.TurnIgnitionUpdate 1"}},
    QuietLanding{"JustVisiting", TileNames::IceCream, false,
                 {"Sound.PlayEventVO 4", "UI.RunAIBuy", "UI.ToggleIgnition", "UI.TurnIgnitionUpdate 1"}},
    QuietLanding{"FreeParking", TileNames::SwimmingPool, false,
                 {"UI.RunAIBuy", "UI.ToggleIgnition", "UI.TurnIgnitionUpdate 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Turns, AChanceSpaceOpensTheCardsAndLeavesTheTurnToTheCard) {
    // Chance2 lies four spaces on.
    PutChildOn(TileNames::IceCream);
    Players().Money.Set(PlayerNames::PlayerOne, 7);
    Players().ExecuteTurn(4);
    driver_->Wait(3);
    EXPECT_TRUE(Logged("UI.PlayerChance"));
    EXPECT_EQ(Players().ActiveTileName, TileNames::Chance2);
    // The turn stays open, since the drawn card decides how it goes on.
    EXPECT_FALSE(Players().canRoll);
    EXPECT_TRUE(Players().IsMoving);
    EXPECT_EQ(world_->Find("HumanBankCount")->GetComponent<engine::Label>()->text, "$7");
}

TEST_F(Turns, AddOwnerIconMarksTheSpaceOnBothBoards) {
    // AddOwnerIcon takes no arguments and marks the space the child stands on, so the child has to
    // be put there first.
    PutChildOn(TileNames::ParkPlace);
    Players().AddOwnerIcon();
    const auto& tile = Board().GameTiles.at(TileNames::ParkPlace);
    ASSERT_TRUE(tile.HasOwnerIcon());
    EXPECT_EQ(tile.Owner, PlayerNames::PlayerOne);
    EXPECT_EQ(tile.OwnerIcon->Parent(), Anchor(TileNames::ParkPlace));
    EXPECT_EQ(tile.OwnerIcon->LocalPosition(), (engine::Vec3{0, 67.7f, 0}));
    const std::string picture = "Sprites/CharacterIcons/" + Managers::PlayerManager::FindIconName(tile, Child().Avatar);
    EXPECT_EQ(tile.OwnerIcon->FindComponent<engine::Image>()->sprite, picture);
    engine::SceneObject* cell = world_->Find("BigBoard")->Find("ParkPlace");
    ASSERT_EQ(cell->ChildCount(), 3u);  // its icon, its group's shape and the new marker
    engine::SceneObject& big = *cell->Child(2);
    EXPECT_EQ(big.Name(), "BigOwnerTile(Clone)");
    EXPECT_EQ(big.GetComponent<engine::WorldSprite>()->sprite, picture);
    EXPECT_EQ(big.LocalEuler(), (engine::Vec3{-90, 0, 90}));
    EXPECT_FLOAT_EQ(big.LocalScale().x, 0.67281f);
    // Kept to show that a second call for the same space neither replaces the marker nor adds
    // another on the big board.
    engine::SceneObject* first = tile.OwnerIcon.Get();
    Players().AddOwnerIcon();
    EXPECT_EQ(tile.OwnerIcon.Get(), first);
    EXPECT_EQ(cell->ChildCount(), 3u);
}

// Needs no board, as the name is built from the tile's colour and the character alone. Some
// prefixes differ from the enum names, such as Rex for Dino and Dog for Scottie, and Nobody adds
// none.
TEST(FindIconName, JoinsTheCharacterPrefixAndTheGroupColour) {
    Managers::TileManager::Tile tile;
    struct Row { PlayerAvatarTypes who; const char* colour; const char* name; };
    for (const Row& r : {Row{PlayerAvatarTypes::RubberDuck, "Blue", "DuckBlue"}, Row{PlayerAvatarTypes::Dino, "Powder", "RexPowder"},
                         Row{PlayerAvatarTypes::Scottie, "Red", "DogRed"}, Row{PlayerAvatarTypes::Penguin, "Yellow", "PenguinYellow"},
                         Row{PlayerAvatarTypes::Nobody, "Green", "Green"}}) {
        tile.color = r.colour;
        EXPECT_EQ(Managers::PlayerManager::FindIconName(tile, r.who), r.name);
    }
}

TEST_F(BoardFixture, TheChildPlaysTheChosenCharacterAndTheFriendsTheOthers) {
    struct Row { PlayerAvatarTypes choice, expected; };
    // With no character chosen the child plays Dino.
    for (const Row& r : {Row{PlayerAvatarTypes::Nobody, PlayerAvatarTypes::Dino}, Row{PlayerAvatarTypes::Penguin, PlayerAvatarTypes::Penguin}}) {
        // The driver refers to the world, so it has to go first. Each round then starts with a new
        // root.
        driver_.reset();
        world_.reset();
        world_ = std::make_unique<engine::World>(platform_, *resources_);
        driver_ = std::make_unique<engine::HeadlessDriver>(*world_);
        WakeRoot();
        // The choice has to be made between these two calls: the menu exists once the root is
        // awake, and the board's load hands out the characters.
        Screens().Menu().playerChoice = r.choice;
        LoadBoard();
        // A copy, because it is sorted below. The child's character is first in the list, so it is
        // checked before the sorting.
        std::vector<PlayerAvatarTypes> all = Players().myAvatars;
        ASSERT_EQ(all.size(), 4u);
        EXPECT_EQ(all[0], r.expected);
        std::sort(all.begin(), all.end());
        // On sorted values std::unique returns the end only if no two are equal, so no character
        // is played twice.
        EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
        EXPECT_EQ(Child().Avatar, r.expected);
        EXPECT_EQ(Child().PlayerIcon->GetComponent<engine::Image>()->sprite, Players().AvatarSprites.at(r.expected));
        EXPECT_EQ(world_->Find("WalletPortrait")->GetComponent<engine::Image>()->sprite, Screens().PortraitSprites.at(r.expected));
        const float offsets[] = {0, -45, 45, 45};
        for (int i = 0; i < 4; ++i) {
            // PlayerNames counts from 0 with the child first, which matches the order of the
            // offsets. Only the child's token is visible at the start.
            const auto& p = Players().CurrentPlayers.at(static_cast<PlayerNames>(i));
            EXPECT_EQ(p.MarkerOffset, offsets[i]);
            EXPECT_EQ(p.PlayerIcon->ActiveSelf(), i == 0);
        }
        EXPECT_EQ(Players().CharacterIcons.size(), 32u);
    }
}

}  // namespace
}  // namespace gametest
