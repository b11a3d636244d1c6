// The screens around the game's money outside the payment panels: the customer prompt (a friend
// visits one of the child's properties and will pay), the shared victory when every property has
// an owner, and the out-of-money screen.
#include <string>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/board/BoardManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/i18n/Localization.h"
#include "game/screens/UIManager.h"
#include "game/i18n/MoneyFormat.h"

namespace Managers {

namespace {

constexpr float kCustomerScrollSpeed = 0.4f;
constexpr float kCustomerPunch = 0.5f;
constexpr float kCustomerPunchSeconds = 0.5f;
constexpr int kCustomerTopUp = 5;  // a customer short of the price first receives price + 5
constexpr const char* kLossTexts[4] = {"YOU-HAVE-RUN-THANK", "YOU-HAVE-RUN-THE", "UH-OH!-YOU-ARE-COME",
                                       "UH-OH!-YOU-ARE-THE"};
// Each firework swells and fades on its own beat, so the sky never flashes all at once.
constexpr float kFireworkBeat = 0.9f;
constexpr float kFireworkBeatStep = 0.23f;


void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void Flip(engine::SceneObject* o) {
    if (o) o->SetActive(!o->ActiveSelf());
}

engine::Button* ButtonOn(engine::SceneObject* o) { return o ? o->GetComponent<engine::Button>() : nullptr; }

void BurstFireworks(engine::SceneObject* fireworks) {
    if (!fireworks) return;
    engine::TweenService& tweens = fireworks->GetWorld()->Tweens();
    float beat = kFireworkBeat;
    for (const auto& child : fireworks->Children()) {
        engine::SceneObject& burst = *child;
        tweens.Stop(burst, false);
        burst.SetLocalScale({0.3f, 0.3f, 0.3f});
        tweens.Scale(burst, 1.15f, beat).SetLoops(true);
        if (auto* image = burst.GetComponent<engine::Image>()) {
            image->SetAlpha(1);
            tweens.Alpha(*image, 0, beat).SetEase(engine::Ease::InSine).SetLoops(true);
        }
        beat += kFireworkBeatStep;
    }
}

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

void UIManager::ToggleGotCustomer(PlayerNames myType) {
    engine::SceneObject* prompt = GotCustomer.Get();
    Flip(prompt);
    Flip(UIHighlight.Get());
    if (!prompt || !prompt->ActiveSelf()) return;

    PlayerManager& players = Players();
    PlayerManager::Player& customer = players.CurrentPlayers.at(myType);
    if (players.PlayerOwnedTiles.empty()) {
        // Nothing to visit: the prompt closes again rather than promise a payment.
        Flip(prompt);
        Flip(UIHighlight.Get());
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

void UIManager::PropertyWin() {
    SetShown(Dimming.Get(), true);
    SetShown(SellOutVictory.Get(), true);
    SetShown(Fireworks.Get(), true);

    engine::Button* slateButton = ButtonOn(FindNamedComponent(SellOutVictory.Get(), "RoundSlate"));
    // Reached again in the same scene (a later close of the panels checks the sell-out again), the
    // victory is already celebrated and wired: show it, nothing more.
    const bool firstTime = !slateButton || victorySlateWired_.Get() != slateButton;
    if (firstTime) {
        BurstFireworks(Fireworks.Get());
        Sound().PlayFireworks();
        Sound().PlayWin();
    }
    if (slateButton && firstTime) {
        victorySlateWired_ = slateButton;
        slateButton->AddListener([this] { CloseRoundSlate(); });
        // The victory card's own button opens the standings before the game ends.
        if (engine::SceneObject* card = FindNamedComponent(SellOutVictory.Get(), "PreSlate"))
            if (auto* ok = card->FindComponent<engine::Button>()) ok->AddListener([this] { RunRoundSlate(); });
    }
    isEndGame = true;
}

void UIManager::MoneyLoss(PlayerNames myType) {
    SetShown(Dimming.Get(), true);
    engine::SceneObject* panel = OutOfMoneyLoss.Get();
    SetShown(panel, true);
    engine::SceneObject* prompt = FindNamedComponent(panel, "NoMoneyPrompt");
    engine::Label* label = prompt ? prompt->FindComponent<engine::Label>() : nullptr;

    PlayerManager::Reseed(World().GetPlatform());
    const int version = World().GetPlatform().GetRandom().Range(1, 4);
    // The wallet shows the same as the standings beside it, not the balance before the loss.
    Players().Money.MarkOutOfMoney(myType);
    if (label) label->SetText(Localization::ResolveStringValue(kLossTexts[version - 1]));

    if (engine::Button* slateButton = ButtonOn(FindNamedComponent(panel, "RoundSlate"));
        slateButton && lossSlateWired_.Get() != slateButton) {
        lossSlateWired_ = slateButton;
        slateButton->AddListener([this] { CloseRoundSlate(); });
    }
    RunRoundSlate();
    // Spoken after the slate is filled: the slate's round-up line would otherwise talk over it.
    Sound().PlayMoneyLoss(version);
    isEndGame = true;
}

}  // namespace Managers
