// The four players of a game and the rules of a turn: it takes a throw, hops the child's token
// space by space while the narrator counts, stops at GO for the pass-GO panel, resolves the
// landing (buy, rent, own space, chance, jail, free parking, GO) and passes the turn. It also
// applies chance cards (PlayerManager_Chance.cpp) and runs the computer friends' purchases,
// customer visits and end-game moves (PlayerManager_Friends.cpp).
// It never draws a screen or plays a clip itself: it asks through the requests the board set-up
// gives it (TurnRequests) and raises events (a turn passed, a property bought) that the screens,
// the board view and the automatic play listen to. Money moves only through its bank.
// Every timer and tween it starts is tied to the token, so nothing fires into an unloaded scene.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ListenerList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/Bank.h"
#include "game/core/GameTypes.h"
#include "game/core/TileManager.h"
#include "game/core/TurnRequests.h"

namespace engine {
class Platform;
class World;
}  // namespace engine

namespace Managers {

class PlayerManager : public DiceRules {
public:
    using PlayerNames = Managers::PlayerNames;
    using PlayerAvatarTypes = Managers::PlayerAvatarTypes;
    using TileNames = Managers::TileNames;

    struct Player {
        Player(engine::SceneObject* myIcon, PlayerAvatarTypes myAvatar, PlayerNames Name, float Offset);
        engine::Ref<engine::SceneObject> PlayerIcon;
        PlayerAvatarTypes Avatar;
        // Money is not kept here: the bank (Money) holds every wallet.
        bool InJail = false;
        int32_t JailTurns = 0;  // 1 from being sent to jail until freed
        float MarkerOffset;  // local x on a marker anchor, so tokens on one space do not overlap
        PlayerNames myName;
        TileNames CurrentLocation = TileNames::GO;
    };

    // The chance card picture names, card 1 to 20.
    static const std::vector<std::string>& ChanceCardNames();

    // Four players on GO of `board`; the child plays `choice` (the dinosaur when it chose none).
    PlayerManager(engine::World& world, TileManager& board, PlayerAvatarTypes choice);
    // The screens, sound, board view and friends' step the rules ask of; given once the board's
    // managers all exist, before the first throw.
    void Connect(const TurnRequests& requests) { requests_ = requests; }

    void SelectAvatars(PlayerAvatarTypes choice);
    // Executes a throw of the active player; 0 (or less) only closes the roll.
    void ExecuteTurn(int myRoll) override;
    // The next face of the end-game list while it runs; a used-up list is rebuilt from where the
    // child stands, so the throws still steer onto the last property.
    std::optional<int> NextEndGameFace() override;
    // One step of the active token towards destination.
    void CountMovement(TileNames destination);
    // Resolves the space the active token stands on and passes the turn.
    void FinishMovement();
    // Completes the child's purchase of the space its token stands on.
    void AddOwnerIcon();
    static std::string FindIconName(const TileManager::Tile& Tile, PlayerAvatarTypes Type);

    // --- chance cards ---
    void RunChanceAction(int chanceCard);
    // The end of a chance move across GO, once the salary has been counted on the pass-GO panel:
    // the token jumps on to ChanceDestination and the landing is resolved. Called by the bank
    // counting when ChanceGo is set.
    void FinishChanceGo();

    // --- computer friends, customers, end of game ---
    void BuyAITiles();
    void CustomerTurnCheck();
    bool CheckSellOutVictory() const;
    void CalcEndGameMoves();

    // Seeds the engine's generator from the low 32 bits of the local clock's ticks.
    static void Reseed(engine::Platform& platform);

    // --- events ---
    // The turn passed to the next player (always the child); carries the last roll.
    engine::ListenerList<int> TurnPassed;
    // A player became the owner of a space; its owner marker on the strip comes with it.
    engine::ListenerList<TileNames, PlayerNames, engine::SceneObject*> PropertyBought;

    Player& Active() { return CurrentPlayers.at(ActivePlayer); }
    Player& Child() { return CurrentPlayers.at(PlayerNames::PlayerOne); }

    std::map<PlayerNames, Player> CurrentPlayers;
    // The four wallets; the only writer of money.
    Bank Money;
    PlayerNames ActivePlayer = PlayerNames::PlayerOne;
    TileNames ActiveTileName = TileNames::GO;
    // Only the child takes turns: the order holds PlayerOne alone, so passing the turn always
    // gives it back to the child (the friends act between its turns, never in the order).
    std::vector<PlayerNames> TurnOrder;
    int TurnCount = 0;
    int MaxTurn = 0;
    // Destination of a move that stopped at GO for the pass-GO panel; GO: the move ends there.
    TileNames MovementTracker = TileNames::GO;
    std::vector<PlayerAvatarTypes> myAvatars;
    std::map<PlayerAvatarTypes, std::string> AvatarSprites;
    std::map<std::string, std::string> CharacterIcons;
    int RollCount = 1;
    bool IsMoving = false;
    std::vector<TileNames> PlayerOwnedTiles;
    bool canRoll = false;
    int LastRoll = 0;

    // The property being taken now is free (a colour chance card); the customisation clears it.
    bool freeProperty = false;

    bool ChanceGo = false;
    TileNames ChanceDestination = TileNames::GO;

    PlayerNames LastCustomer = PlayerNames::None;
    bool isCustomer = false;
    // The friends' purchases since the last clearing, in the order they were made (the board view
    // presents the latest three in that order): space bought and the buyer's avatar.
    std::optional<std::vector<std::pair<TileNames, PlayerAvatarTypes>>> AIBuyList;
    bool IsFinalMove = false;
    TileNames LastTile = TileNames::GO;
    std::vector<int> FinalMoveList;
    int FinalMovesIndex = 0;

private:
    TurnScreens& Screens() { return *requests_.screens; }
    TurnSounds& Sound() { return *requests_.sound; }
    BoardView& View() { return *requests_.view; }
    void PassTurn();
    // The landing's closing steps: money display, turn passed, move over, prompt refreshed.
    void Tail();
    void HopTo(TileNames space);
    // Puts the active token straight onto a space's marker anchor (a jump, no hop).
    void PlaceActiveToken(TileNames space);
    // A chance card's four endings.
    void MoneyEnding();
    void DirectMove(TileNames s);
    void MoveAcrossGo(TileNames s);
    void AdvanceTo(TileNames s);
    // Owner marker on a space for a player, on the strip and on the big board.
    void PlaceOwnerMarker(TileManager::Tile& tile, PlayerNames owner);
    engine::SceneObject* ActiveToken();

    engine::World& world_;
    TileManager& board_;
    TurnRequests requests_;
};

}  // namespace Managers
