// The computer friends: their purchases, the end of a customer visit, the sell-out test and the
// end-game moves that lead the child's last throws onto the last unowned property.
#include "game/core/PlayerManager.h"

#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/core/Log.h"

namespace Managers {

namespace {

constexpr int kFriendTopUp = 5;  // a friend short of money first receives price + 5

}  // namespace

void PlayerManager::BuyAITiles() {
    TileManager& board = board_;
    // Checked before drawing: the draw below would never end on a sold-out board.
    if (CheckSellOutVictory()) {
        engine::log::Info("a friend found no property left to buy");
        return;
    }
    Reseed(world_.GetPlatform());
    TileNames space;
    do {
        space = board.BuyableTiles[static_cast<size_t>(world_.GetPlatform().GetRandom().Range(0, static_cast<int>(board.BuyableTiles.size()) - 1))];
    } while (board.GameTiles.at(space).HasOwnerIcon());

    Reseed(world_.GetPlatform());
    auto buyer = static_cast<PlayerNames>(world_.GetPlatform().GetRandom().Range(1, 3));
    if (LastCustomer != PlayerNames::None)
        while (buyer == LastCustomer) buyer = static_cast<PlayerNames>(world_.GetPlatform().GetRandom().Range(1, 3));
    LastCustomer = buyer;

    TileManager::Tile& tile = board.GameTiles.at(space);
    Player& friendPlayer = CurrentPlayers.at(buyer);
    // Friends never run out: a short friend is topped up before paying.
    Money.TopUpToPay(buyer, tile.price, kFriendTopUp);
    Money.Pay(buyer, tile.price, Bank::Reason::FriendPurchase);

    PlaceOwnerMarker(tile, buyer);
    if (!AIBuyList) AIBuyList.emplace();
    AIBuyList->emplace_back(space, friendPlayer.Avatar);
    Screens().AddAIBuyPortrait(friendPlayer.Avatar, space);
    if (CheckSellOutVictory()) Screens().PropertyWin();
}

void PlayerManager::CustomerTurnCheck() {
    if (!isCustomer) return;
    Reseed(world_.GetPlatform());
    Screens().ToggleIgnition();
    Screens().ToggleGotCustomer(static_cast<PlayerNames>(world_.GetPlatform().GetRandom().Range(1, 3)));
    isCustomer = false;
}

bool PlayerManager::CheckSellOutVictory() const {
    for (TileNames t : board_.BuyableTiles)
        if (!board_.GameTiles.at(t).HasOwnerIcon()) return false;
    return true;
}

void PlayerManager::CalcEndGameMoves() {
    FinalMovesIndex = 0;
    int p = ToInt(Child().CurrentLocation);
    FinalMoveList.clear();
    const int last = ToInt(LastTile);
    auto dist = [last](int from) { return last - from + (last < from ? kTileCount : 0); };
    if (p == last) return;
    for (;;) {
        if (dist(p) <= 6) {
            FinalMoveList.push_back(dist(p));
            return;
        }
        // Never an intermediate stop on a chance card or a trip to jail. Three spaces in a row
        // never hold two of those five, so a face always exists.
        int r = 0, q = 0;
        do {
            r = world_.GetPlatform().GetRandom().Range(4, 6);
            q = p + r;
            if (q >= kTileCount) q -= kTileCount;
        } while (IsChanceName(TileName(TileAt(q))) || TileAt(q) == TileNames::GoToJail);
        FinalMoveList.push_back(r);
        p = q;
    }
}

}  // namespace Managers
