// Chance cards: money changes, jumps to a space (directly, or across GO with the pass-GO panel
// in between), free properties from the colour cards, and the turn passing that follows.
#include "game/core/PlayerManager.h"

#include "engine/world/World.h"


namespace Managers {

namespace {

constexpr float kChanceScrollSeconds = 1.2f;

struct ColourCard {
    int card;
    TileNames a, b;  // the group's two spaces in board order
};
constexpr ColourCard kColourCards[] = {
    {11, TileNames::GOKarts, TileNames::SwimmingPool},  {12, TileNames::Aquarium, TileNames::TheZoo},
    {13, TileNames::Bakery, TileNames::IceCream},       {14, TileNames::FerrisWheel, TileNames::RollerCoaster},
    {15, TileNames::ToyShop, TileNames::PetShop},       {16, TileNames::Museum, TileNames::Library},
    {17, TileNames::TacoTruck, TileNames::PizzaHouse},  {18, TileNames::ParkPlace, TileNames::Boardwalk},
};

}  // namespace

// The order follows the card numbers of RunChanceAction, counted from 1: index 0, "BakeryChance",
// is card 1 and index 19, "HomeworkChance", is card 20.
const std::vector<std::string>& PlayerManager::ChanceCardNames() {
    static const std::vector<std::string> names = {
        "BakeryChance", "BankFeesChance", "BoardWalkChance", "GoChance", "LuckyDayChance",
        "PetShopChance", "ShortcutChance", "SlipAndSlideChance", "ToyShopChance", "ZooChance",
        "OrangeChance", "GreenChance", "PowderChance", "RedChance", "YellowChance",
        "PurpleChance", "BrownChance", "BlueChance", "BirthdayChance", "HomeworkChance",
    };
    return names;
}

void PlayerManager::MoneyEnding() {
    // The token stopped on the chance space; a money card ends the move there.
    IsMoving = false;
    PassTurn();
    Screens().ToggleIgnition();
    Screens().GoToMainBoard();
}

// Location, token and view are brought to the space before FinishMovement, so the move is finished
// with all three already in place.
void PlayerManager::DirectMove(TileNames s) {
    Active().CurrentLocation = s;
    PlaceActiveToken(s);
    View().GoToTile(s, true, kChanceScrollSeconds, false);
    Screens().GoToMainBoard();
    FinishMovement();
}

// First half of a jump past GO. The token is put on GO while the real target waits in
// ChanceDestination, with ChanceGo marking the jump as unfinished, until FinishChanceGo takes it
// on. Both are set before the pass-GO panel opens, and FinishMovement is left to the second half.
void PlayerManager::MoveAcrossGo(TileNames s) {
    ChanceGo = true;
    ChanceDestination = s;
    Active().CurrentLocation = TileNames::GO;
    PlaceActiveToken(TileNames::GO);
    View().GoToTile(TileNames::GO, true, kChanceScrollSeconds, true);
    Screens().GoToMainBoard();
    Screens().ExePassGo();
}

void PlayerManager::FinishChanceGo() {
    Active().CurrentLocation = ChanceDestination;
    PlaceActiveToken(ChanceDestination);
    View().GoToTile(ChanceDestination, true, kChanceScrollSeconds, false);
    Screens().GoToMainBoard();
    // Cleared before FinishMovement, so the landing does not run with the jump still marked as
    // unfinished.
    ChanceGo = false;
    FinishMovement();
}

// A target earlier on the board than the active space is reached past GO: from Chance2, Bakery
// crosses GO while ToyShop is reached directly.
void PlayerManager::AdvanceTo(TileNames s) {
    if (ToInt(s) < ToInt(ActiveTileName)) MoveAcrossGo(s);
    else DirectMove(s);
}

void PlayerManager::RunChanceAction(int chanceCard) {
    Reseed(world_.GetPlatform());
    Player& child = Active();
    const PlayerNames payer = child.myName;
    switch (chanceCard) {
        case 1: AdvanceTo(TileNames::Bakery); return;
        case 6: AdvanceTo(TileNames::PetShop); return;
        case 9: AdvanceTo(TileNames::ToyShop); return;
        case 10: AdvanceTo(TileNames::TheZoo); return;
        // Boardwalk is the last space in board order, so no chance space lies beyond it and GO is
        // not crossed.
        case 3: DirectMove(TileNames::Boardwalk); return;
        case 4:
            child.CurrentLocation = TileNames::GO;
            PlaceActiveToken(TileNames::GO);
            View().GoToTile(TileNames::GO, true, kChanceScrollSeconds, true);
            Screens().GoToMainBoard();
            // The results slate resolves the landing on GO once the salary is counted.
            MovementTracker = TileNames::GO;
            Screens().ExePassGo();
            return;
        case 7:
            Screens().GoToMainBoard();
            ExecuteTurn(2);
            return;
        case 2:
            // The fee is 3: with exactly 3 the payer pays and the turn passes; with 2 nothing is
            // paid and the loss screen opens instead of MoneyEnding.
            if (Money.MoneyCount(payer) < 3) {
                Screens().MoneyLoss(PlayerNames::PlayerOne);
                return;
            }
            Money.Pay(payer, 3, Bank::Reason::ChanceCard);
            MoneyEnding();
            return;
        case 5: Money.Receive(payer, 5, Bank::Reason::ChanceCard); MoneyEnding(); return;
        case 19: Money.Receive(payer, 3, Bank::Reason::ChanceCard); MoneyEnding(); return;
        case 20: Money.Receive(payer, 2, Bank::Reason::ChanceCard); MoneyEnding(); return;
        default: break;
    }
    for (const ColourCard& c : kColourCards) {
        if (c.card != chanceCard) continue;
        TileNames target = c.a;
        // freeProperty is set before AdvanceTo, which may finish the landing at once. On card 11
        // with GOKarts owned and SwimmingPool not, the target becomes SwimmingPool; with both
        // owned the token goes to GOKarts and freeProperty is left as it was.
        if (board_.GameTiles.at(c.a).Owner == PlayerNames::None) {
            freeProperty = true;
        } else if (board_.GameTiles.at(c.b).Owner == PlayerNames::None) {
            target = c.b;
            freeProperty = true;
        }
        AdvanceTo(target);
        return;
    }
    // Card 8 and any number outside the deck change nothing.
    MoneyEnding();
}

}  // namespace Managers
