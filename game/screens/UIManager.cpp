#include "game/screens/UIManager.h"

#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"

namespace Managers {

UIManager::UIManager() {
    PortraitSprites = {
        {PlayerAvatarTypes::Dino, "Sprites/Characters/Portrait/Rex"},
        {PlayerAvatarTypes::Scottie, "Sprites/Characters/Portrait/Dog"},
        {PlayerAvatarTypes::RubberDuck, "Sprites/Characters/Portrait/Duck"},
        {PlayerAvatarTypes::Penguin, "Sprites/Characters/Portrait/Penguin"},
    };
}

engine::SceneObject* UIManager::FindInActiveObjectByName(const std::string& name) const {
    return GameManager::TheWorld().Find(name);
}

engine::SceneObject* UIManager::FindNamedComponent(engine::SceneObject* TopObj, const std::string& name) const {
    return TopObj ? TopObj->Find(name) : nullptr;
}

void UIManager::RunAIBuy() { GameManager::myPlayerManager->BuyAITiles(); }

// The panels behind these come with the screens.
void UIManager::LoadStartInit() {}
void UIManager::LoadMainInit() {}
void UIManager::GoToMainBoard() {}
void UIManager::HideRollPrompts() {}
void UIManager::ShowRollPrompts() {}
void UIManager::TurnIgnitionUpdate(int) {}
void UIManager::ToggleIgnition() {}
void UIManager::ExePassGo() {}
void UIManager::PlayerGoToJail() {}
void UIManager::StillInJail(bool) {}
void UIManager::RaiseJailBars() {}
void UIManager::PlayerChance() {}
void UIManager::PlayerTilePurchase(TileNames) {}
void UIManager::PlayerTileRent(TileNames) {}
void UIManager::AddAIBuyPortrait(PlayerAvatarTypes, TileNames) {}
void UIManager::ToggleGotCustomer(PlayerNames) {}

// Both endings mark the game as over; their screens come with the money screens.
void UIManager::PropertyWin() { isEndGame = true; }
void UIManager::MoneyLoss(PlayerNames) { isEndGame = true; }

}  // namespace Managers
