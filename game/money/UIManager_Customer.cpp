// The customer prompt: a friend visits one of the child's properties and will pay. The endings'
// operations forward to their component (EndingsScreen).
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

void UIManager::ToggleGotCustomer(PlayerNames myType) {
    engine::SceneObject* prompt = GotCustomer.Get();
    Flip(prompt);
    Flip(TurnFlow().UIHighlight.Get());
    if (!prompt || !prompt->ActiveSelf()) return;

    PlayerManager& players = Players();
    PlayerManager::Player& customer = players.CurrentPlayers.at(myType);
    if (players.PlayerOwnedTiles.empty()) {
        // Nothing to visit: the prompt closes again rather than promise a payment.
        Flip(prompt);
        Flip(TurnFlow().UIHighlight.Get());
        return;
    }
    PlayerManager::Reseed(World().GetPlatform());
    const int pick = World().GetPlatform().GetRandom().Range(0, static_cast<int>(players.PlayerOwnedTiles.size()) - 1);
    CustomerTile = players.PlayerOwnedTiles[static_cast<size_t>(pick)];

    const int price = Tiles().GameTiles.at(CustomerTile).price;
    players.Money.TopUpToPay(myType, price, kCustomerTopUp);
    players.Money.Pay(myType, price, Bank::Reason::CustomerVisit);

    if (View()) View()->GoToTile(CustomerTile, true, kCustomerScrollSpeed, false);
    Sound().PlayCustomerRing(CustomerTile, customer.Avatar);
    CustomerName = static_cast<int>(myType);
    CustomerType = static_cast<int>(customer.Avatar);
    if (engine::SceneObject* portrait = FindNamedComponent(prompt, "PlayerPortrait"))
        if (auto* image = portrait->GetComponent<engine::Image>()) image->SetSprite(CustomerSprite(customer.Avatar));
    // Which of the child's buildings is visited and what it will earn, for a child who cannot read.
    if (engine::SceneObject* place = FindNamedComponent(prompt, "CustomerPlace"))
        if (auto* image = place->GetComponent<engine::Image>()) {
            const std::string name(TileName(CustomerTile));
            const std::string& portrait = BuildingSprites[name];
            image->SetSprite(!portrait.empty() ? portrait : "Sprites/Board/Buildings/" + name);
        }
    if (engine::SceneObject* coin = FindNamedComponent(prompt, "CustomerPrice"))
        if (auto* label = coin->FindComponent<engine::Label>()) label->SetText(BalanceLabel::MoneyText(price));
    World().Tweens().PunchScale(*prompt, {kCustomerPunch, kCustomerPunch, kCustomerPunch}, kCustomerPunchSeconds, 10, 1);
}

void UIManager::PropertyWin() { endings_.PropertyWin(); }
void UIManager::MoneyLoss(PlayerNames myType) { endings_.MoneyLoss(myType); }
void UIManager::RunRoundSlate() { endings_.RunRoundSlate(); }
void UIManager::CloseRoundSlate() { endings_.CloseRoundSlate(); }
void UIManager::EndGame() { endings_.EndGame(); }

}  // namespace Managers
