// The ends of a game and the results slate: the shared victory when every property has an owner
// (with its fireworks), the out-of-money screen, and the slate that ranks the four players by
// money after each pass of GO and over either ending. Closing the slate goes on with the move
// that passed GO, or leaves a finished game for the menu.
#pragma once

#include "engine/scene/Ref.h"
#include "game/core/GameTypes.h"
#include "game/screens/ScreenParts.h"

namespace Managers {

class SceneBinder;
class UIManager;

class EndingsScreen {
public:
    explicit EndingsScreen(UIManager& ui) : ui_(ui) {}
    EndingsScreen(const EndingsScreen&) = delete;
    EndingsScreen& operator=(const EndingsScreen&) = delete;

    // A board's set-up: the two ending panels under the canvas, the fireworks, the pass-GO slate
    // (under the turn flow's "PassGo", bound before) and the endings' buttons.
    void Bind(SceneBinder& bind, engine::SceneObject* canvas);

    void PropertyWin();
    void MoneyLoss(PlayerNames myType);
    void RunRoundSlate();
    void CloseRoundSlate();
    void EndGame();

    screens::ObjectRef SellOutVictory;
    screens::ObjectRef OutOfMoneyLoss;
    screens::ObjectRef Fireworks;
    // The slate on show: the pass-GO one, or the loss's or the victory's own.
    screens::ObjectRef RoundSlate;
    // The game is over (victory or money loss).
    bool isEndGame = false;

private:
    UIManager& ui_;
    // The end screens' slate buttons already wired in this board scene (wired once per scene).
    engine::Ref<engine::Button> victorySlateWired_, lossSlateWired_;
};

}  // namespace Managers
