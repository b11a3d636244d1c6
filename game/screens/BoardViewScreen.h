// The board view, the trophy room and the friends' purchase show. The board view hides the
// heads-up layer for the big board's camera, remembering the prompts it hid; while it is open the
// latest purchases of the computer friends are played out on the big board. The trophy room is
// the shelf of decorated properties, opened from the board view and from the pause menu.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/GameTypes.h"
#include "game/screens/ScreenParts.h"

namespace Managers {

class SceneBinder;
class UIManager;

class BoardViewScreen {
public:
    static constexpr const char* kAIBuyTimer = "AIBuyTimer";

    explicit BoardViewScreen(UIManager& ui) : ui_(ui) {}
    BoardViewScreen(const BoardViewScreen&) = delete;
    BoardViewScreen& operator=(const BoardViewScreen&) = delete;

    // A board's set-up: "Everything"; under the canvas the board-view button with its three
    // purchase slots (emptied: the scene's placeholder pictures are never a purchase),
    // "TrophyButton", "TrophyRoom" and every "TrophyRoomButton"; and the buttons' listeners.
    void Bind(SceneBinder& bind, engine::SceneObject* canvas);

    // Enters or leaves the board view; refused while a token moves.
    void ToggleBoardView();
    void ViewTrophyRoom();
    void CloseTrophyRoom();
    // Shows a property's decorated display, its parts taking the pictures chosen for them; the
    // toy shop's shows the toy picked.
    void RevealTrophy(TileNames tileName, const std::map<std::string, std::string>& replacements,
                      const std::string& toyPick);

    // A friend's purchase: the buyer's portrait in the space's colour takes the next slot.
    void AddAIBuyPortrait(PlayerAvatarTypes myType, TileNames myTile);
    // Empties the three purchase slots and forgets the friends' purchases.
    void ClearAIBuyPortraits();
    // Stops the purchase show and forgets the friends' purchases (a game's end).
    void ForgetAIBuys();

    screens::ObjectRef Everything;
    screens::ObjectRef BoardViewBTN;
    screens::ObjectRef TrophyRoom;
    screens::ObjectRef BoardViewTrophyButton;
    // The prompts the board view hid, shown again when it closes.
    bool turnIgnitionStatus = false;
    bool GotCustomerStatus = false;

    // The purchase show: the slots "AIBuy1" to "AIBuy3", the slot the next portrait takes, the
    // big-board markers and spaces of the show running, the step it is at and the next slot to fade.
    std::vector<screens::ObjectRef> AIBuyObjects;
    int AIBuyIndex = 0;
    std::map<TileNames, screens::ObjectRef> AIBuyTokens;
    std::vector<TileNames> AIListIndex;
    int AIListIndexCount = 0;
    int AIBuyFadeIndex = 0;
    std::vector<PlayerAvatarTypes> AIBuyHUD;

private:
    void RunAIBuyCountdown();
    void NextAIBuyCountdown();
    void StopAIBuyCountdown();

    UIManager& ui_;
    // Where each marker of the current purchase show rests on its big-board space.
    std::map<TileNames, engine::Vec3> aiBuyRest_;
    // Whether the board view's trophy button showed when the trophy room opened over it.
    bool trophyButtonBeforeRoom_ = false;
};

}  // namespace Managers
