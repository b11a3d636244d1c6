// The computer friends: their step, purchases, customer visits, sell-out and end-game moves.
#include "BoardFixture.h"

namespace gametest {
namespace {

// Runs the friends' step on a loaded board, either whole through RunAIActions or by its parts
// BuyAITiles, CustomerTurnCheck and CalcEndGameMoves. Which friend acts and what it buys is drawn,
// so the tests vary the clock or the generator's seed and check rules that hold for every draw.
// The results are read from the player manager, the owner markers on the spaces and the order of
// entries in the call log.
class Friends : public BoardFixture {
protected:
    void SetUp() override { LoadBoard(); }
    // Counts the spaces that carry an owner marker, whoever owns them. It goes by the marker and
    // not by the Owner field.
    int OwnedCount() {
        int n = 0;
        for (TileNames t : Board().BuyableTiles) n += Board().GameTiles.at(t).HasOwnerIcon() ? 1 : 0;
        return n;
    }
};

TEST_F(Friends, TheFirstFourStepsEachBuyFromAnotherFriendThanTheLast) {
    for (int game = 0; game < 25; ++game) {
        SCOPED_TRACE("clock " + std::to_string(game));
        // Each round needs a new game, as the counts below start from zero. The load must come
        // before IsFinalMove is set, because it builds a new player manager.
        world_->LoadScene("Main");
        Players().IsFinalMove = true;  // even then, the first four always buy
        PlayerNames previous = PlayerNames::None;
        for (int step = 1; step <= 4; ++step) {
            // Every game and step gets its own clock value: game 2, step 3 adds 2 * 7919 + 3 *
            // 104729 = 330025 ticks.
            clock_->Set(kStartTicks + game * 7919 + step * 104729);
            Events().RunAIActions();
            EXPECT_EQ(OwnedCount(), step);
            EXPECT_EQ(Events().AIBuyBlitz, step);
            const PlayerNames buyer = Players().LastCustomer;
            EXPECT_NE(buyer, PlayerNames::None);
            EXPECT_NE(buyer, PlayerNames::PlayerOne);
            EXPECT_NE(buyer, previous);
            previous = buyer;
        }
        ASSERT_TRUE(Players().AIBuyList.has_value());
        // One entry for each purchase. The list is an optional, so it is asserted to hold a value
        // before its size is read.
        EXPECT_EQ(Players().AIBuyList->size(), 4u);
        // Later steps buy nothing while the end-game moves run.
        for (int step = 0; step < 10; ++step) {
            clock_->Set(kStartTicks + game * 31 + step * 7);
            Events().RunAIActions();
        }
        // IsFinalMove has stayed true since the load, so the ten further steps must leave the four
        // purchases as they were.
        EXPECT_EQ(OwnedCount(), 4);
    }
}

TEST_F(Friends, AfterTheFirstFourAboutHalfTheStepsBuy) {
    // Uses up the four steps that are sure to buy, so that the loop below measures only the drawn
    // ones.
    for (int i = 0; i < 4; ++i) Events().RunAIActions();
    int bought = 0;
    for (int step = 0; step < 12; ++step) {
        clock_->Set(kStartTicks + 1000003LL * step);
        const int before = OwnedCount();
        Events().RunAIActions();
        bought += OwnedCount() - before;
    }
    // The bounds are wide, 2 to 11 purchases in 12 steps, because the draws decide the exact
    // number.
    EXPECT_GT(bought, 1);
    EXPECT_LT(bought, 12);
}

TEST_F(Friends, APurchaseMarksTheSpaceChargesTheBuyerAndShowsItsPortrait) {
    // Calling the purchase directly skips the rest of the friends' step, so the list holds exactly
    // one entry to take apart below.
    Players().BuyAITiles();
    ASSERT_EQ(Players().AIBuyList->size(), 1u);
    const auto [space, avatar] = *Players().AIBuyList->begin();
    const auto& tile = Board().GameTiles.at(space);
    const PlayerNames buyer = Players().LastCustomer;
    EXPECT_EQ(tile.Owner, buyer);
    EXPECT_EQ(avatar, Players().CurrentPlayers.at(buyer).Avatar);
    // Everyone starts with 20, so a space priced 2 would leave its buyer 18.
    EXPECT_EQ(Players().Money.MoneyCount(buyer), 20 - tile.price);
    EXPECT_EQ(tile.OwnerIcon->FindComponent<engine::Image>()->sprite,
              "Sprites/CharacterIcons/" + Managers::PlayerManager::FindIconName(tile, avatar));
    EXPECT_TRUE(Logged("UI.AddAIBuyPortrait " + std::string(Managers::AvatarName(avatar)) + " " + Tile(space)));
}

TEST_F(Friends, AShortFriendIsToppedUpBeforePaying) {
    // Together with the Boardwalk line below this leaves ParkPlace as the only space for sale, so
    // the price is known whatever is drawn.
    for (TileNames t : Board().BuyableTiles)
        if (t != TileNames::ParkPlace && t != TileNames::Boardwalk) GiveTo(t, PlayerNames::PlayerOne);
    GiveTo(TileNames::Boardwalk, PlayerNames::PlayerOne);
    // All three friends are made poor, since the draw decides which of them buys.
    for (PlayerNames f : {PlayerNames::AIOne, PlayerNames::AITwo, PlayerNames::AIThree})
        Players().Money.Set(f, 1);
    Players().BuyAITiles();
    EXPECT_EQ(Board().GameTiles.at(TileNames::ParkPlace).Owner, Players().LastCustomer);
    // The buyer holds 1 and the price is 5, so 10 is added first and 1 + 10 - 5 = 6 remains.
    EXPECT_EQ(Players().Money.MoneyCount(Players().LastCustomer), 1 + 10 - 5);
}

TEST_F(Friends, TheSixteenthPropertyBoughtInTheFriendsStepIsTheSharedVictory) {
    const auto& props = Board().BuyableTiles;
    // Starts at 1 to keep the first property free. The step below is the game's first, one of
    // those that always buy, so it must take that property.
    for (size_t i = 1; i < props.size(); ++i) GiveTo(props[i], PlayerNames::PlayerOne);
    ASSERT_FALSE(Players().CheckSellOutVictory());
    Events().RunAIActions();
    EXPECT_TRUE(Players().CheckSellOutVictory());
    EXPECT_TRUE(Logged("UI.PropertyWin"));
    EXPECT_TRUE(Screens().isEndGame);
    // Nothing is left: a further purchase buys nothing and never loops.
    CallLog().clear();
    Players().BuyAITiles();
    EXPECT_FALSE(Logged("UI.PropertyWin"));
    // Still the one purchase from the step above.
    EXPECT_EQ(Players().AIBuyList->size(), 1u);
}

TEST_F(Friends, CustomersOnlyVisitAChildWithProperties) {
    int visits = 0;
    for (int step = 0; step < 40; ++step) {
        // The child owns nothing during these 40 steps, so no draw may bring a customer.
        clock_->Set(kStartTicks + 7777777LL * step);
        Events().RunAIActions();
        visits += Players().isCustomer ? 1 : 0;
    }
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(Entries("UI.ToggleGotCustomer").empty());

    // Only the child's list of properties is filled, without a marker on the space: the list is
    // what makes visits possible.
    Players().PlayerOwnedTiles.push_back(TileNames::Museum);
    for (int step = 0; step < 40 && !Players().isCustomer; ++step) {
        clock_->Set(kStartTicks + 5555555LL * step);
        // Cleared before each step, so that after the loop the log holds only the step that
        // brought the customer.
        CallLog().clear();
        Events().RunAIActions();
    }
    ASSERT_TRUE(Players().isCustomer);
    const auto opened = Entries("UI.ToggleGotCustomer");
    ASSERT_EQ(opened.size(), 1u);
    // The entry ends with the visitor's name, and the child cannot be its own customer.
    EXPECT_NE(opened[0], "UI.ToggleGotCustomer PlayerOne");
    EXPECT_LT(IndexOf("UI.ToggleIgnition"), IndexOf(opened[0]));

    CallLog().clear();
    // Ends the visit: the flag goes down and exactly two requests are logged, the prompt's toggle
    // first. With no visit running the same call does nothing, as the second one shows.
    Players().CustomerTurnCheck();
    EXPECT_FALSE(Players().isCustomer);
    EXPECT_EQ(CallLog().size(), 2u);
    EXPECT_EQ(CallLog()[0], "UI.ToggleIgnition");
    CallLog().clear();
    Players().CustomerTurnCheck();
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(Friends, EndGameMovesLandExactlyOnTheLastPropertyAndNeverOnChanceOrGoToJail) {
    int lists = 0;
    for (TileNames last : Board().BuyableTiles) {
        for (int start = 0; start < 24; ++start) {
            for (int seed = 0; seed < 6; ++seed) {
                Child().CurrentLocation = Managers::TileAt(start);
                Players().LastTile = last;
                // The product is unsigned and wraps at 2^32, which is harmless for a seed: seed 2
                // from start 0 gives 1013904226.
                Rng().Seed(static_cast<uint32_t>(seed * 2654435761u + start));
                Players().CalcEndGameMoves();
                const auto& moves = Players().FinalMoveList;
                EXPECT_EQ(Players().FinalMovesIndex, 0);
                // A child already on the last property needs no moves. This case is left out of
                // the count of lists.
                if (start == Managers::ToInt(last)) {
                    EXPECT_TRUE(moves.empty());
                    continue;
                }
                ASSERT_FALSE(moves.empty());
                int p = start;
                for (size_t i = 0; i < moves.size(); ++i) {
                    ASSERT_GE(moves[i], 1);
                    ASSERT_LE(moves[i], 6);
                    // Only the closing move may be shorter than 4; it makes up whatever distance
                    // is left.
                    if (i + 1 < moves.size()) {
                        EXPECT_GE(moves[i], 4);
                    }
                    // Replays the list around the 24 spaces: from 22 a move of 4 reaches 26, which
                    // is space 2.
                    p = (p + moves[i]) % 24;
                    if (i + 1 < moves.size()) {
                        const TileNames stop = Managers::TileAt(p);
                        EXPECT_FALSE(Managers::IsChanceName(Managers::TileName(stop))) << Tile(stop);
                        EXPECT_NE(stop, TileNames::GoToJail);
                    }
                }
                EXPECT_EQ(p, Managers::ToInt(last)) << "from " << start << " to " << Tile(last);
                ++lists;
            }
        }
    }
    // Sixteen properties, 23 starts and 6 seeds make 2208 lists, so the bound shows that the loops
    // really ran.
    EXPECT_GT(lists, 2000);
}

TEST_F(Friends, EndGameMovesFromChance3ToTacoTruck) {
    for (uint32_t seed = 0; seed < 50; ++seed) {
        Child().CurrentLocation = TileNames::Chance3;
        Players().LastTile = TileNames::TacoTruck;
        Rng().Seed(seed);
        Players().CalcEndGameMoves();
        const auto& m = Players().FinalMoveList;
        ASSERT_EQ(m.size(), 2u);
        // TacoTruck is space 1 and lies ten steps on from Chance3. Two moves are needed, and of
        // the pairs that add up to ten only 4, 6 and 5, 5 are accepted; 6, 4 is not.
        EXPECT_TRUE((m[0] == 4 && m[1] == 6) || (m[0] == 5 && m[1] == 5)) << m[0] << "," << m[1];
    }
    Child().CurrentLocation = TileNames::GO;
    Players().CalcEndGameMoves();
    // LastTile is still TacoTruck, one step from GO, so a single short move is the whole list.
    EXPECT_EQ(Players().FinalMoveList, std::vector<int>{1});
}

// The die asks the rules for each end-game face; a used-up list is rebuilt from where the
// child stands, and a list with nothing a die shows gives no face (the die then throws its own).
TEST_F(Friends, TheEndGameFacesComeFromTheListAndAUsedUpListIsRebuiltFromTheChildsSpace) {
    EXPECT_EQ(Players().NextEndGameFace(), std::nullopt) << "no end game yet";
    Players().IsFinalMove = true;
    Players().LastTile = TileNames::TacoTruck;
    // Two faces, both used up by the next two calls; the third call then has to rebuild.
    Players().FinalMoveList = {3, 3};
    Players().FinalMovesIndex = 0;
    EXPECT_EQ(Players().NextEndGameFace(), 3);
    EXPECT_EQ(Players().NextEndGameFace(), 3);
    Child().CurrentLocation = TileNames::GO;
    EXPECT_EQ(Players().NextEndGameFace(), 1) << "rebuilt: one step from GO to TacoTruck";
    EXPECT_EQ(Players().FinalMovesIndex, 1);

    Child().CurrentLocation = TileNames::TacoTruck;
    // The rebuilt list has one entry, so index 1 marks it as used up. The new rebuild starts on
    // the target itself and comes out empty.
    Players().FinalMovesIndex = 1;
    EXPECT_EQ(Players().NextEndGameFace(), std::nullopt) << "standing on the last property";
    // These lie just outside the die's range of 1 to 6. The index is put back to 0 so that the
    // face itself is judged, not a used-up list.
    for (int impossible : {0, 7}) {
        Players().FinalMoveList = {impossible};
        Players().FinalMovesIndex = 0;
        EXPECT_EQ(Players().NextEndGameFace(), std::nullopt) << impossible;
    }
}

}  // namespace
}  // namespace gametest
