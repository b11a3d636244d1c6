// The way into the dress-up screens: a bought property's screen opening a moment after its
// purchase, and the toy shop's question (wrestler or doll) before its screen. Made by the game
// root at each board's set-up; the payments open it when a purchase is paid, and the toy shop's
// buttons (wired by TileEventManager) answer the question. It has no scene objects of its own:
// the dress-up screens are TileEventManager's, the trophy room the board view's.
#pragma once

#include <string>

#include "game/core/GameTypes.h"

namespace Managers {

class UIManager;

class CustomisationScreen {
public:
    static constexpr const char* kRunTileTimer = "RunTileTimer";
    static constexpr float kRunTileDelay = 0.1f;

    explicit CustomisationScreen(UIManager& ui) : ui_(ui) {}
    CustomisationScreen(const CustomisationScreen&) = delete;
    CustomisationScreen& operator=(const CustomisationScreen&) = delete;

    // The child has acquired a property: its dress-up screen opens a moment later.
    void RunTileEvent();
    // The toy shop's question: wrestler or doll.
    void ToyChoose();
    void ToySelection(const std::string& Selection);

private:
    UIManager& ui_;
};

}  // namespace Managers
