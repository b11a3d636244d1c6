// Drives a world without a window: steps frames on a stepped clock and injects input the way a
// child's finger would (press at an object's centre, move in small steps, release). Used by
// tests in-process and by `grandset --headless --script FILE`.
#pragma once

#include <string>

#include "engine/backend/FrameLoop.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Math.h"

namespace engine {

class World;
class SceneObject;

class HeadlessDriver {
public:
    static constexpr float kFrameSeconds = FrameLoop::kFrameSeconds;
    // Waits and gestures are cut at this much game time (scripts refuse more).
    static constexpr double kMaxWaitSeconds = 600;

    explicit HeadlessDriver(World& world);

    // Runs frames of 1/60 s until `seconds` of game time have passed (at least one frame).
    void Wait(float seconds);
    void Frame() { Wait(kFrameSeconds); }

    // The first shown object of that name that receives clicks (a click handler on it or an
    // ancestor), or null.
    SceneObject* FindClickable(const std::string& name) const;
    // Presses and releases at the object's centre. False when no such object is shown.
    bool Click(const std::string& name);
    bool ClickAt(Vec2 screen);
    // Drags from the object's centre by a pixel delta over `seconds`, then releases.
    bool Drag(const std::string& name, Vec2 delta, float seconds = 0.25f);
    // Drags the object onto another object's centre and drops it there.
    bool DragTo(const std::string& name, const std::string& target, float seconds = 0.25f);
    bool DragFromTo(Vec2 from, Vec2 to, float seconds);

    // The subtree (or every root): names, shown state, label texts, anchored positions.
    std::string Dump(const std::string& name = {}) const;

    // The loop the driver steps, at fixed steps of 1/60 s on a stepped clock that the platform's
    // game clock follows when it is a manual one.
    FrameLoop& Loop() { return loop_; }
    const HeadlessBackend& Backend() const { return backend_; }

private:
    World& world_;
    HeadlessBackend backend_;
    ManualLoopClock clock_;
    FrameLoop loop_;
};

}  // namespace engine
