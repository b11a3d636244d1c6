// The payments as the screen manager sees them. Their component (game/money/PaymentScreen) drives
// the bills and the bank, which the screens must not include, so the game root gives it to the
// screen manager at each board's set-up through this interface; it is taken back with the board.
#pragma once

#include "game/core/GameTypes.h"

namespace engine {
class SceneObject;
}

namespace Managers {

class SceneBinder;

class PaymentPanels {
public:
    virtual ~PaymentPanels() = default;
    // A board's set-up: the panels, the sum and the wallet, from a walk of the user-interface
    // canvas, reported through the board's binder.
    virtual void Bind(SceneBinder& bind, engine::SceneObject* canvas) = 0;
    // Hides the buy, rent and get-paid panels, as closing the board's panels does.
    virtual void HidePanels() = 0;
    // The rules' requests, forwarded by the screen manager.
    virtual void PlayerTilePurchase(TileNames myTile) = 0;
    virtual void PlayerTileRent(TileNames myTile) = 0;
    virtual void ToggleGotCustomer(PlayerNames myType) = 0;
    // The salary and the jail fee: `owed` bills laid out in Parent ("MoneyGroup"), counted from 0.
    virtual void CreatePaymentMoney(engine::SceneObject* Parent, int owed) = 0;
    // The customer prompt over the board (null before a board is bound).
    virtual engine::SceneObject* CustomerPrompt() const = 0;
};

}  // namespace Managers
