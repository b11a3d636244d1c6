// The payments as the screen manager sees them. Their component (game/money/PaymentScreen) drives
// the bills and the bank, which the screens must not include, so the game root gives it to the
// screen manager at each board's set-up through this interface; it is taken back with the board.
// Its panels are the buy, rent and get-paid ones; it binds them, the sum and the wallet.
#pragma once

#include "game/core/GameTypes.h"
#include "game/screens/BoardScreen.h"

namespace Managers {

class PaymentPanels : public BoardScreen {
public:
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
