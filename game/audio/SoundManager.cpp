#include "game/audio/SoundManager.h"

namespace Managers {

std::string_view SoundManager::SFXName(SFXTypes effect) {
    static constexpr std::string_view names[] = {
        "DieRoll1", "MoneyCollect1", "PassGo", "PurchaseProperty", "SpinWheelVictory", "UISelect2", "UIStartGame",
        "Victory", "MoneyPaperDollar", "ParachuteDie", "Swipe2", "UISelect", "UISelect3", "Airplane", "JailDoor",
    };
    return names[static_cast<size_t>(effect)];
}

// The clips and subtitles behind these come with the narration.
void SoundManager::PlaySFX(const std::string&) {}
void SoundManager::PlayCount(int) {}
void SoundManager::PlayPlace(TileNames) {}
void SoundManager::PlayBuyVO(TileNames) {}
float SoundManager::PlayRentVO(TileNames, PlayerAvatarTypes) { return 0; }
float SoundManager::PlayAIOwned(TileNames, PlayerAvatarTypes) { return 0; }
void SoundManager::PlayGrandsetNotice() {}
void SoundManager::PlayerOwned() {}
void SoundManager::PlayEventVO(VOEvents) {}

}  // namespace Managers
