// Registers the game's scene components, and the engine's own, so scene files can name them.
// Called once at start-up by the program and by the test fixtures.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterGameComponents(engine::ComponentRegistry& registry);
