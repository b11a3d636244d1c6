// The customer prompt: a friend visits one of the child's properties and will pay.
#include "game/money/PaymentScreen.h"

#include <string>

#include "engine/anim/TweenService.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/board/BoardManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/i18n/MoneyFormat.h"
#include "game/screens/BalanceLabel.h"
#include "game/screens/UIManager.h"

namespace Managers {

namespace {

constexpr float kCustomerScrollSpeed = 0.4f;
constexpr float kCustomerPunch = 0.5f;
constexpr float kCustomerPunchSeconds = 0.5f;
constexpr int kCustomerTopUp = 5;  // a customer short of the price first receives price + 5

// The character at the door with a shopping bag, as the customer prompt shows a visitor.
std::string CustomerSprite(PlayerAvatarTypes avatar) {
    const char* picture = "Dino";
    switch (avatar) {
        case PlayerAvatarTypes::Scottie: picture = "Dog"; break;
        case PlayerAvatarTypes::Penguin: picture = "Penguin"; break;
        case PlayerAvatarTypes::RubberDuck: picture = "Duck"; break;
        default: break;
    }
    return std::string("Sprites/Characters/Customer/") + picture;
}

}  // namespace

using screens::Flip;

void PaymentScreen::ToggleGotCustomer(PlayerNames myType) {
    engine::SceneObject* prompt = GotCustomer.Get();
    Flip(prompt);
    Flip(ui_.TurnFlow().UIHighlight.Get());
    if (!prompt || !prompt->ActiveSelf()) return;

    PlayerManager& players = ui_.Players();
    PlayerManager::Player& customer = players.CurrentPlayers.at(myType);
    if (players.PlayerOwnedTiles.empty()) {
        // Nothing to visit: the prompt closes again rather than promise a payment.
        Flip(prompt);
        Flip(ui_.TurnFlow().UIHighlight.Get());
        return;
    }
    PlayerManager::Reseed(ui_.World().GetPlatform());
    const int pick = ui_.World().GetPlatform().GetRandom().Range(0, static_cast<int>(players.PlayerOwnedTiles.size()) - 1);
    CustomerTile = players.PlayerOwnedTiles[static_cast<size_t>(pick)];

    const int price = ui_.Tiles().GameTiles.at(CustomerTile).price;
    players.Money.TopUpToPay(myType, price, kCustomerTopUp);
    players.Money.Pay(myType, price, Bank::Reason::CustomerVisit);

    if (ui_.View()) ui_.View()->GoToTile(CustomerTile, true, kCustomerScrollSpeed, false);
    ui_.Sound().PlayCustomerRing(CustomerTile, customer.Avatar);
    CustomerName = static_cast<int>(myType);
    CustomerType = static_cast<int>(customer.Avatar);
    if (engine::SceneObject* portrait = ui_.FindNamedComponent(prompt, "PlayerPortrait"))
        if (auto* image = portrait->GetComponent<engine::Image>()) image->SetSprite(CustomerSprite(customer.Avatar));
    // Which of the child's buildings is visited and what it will earn, for a child who cannot read.
    if (engine::SceneObject* place = ui_.FindNamedComponent(prompt, "CustomerPlace"))
        if (auto* image = place->GetComponent<engine::Image>()) {
            const std::string name(TileName(CustomerTile));
            const std::string& portrait = ui_.BuildingSprites[name];
            image->SetSprite(!portrait.empty() ? portrait : "Sprites/Board/Buildings/" + name);
        }
    if (engine::SceneObject* coin = ui_.FindNamedComponent(prompt, "CustomerPrice"))
        if (auto* label = coin->FindComponent<engine::Label>()) label->SetText(BalanceLabel::MoneyText(price));
    ui_.World().Tweens().PunchScale(*prompt, {kCustomerPunch, kCustomerPunch, kCustomerPunch}, kCustomerPunchSeconds, 10, 1);
}

}  // namespace Managers
