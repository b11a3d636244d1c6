/*
 * Leaves a game for the menu scene, after checking that the scene's template exists, so that
 * LoadMenu requests nothing and the game goes on when it does not.
 */
#include "game/screens/ScreenParts.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/world/World.h"

namespace Managers::screens {

namespace {
constexpr const char* kMenuScene = "MainMenu";
}

bool HasMenuScene(engine::World& world) {
    if (world.GetResources().Exists(std::string("Scenes/") + kMenuScene, engine::Resources::TemplateExtensions()))
        return true;
    engine::log::WarnOnce("grandset: there is no \"MainMenu\" scene to return to");
    return false;
}

void LoadMenu(engine::World& world) {
    if (HasMenuScene(world)) world.RequestSceneLoad(kMenuScene);
}

}  // namespace Managers::screens
