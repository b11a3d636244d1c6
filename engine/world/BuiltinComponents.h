// Registers the engine's own component types (Canvas, Image, Label, Button, Camera, ...) so scene
// files can name them. The program and every test fixture that loads scenes call it once; the
// game's RegisterGameComponents calls it too. Registering twice is harmless.
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
