// A small scene component that silences the game's diagnostic log once it starts, so a shipped
// game writes nothing to the console. A verbose run keeps the log (GameLog::SetVerbose).
#pragma once

#include "engine/scene/Component.h"

class DebugManager : public engine::ComponentOf<DebugManager> {
public:
    static constexpr const char* kTypeName = "DebugManager";

protected:
    void Start() override;
};
