// What the rules ask of the rest of the game while a turn runs, named by the operation each asks
// for. The rules never learn who answers: the screens, the sound, the board view and the friends'
// step implement these small interfaces, and the board set-up hands them to the player manager.
// The die sees the rules only through DiceRules. Nothing here draws, plays or holds a scene.
#pragma once

#include <optional>
#include <string>

#include "game/core/GameTypes.h"

namespace engine {
class SceneObject;
}

namespace Managers {

// The panels the rules open or close.
class TurnScreens {
public:
    virtual ~TurnScreens() = default;
    virtual void GoToMainBoard() = 0;
    virtual void ToggleIgnition() = 0;
    virtual void ExePassGo() = 0;
    virtual void PlayerGoToJail() = 0;
    virtual void StillInJail(bool isFree) = 0;
    virtual void RaiseJailBars() = 0;
    virtual void PlayerChance() = 0;
    virtual void PlayerTilePurchase(TileNames myTile) = 0;
    virtual void PlayerTileRent(TileNames myTile) = 0;
    virtual void AddAIBuyPortrait(PlayerAvatarTypes myType, TileNames myTile) = 0;
    virtual void ToggleGotCustomer(PlayerNames myType) = 0;
    virtual void PropertyWin() = 0;
    virtual void MoneyLoss(PlayerNames myType) = 0;
};

// The effects and voice lines the rules ask for; the two that return give the seconds until the
// speaker has finished, so the rules open the next screen then.
class TurnSounds {
public:
    virtual ~TurnSounds() = default;
    virtual void PlaySFX(const std::string& name) = 0;
    virtual void PlayCount(int n) = 0;
    virtual void PlayPlace(TileNames tile) = 0;
    virtual void PlayBuyVO(TileNames tile) = 0;
    virtual void PlayerOwned() = 0;
    virtual float PlayAIOwned(TileNames tile, PlayerAvatarTypes owner) = 0;
    virtual float PlayRentVO(TileNames tile, PlayerAvatarTypes owner) = 0;
    virtual void PlayGrandsetNotice() = 0;
    virtual void PlayJustVisiting() = 0;
    // The landing's lines are made while the token hops there.
    virtual void PrepareLandingLines(TileNames tile) = 0;
};

// The scrolling board strip.
class BoardView {
public:
    virtual ~BoardView() = default;
    virtual void GoToTile(TileNames myTile, bool animate, float speed, bool forceRight) = 0;
    // How far the strip's copy of GO lies from GO, in the strip's local units.
    virtual float RepeatDistance() = 0;
};

// The computer friends' step after some landings.
class FriendsStep {
public:
    virtual ~FriendsStep() = default;
    virtual void RunAIActions() = 0;
};

// Everything the rules ask of, given by the board set-up.
struct TurnRequests {
    TurnScreens* screens = nullptr;
    TurnSounds* sound = nullptr;
    BoardView* view = nullptr;
    FriendsStep* friends = nullptr;
};

// The rules as the die sees them.
class DiceRules {
public:
    virtual ~DiceRules() = default;
    // The face (1..6) the next throw must show while the end-game moves run; none otherwise.
    virtual std::optional<int> NextEndGameFace() = 0;
    // Hands over a throw.
    virtual void ExecuteTurn(int myRoll) = 0;
};

}  // namespace Managers
