// The way into the dress-up screens and the trophy room: a bought property's screen opening a
// moment after its purchase, the toy shop's question, and the shelf of decorated properties.
// Made by the game root at each board's set-up after the screen manager; the screen manager binds
// it and closes the room through BoardScreen, the payments and the customisation manager call it
// directly. It holds handles only; the dress-up screens themselves are TileEventManager's.
#pragma once

#include <map>
#include <string>

#include "game/core/GameTypes.h"
#include "game/screens/BoardScreen.h"
#include "game/screens/ScreenParts.h"

namespace Managers {

class UIManager;

class CustomisationScreen : public BoardScreen {
public:
    static constexpr const char* kRunTileTimer = "RunTileTimer";
    static constexpr float kRunTileDelay = 0.1f;

    explicit CustomisationScreen(UIManager& ui) : ui_(ui) {}
    CustomisationScreen(const CustomisationScreen&) = delete;
    CustomisationScreen& operator=(const CustomisationScreen&) = delete;

    // --- BoardScreen ---
    // "TrophyRoom" and its close button, and every "TrophyRoomButton" (the board view's and the
    // pause menu's).
    void Bind(SceneBinder& bind, engine::SceneObject* canvas) override;
    // Closes the trophy room.
    void HidePanels() override;

    // The child has acquired a property: its dress-up screen opens a moment later.
    void RunTileEvent();
    // The toy shop's question: wrestler or doll.
    void ToyChoose();
    void ToySelection(const std::string& Selection);
    void ViewTrophyRoom();
    void CloseTrophyRoom();
    // Shows a property's decorated display, its parts taking the pictures chosen for them.
    void RevealTrophy(TileNames tileName, const std::map<std::string, std::string>& replacements);

    screens::ObjectRef TrophyRoom;

private:
    UIManager& ui_;
    // Whether the board view's trophy button showed when the trophy room opened over it.
    bool trophyButtonBeforeRoom_ = false;
};

}  // namespace Managers
