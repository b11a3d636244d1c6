// The screen manager: the one object that knows every panel of the menu and board scenes. A
// plain object created once by the game root and kept for the whole run; it binds itself to each
// new scene (LoadStartInit, LoadMainInit) and holds handles only, never raw scene pointers.
//
// This first version carries the fields the game rules read and every operation the rules call,
// so the calls are in place; the panels behind most operations are filled in with the screens.
// The operations the rules call are virtual so a test can watch the rules' requests.
#pragma once

#include <map>
#include <string>

#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"

namespace Managers {

class UIManager {
public:
    UIManager();
    virtual ~UIManager() = default;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // --- lookups ---
    // The first object of any loaded scene with exactly this name, hidden ones included.
    engine::SceneObject* FindInActiveObjectByName(const std::string& name) const;
    // The first object named `name` in TopObj's subtree (TopObj first), hidden ones included.
    engine::SceneObject* FindNamedComponent(engine::SceneObject* TopObj, const std::string& name) const;

    // --- scene set-up ---
    virtual void LoadStartInit();
    virtual void LoadMainInit();

    // --- closing panels ---
    virtual void GoToMainBoard();
    // The roll panel's prompts, hidden while the die is dragged.
    virtual void HideRollPrompts();
    virtual void ShowRollPrompts();

    // --- turn flow ---
    virtual void TurnIgnitionUpdate(int diceNumber);
    virtual void ToggleIgnition();
    virtual void ExePassGo();
    virtual void PlayerGoToJail();
    virtual void StillInJail(bool isFree);
    virtual void RaiseJailBars();

    // --- chance ---
    virtual void PlayerChance();

    // --- buy and rent ---
    virtual void PlayerTilePurchase(TileNames myTile);
    virtual void PlayerTileRent(TileNames myTile);

    // --- computer friends' purchases ---
    // One friend's purchase; nothing else.
    virtual void RunAIBuy();
    virtual void AddAIBuyPortrait(PlayerAvatarTypes myType, TileNames myTile);

    // --- customers, wins and losses ---
    virtual void ToggleGotCustomer(PlayerNames myType);
    virtual void PropertyWin();
    virtual void MoneyLoss(PlayerNames myType);

    // The game is over (victory or money loss).
    bool isEndGame = false;
    // The property now being taken is free (a colour chance card).
    bool freeProperty = false;
    // The character picked on the menu; Nobody until a pick.
    PlayerAvatarTypes playerChoice = PlayerAvatarTypes::Nobody;
    std::map<PlayerAvatarTypes, std::string> PortraitSprites;
};

}  // namespace Managers
