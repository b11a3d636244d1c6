// The payments: the buy, rent and get-paid panels, the customer prompt, the bills that fly out
// of the wallet, and the count of each bill the bank takes with the sum that builds up on screen.
// Made by the game root at each board's set-up and given to the screen manager (PaymentPanels),
// the bank and the bills; it asks the bank to move money and never writes a balance itself.
// Every step is a timer or a tween completion owned by a scene object; nothing waits.
#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game/core/Bank.h"
#include "game/core/GameTypes.h"
#include "game/screens/PaymentPanels.h"
#include "game/screens/ScreenParts.h"

namespace engine {
class Label;
}

namespace Managers {

class CustomisationScreen;
class UIManager;

class PaymentScreen : public PaymentPanels {
public:
    // A purchase paid goes on to the property's dress-up screen (`dressUp`).
    PaymentScreen(UIManager& ui, CustomisationScreen& dressUp) : ui_(ui), dressUp_(dressUp) {}
    PaymentScreen(const PaymentScreen&) = delete;
    PaymentScreen& operator=(const PaymentScreen&) = delete;

    // The screen manager the payments open over (its dimming, captions and closing panels).
    UIManager& Screens() const { return ui_; }

    // --- PaymentPanels ---
    void Bind(SceneBinder& bind, engine::SceneObject* canvas) override;
    void PlayerTilePurchase(TileNames myTile) override;
    void PlayerTileRent(TileNames myTile) override;
    void ToggleGotCustomer(PlayerNames myType) override;
    void CreatePaymentMoney(engine::SceneObject* Parent, int owed) override;
    void HidePanels() override;
    engine::SceneObject* CustomerPrompt() const override { return GotCustomer.Get(); }

    // Opens the get-paid panel for the visit record written by ToggleGotCustomer.
    void PlayerGetsPaid();
    void BuyDeedClick();
    // Counts one bill dropped on a bank; the last bill of a payment finishes it.
    void ProcessBankPayment();
    // Clears the sum: its background off, its five labels transparent.
    void resetAlphas();
    void ToggleMathBkg();
    // Hides the hint pointer of the open payment panel.
    void HidePointer();
    // The double-rent notice replaces the rent and get-paid prompts.
    void ShowOnPaymentPrompts(const std::string& text);

    // --- fields, in the order the game describes them ---
    using ObjectRef = screens::ObjectRef;
    ObjectRef PlayerBuy;
    engine::Ref<engine::Label> PlayerBuyPrompt;
    ObjectRef PlayerRent;
    engine::Ref<engine::Label> PlayerRentPrompt;
    engine::Ref<engine::Label> GetPaidPrompt;
    ObjectRef PlayerPaid;
    ObjectRef PostBuy;
    ObjectRef PreBuy;
    ObjectRef GotCustomer;
    TileNames CustomerTile = TileNames::GO;
    ObjectRef ActivePointer;
    // Object templates, by resource path.
    std::string OneMoney = "Prefabs/OneMoney";
    std::string FreeMoney = "Prefabs/FreeMoney";
    ObjectRef Wallet;
    int PaymentOwed = 0;
    int AmountPaid = 0;
    int CustomerType = 0;
    int CustomerName = 0;
    ObjectRef AVar, OperandVar, BVar, CVar, EqualVar, MathBkg;

private:
    // Lays out the bills of PaymentOwed in Parent ("MoneyGroup") and starts the sum.
    void CreatePaymentMoney(engine::SceneObject* Parent);
    // The payment is counted: acts on the panel that asked for it.
    void FinishPayment();
    // Why the child pays a bill on the panel that is open (buy, rent or jail).
    Bank::Reason BillReason() const;

    UIManager& ui_;
    CustomisationScreen& dressUp_;
};

}  // namespace Managers
