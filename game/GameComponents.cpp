#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/DebugManager.h"
#include "game/core/GameManager.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<Managers::GameManager>();
    registry.Register<DebugManager>();
}
