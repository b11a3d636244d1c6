// A rigid body that spins: angular velocity (degrees per second about each axis), angular drag
// and torque, integrated every physics step into the object's rotation. Enough for the spinning
// toys of the game; there are no collisions.
#pragma once

#include <string>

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
