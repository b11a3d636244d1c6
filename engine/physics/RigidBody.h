// A rigid body that spins: angular velocity (degrees per second about each axis), angular drag
// and torque, integrated every physics step into the object's rotation. Enough for the spinning
// toys of the game; there are no collisions.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RigidBody : public ComponentOf<RigidBody> {
public:
    static constexpr const char* kTypeName = "RigidBody";
    Vec3 angularVelocity{};
    float angularDrag = 0.05f;  // fraction of the spin lost per second
    float inertia = 1;
    void AddTorque(Vec3 torque) { pendingTorque_ = pendingTorque_ + torque; }
    static const FieldTable& Fields();

protected:
    void FixedUpdate(float dt) override;

private:
    Vec3 pendingTorque_{};
};

// Converts world positions to screen pixels. The main camera of a user-interface scene maps
// world units straight to pixels; an isometric camera views the big board from above at 45
// degrees, centred on its pivot.
class Camera : public ComponentOf<Camera> {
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

// A video surface: play, pause, stop and the current time. Without a decoder it plays a silent,
// blank video of `length` seconds, so the flow that waits for it still ends.
class VideoSurface : public ComponentOf<VideoSurface> {
public:
    static constexpr const char* kTypeName = "VideoSurface";
    std::string clip;
    float length = 0;
    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    void Stop() { playing_ = false; time_ = 0; }
    bool IsPlaying() const { return playing_; }
    float CurrentTime() const { return time_; }
    static const FieldTable& Fields();

protected:
    void Update(float dt) override;

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
