#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}
