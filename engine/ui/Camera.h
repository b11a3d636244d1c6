// The camera of a scene: world positions to screen pixels.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Converts world positions to screen pixels. The main camera of a user-interface scene maps
// world units straight to pixels; an isometric camera views the big board from above at 45
// degrees, centred on its pivot.
class Camera final : public ComponentOf<Camera> {
public:
    static constexpr const char* kTypeName = "Camera";
    enum class Projection { Screen, Isometric };
    Projection projection = Projection::Screen;
    bool isMain = false;
    // The isometric view is laid out for the 1334 x 750 reference screen like the canvases:
    // on any other screen it is scaled and kept in place by the same factor.
    float zoom = 1;          // pixels per world unit on the reference screen
    float yaw = 45;          // degrees about the vertical axis
    float pitch = 35.264f;   // degrees down from the horizon (true isometric)
    Vec2 screenCenter{667, 375};  // where the pivot appears on the reference screen
    // Pixels per world unit and the pivot's pixel position on the current screen.
    float EffectiveZoom() const;
    Vec2 EffectiveCenter() const;

    Vec2 WorldToScreen(Vec3 world) const;
    // Depth for painter's ordering: larger is farther.
    float Depth(Vec3 world) const;
    static Camera* Main();
    static const FieldTable& Fields();
};

}  // namespace engine
