// Whole games on the real board scene, headless: the child throws, the token hops, every landing
// is resolved, and the continuations the screens will provide (counting money, closing the
// results slate, confirming a customisation, picking a chance card) are played the way the
// screens will play them. Each game must end in the shared victory or the out-of-money ending.
#include "../game/BoardFixture.h"

namespace gametest {
namespace {

class WholeGame : public BoardFixture, public ::testing::WithParamInterface<int> {
protected:
    size_t seen_ = 0;
    int lastThrow_ = 0;

    // The next request of the rules that a screen would answer, or empty.
    std::string NextRequest() {
        while (seen_ < CallLog().size()) {
            const std::string& e = CallLog()[seen_++];
            for (const char* p : {"UI.ExePassGo", "UI.PlayerChance", "UI.PlayerTilePurchase", "UI.PlayerTileRent",
                                  "UI.ToggleGotCustomer", "UI.MoneyLoss", "UI.PropertyWin"})
                if (e.rfind(p, 0) == 0) return e;
        }
        return {};
    }
    // Until the token stands still, then long enough for the owner's announcement and the rent
    // line of the longest landing.
    void Settle() {
        for (float t = 0; t < 4.5f && Players().IsMoving; t += 0.25f) driver_->Wait(0.25f);
        driver_->Wait(3);
    }
    static TileNames SpaceOf(const std::string& request) {
        return *Managers::TileFromName(request.substr(request.rfind(' ') + 1));
    }

    int Throw() {
        Managers::PlayerManager& pm = Players();
        if (pm.IsFinalMove && pm.FinalMovesIndex < static_cast<int>(pm.FinalMoveList.size()))
            return pm.FinalMoveList[static_cast<size_t>(pm.FinalMovesIndex++)];
        Managers::PlayerManager::Reseed();
        return Rng().Range(1, 6);
    }

    // Plays what the screens do for one request; false once the game is over.
    bool Answer(const std::string& request) {
        Managers::PlayerManager& pm = Players();
        Managers::PlayerManager::Player& child = Child();
        if (request == "UI.ExePassGo") {
            child.MoneyCount += 2;  // the salary, counted onto the bank
            if (pm.ChanceGo) pm.FinishChanceGo();
            else if (pm.MovementTracker != TileNames::GO) pm.CountMovement(pm.MovementTracker);
            else pm.FinishMovement();
        } else if (request == "UI.PlayerChance") {
            int card = Rng().Range(1, 20);
            if (card == 8) card = 12;
            pm.RunChanceAction(card);
        } else if (request.rfind("UI.PlayerTilePurchase", 0) == 0) {
            const auto& tile = Board().GameTiles.at(SpaceOf(request));
            EXPECT_EQ(tile.Name, child.CurrentLocation);
            EXPECT_FALSE(tile.HasOwnerIcon()) << "the child buys only free spaces";
            if (!Screens().freeProperty) child.MoneyCount -= tile.price;
            EXPECT_GE(child.MoneyCount, 0);
            Screens().freeProperty = false;  // the customisation screen clears it
            pm.AddOwnerIcon();
            if (pm.CheckSellOutVictory()) {
                Screens().PropertyWin();
            } else {
                Board().IsLastAvailableTile();
                Events().RunAIActions();
            }
        } else if (request.rfind("UI.PlayerTileRent", 0) == 0) {
            const auto& tile = Board().GameTiles.at(SpaceOf(request));
            EXPECT_EQ(tile.Name, child.CurrentLocation);
            const int rent = tile.price * (Board().IsGrandset(tile.Name) ? 2 : 1);
            child.MoneyCount -= rent;
            if (child.MoneyCount < 0) {
                child.MoneyCount += rent;
                Screens().MoneyLoss(PlayerNames::PlayerOne);
            } else {
                pm.CurrentPlayers.at(tile.Owner).MoneyCount += rent;
            }
        } else if (request.rfind("UI.ToggleGotCustomer", 0) == 0 && pm.isCustomer) {
            child.MoneyCount += Board().GameTiles.at(pm.PlayerOwnedTiles.front()).price;
            pm.CustomerTurnCheck();
        }
        return !Screens().isEndGame;
    }
};

TEST_P(WholeGame, EndsInVictoryOrOutOfMoney) {
    clock_->Set(kStartTicks + 98765431LL * GetParam());
    LoadBoard();
    int turns = 0;
    int owned = 0;
    bool over = false;
    for (; turns < 400 && !over; ++turns) {
        clock_->AdvanceSeconds(7.3);
        ASSERT_TRUE(Players().canRoll) << "turn " << turns << ": the turn was never passed back";
        lastThrow_ = Throw();
        Players().ExecuteTurn(lastThrow_);
        Settle();
        for (std::string r = NextRequest(); !r.empty() && !over; r = NextRequest()) {
            over = !Answer(r);
            Settle();
        }
        int now = 0;
        for (TileNames t : Board().BuyableTiles) now += Board().GameTiles.at(t).HasOwnerIcon() ? 1 : 0;
        EXPECT_GE(now, owned) << "ownership only grows";
        owned = now;
        for (PlayerNames f : {PlayerNames::AIOne, PlayerNames::AITwo, PlayerNames::AIThree})
            EXPECT_GE(Players().CurrentPlayers.at(f).MoneyCount, 0) << "friends never run out";
    }
    EXPECT_TRUE(over) << "no ending after " << turns << " turns";
    EXPECT_TRUE(Screens().isEndGame);
    if (Logged("UI.PropertyWin")) {
        EXPECT_EQ(owned, 16);
    } else {
        EXPECT_TRUE(Logged("UI.MoneyLoss PlayerOne"));
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, WholeGame, ::testing::Range(0, 6));

TEST_F(BoardFixture, TheEndGameThrowsLeadTheChildOntoTheLastProperty) {
    LoadBoard();
    const auto& props = Board().BuyableTiles;
    for (TileNames t : props)
        if (t != TileNames::ToyShop) GiveTo(t, PlayerNames::AIOne);
    Child().MoneyCount = 200;  // enough for every rent on the way
    Events().AIBuyBlitz = 4;   // past the friends' first purchases, which always happen
    Board().IsLastAvailableTile();
    ASSERT_TRUE(Players().IsFinalMove);
    ASSERT_EQ(Players().LastTile, TileNames::ToyShop);
    const std::vector<int> faces = Players().FinalMoveList;
    int sum = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        Players().ExecuteTurn(faces[i]);
        driver_->Wait(0.6f * static_cast<float>(faces[i]) + 0.2f);
        if (Logged("UI.ExePassGo")) {
            if (Players().MovementTracker != TileNames::GO) Players().CountMovement(Players().MovementTracker);
            else Players().FinishMovement();
            CallLog().clear();
            driver_->Wait(4);
        }
        sum += faces[i];
        driver_->Wait(5);
    }
    EXPECT_EQ(sum % 24, Managers::ToInt(TileNames::ToyShop));
    EXPECT_EQ(Child().CurrentLocation, TileNames::ToyShop);
    EXPECT_TRUE(Logged("UI.PlayerTilePurchase ToyShop"));
}

}  // namespace
}  // namespace gametest
