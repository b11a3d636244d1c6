// A picture standing in the three-dimensional world (the big board's cells, markers and
// tokens), drawn through the shown isometric camera rather than a canvas. Size is in world units.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class WorldSprite final : public ComponentOf<WorldSprite> {
public:
    static constexpr const char* kTypeName = "WorldSprite";
    std::string sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};
    // Lies flat on the board (a tile) or stands up facing the camera (a token).
    bool flat = false;
    static const FieldTable& Fields();
};

}  // namespace engine
