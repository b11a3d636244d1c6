// A small scene component that switches the game's log off once it starts, so a shipped game
// stays quiet. The engine's warnings about broken assets still reach stderr, and a --verbose run
// prints the info lines up to this point.
#pragma once

#include "engine/scene/Component.h"

class DebugManager : public engine::ComponentOf<DebugManager> {
public:
    static constexpr const char* kTypeName = "DebugManager";

protected:
    void Start() override;
};
