#include "game/customisation/TileEventManager.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/TileManager.h"
#include "game/screens/UIManager.h"

using Managers::GameManager;
using Managers::PlayerNames;

namespace {
// The first purchases of a game always happen, so the board fills up early.
constexpr int kGuaranteedPurchases = 4;
}  // namespace

void TileEventManager::RunAIActions() {
    Managers::PlayerManager& players = *GameManager::myPlayerManager;
    Managers::UIManager& ui = *GameManager::myUIManager;
    engine::Random& random = GameManager::TheWorld().GetPlatform().GetRandom();
    Managers::PlayerManager::Reseed();

    if (random.Range(3, 4) == 3 && !players.PlayerOwnedTiles.empty()) {
        players.isCustomer = true;
        const auto visitor = static_cast<PlayerNames>(random.Range(1, 3));
        ui.ToggleIgnition();
        ui.ToggleGotCustomer(visitor);
    }
    const int purchase = random.Range(4, 5);
    if ((purchase == 5 && !players.IsFinalMove) || AIBuyBlitz < kGuaranteedPurchases) {
        ui.RunAIBuy();
        GameManager::myTileManager->IsLastAvailableTile();
        AIBuyBlitz = AIBuyBlitz + 1;
    }
}

void TileEventManager::ExeTileEvent(Managers::TileNames) {}

void TileEventManager::ToyEvent(const std::string&) {}

void TileEventManager::EndTileEvent() {}
