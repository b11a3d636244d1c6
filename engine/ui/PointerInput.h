// Turns raw presses, moves and releases into press, click, drag and drop events on the top-most
// shown object under the pointer. Hits follow drawing order (later canvases by sorting order,
// children over parents, later siblings over earlier ones) and respect hit switches. A drag
// begins once the pointer moves kDragThreshold pixels from the press; a press that never drags
// and is released over the same handler is a click. Raw input is queued and dispatched by the
// world at the start of a frame.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Pointer.h"

namespace engine {

class SceneTree;
class SceneObject;
class Camera;
class WorldSprite;
class PointerInput;

// What takes hits on the screen as it stands, taken once for many hit tests against one frame
// (everything a finger could reach): the same answers as PointerInput::HitTest while nothing
// moves. It must not outlive the frame it was taken in.
class HitMap {
public:
    // Top-most object that takes hits at that point, or null.
    SceneObject* At(Vec2 screen) const;

private:
    friend class PointerInput;
    struct Entry {
        SceneObject* object;
        Mat4 toLocal;
        Rect rect;
    };
    explicit HitMap(const PointerInput& pointer) : pointer_(&pointer) {}
    const PointerInput* pointer_;
    std::vector<Entry> entries_;  // in drawing order: the last that contains a point is on top
};

class PointerInput {
public:
    static constexpr float kDragThreshold = 10;  // screen pixels

    explicit PointerInput(SceneTree& tree) : world_(tree) {}

    void Press(Vec2 screen) { queue_.push_back({Raw::Press, screen}); }
    void Move(Vec2 screen) { queue_.push_back({Raw::Move, screen}); }
    void Release(Vec2 screen) { queue_.push_back({Raw::Release, screen}); }
    // Releases a press that the platform lost (window lost focus) where the pointer last was.
    void Cancel();

    void Dispatch();
    // Top-most object that takes hits at that point, or null.
    SceneObject* HitTest(Vec2 screen) const;
    HitMap MapHits() const;
    bool IsDown() const { return down_; }
    Vec2 Position() const { return position_; }
    // This frame's pointer movement in pixels, and whether the pointer was released this frame.
    Vec2 FrameDelta() const { return frameDelta_; }
    bool ReleasedThisFrame() const { return releasedThisFrame_; }
    // The horizontal movement axis ("Mouse X"): this frame's movement scaled like a desktop mouse
    // axis, 0.1 per pixel.
    float AxisX() const { return frameDelta_.x * kAxisPerPixel; }
    static constexpr float kAxisPerPixel = 0.1f;

private:
    friend class HitMap;
    // What a hit test finds among the world's pictures when nothing of the interface is hit.
    SceneObject* WorldHit(Vec2 screen) const;
    struct Raw {
        enum Kind { Press, Move, Release } kind;
        Vec2 position;
    };
    void DoPress(Vec2 p);
    void DoMove(Vec2 p);
    void DoRelease(Vec2 p);

    SceneTree& world_;
    std::vector<Raw> queue_;
    bool down_ = false;
    bool dragging_ = false;
    bool releasedThisFrame_ = false;
    Vec2 frameDelta_{};
    Vec2 position_{};
    PointerEvent event_;
    Ref<SceneObject> clickTarget_;
    Ref<SceneObject> dragTarget_;
    mutable uint64_t worldShape_ = 0;  // the world's shape when the lists below were made
    mutable std::vector<Ref<Camera>> cameras_;
    mutable std::vector<Ref<WorldSprite>> sprites_;
};

// First object from `o` up through its ancestors that has an active component implementing H.
template <class H>
SceneObject* FindHandlerObject(SceneObject* o);
template <class H>
H* FindHandler(SceneObject* o);

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

template <class H>
H* FindHandler(SceneObject* o) {
    for (; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* h = ComponentCast<H>(c.get()); h && c->IsActive()) return h;
    return nullptr;
}

template <class H>
SceneObject* FindHandlerObject(SceneObject* o) {
    for (; o; o = o->Parent())
        for (auto& c : o->Components())
            if (ComponentCast<H>(c.get()) && c->IsActive()) return o;
    return nullptr;
}

}  // namespace engine
