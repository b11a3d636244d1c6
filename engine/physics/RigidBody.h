// A rigid body that spins: angular velocity (degrees per second about each axis), angular drag
// and torque, integrated every physics step into the object's rotation. Enough for the spinning
// toys of the game; there are no collisions.
#pragma once

#include <string>

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct VideoFrame;
class TheoraVideo;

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

// A video surface: play, pause, stop and the current time. Its clip is an Ogg Theora file
// ("Video/Tutorial" is assets/Video/Tutorial.ogv), decoded only when something draws it, so a
// headless run keeps the clock without decoding. The time runs to `length` seconds whatever the
// file holds (its last picture stays), so the flow that waits for it always ends. With
// playOnShow it starts from the beginning each time its object is shown and stops when hidden.
class VideoSurface final : public ComponentOf<VideoSurface> {
public:
    static constexpr const char* kTypeName = "VideoSurface";
    VideoSurface();
    // A copy starts without a decoder of its own; it opens one when first drawn.
    VideoSurface(const VideoSurface& o);
    ~VideoSurface() override;
    std::string clip;
    // Its sound, a clip played from the current time while the video plays ("" for none).
    std::string soundtrack;
    float length = 0;
    bool playOnShow = false;
    // The picture at the current time, decoding up to it; null when the clip cannot be read
    // (the reason is logged once).
    const VideoFrame* CurrentFrame();
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return playing_; }
    float CurrentTime() const { return time_; }
    static const FieldTable& Fields();

protected:
    void Update(float dt) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool playing_ = false;
    float time_ = 0;
    std::unique_ptr<TheoraVideo> video_;
    bool failed_ = false;
    bool waitingForFile_ = false;  // the web page is still fetching the video (web build only)
};

}  // namespace engine
