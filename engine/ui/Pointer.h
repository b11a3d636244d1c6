// Pointer events, from mouse and touch alike, and the interfaces components implement to
// receive them. Positions and deltas are in screen pixels, origin bottom left, y up.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

struct PointerEvent {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the last event of this drag
    Ref<SceneObject> pressed;  // object that received the press (may be empty)
    Ref<SceneObject> dragged;  // object being dragged (may be empty)
    Ref<SceneObject> hit;      // top-most object under the pointer
};

struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void OnPointerDown(PointerEvent& e) = 0; };
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void OnPointerUp(PointerEvent& e) = 0; };
struct ClickHandler { virtual ~ClickHandler() = default; virtual void OnPointerClick(PointerEvent& e) = 0; };
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& /*e*/) {}
    virtual void OnDrag(PointerEvent& e) = 0;
    virtual void OnEndDrag(PointerEvent& /*e*/) {}
};
struct DropHandler { virtual ~DropHandler() = default; virtual void OnDrop(PointerEvent& e) = 0; };

}  // namespace engine
