// Lets a child pick an object up and move it with a finger or the mouse. While it is carried it
// takes no pointer hits, so the release lands on whatever lies beneath (a DropTarget). Dropped
// anywhere else, it glides back to where it was picked up.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace engine {

class Graphic;

class Draggable : public ComponentOf<Draggable>, public DragHandler {
public:
    static constexpr const char* kTypeName = "Draggable";
    bool returnWhenMissed = true;
    float returnSeconds = 0.25f;

    bool IsDragging() const { return dragging_; }
    // Called by the drop target that took the object, so it stays where it was dropped.
    void AcceptDrop() { accepted_ = true; }
    // Moves the object by a distance in screen pixels.
    void MoveByScreen(Vec2 pixels);

    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    static const FieldTable& Fields();

private:
    bool dragging_ = false;
    bool accepted_ = false;
    Vec3 startPosition_{};
    std::vector<std::pair<Ref<Graphic>, bool>> hitTargets_;  // raycast flags to restore
};

}  // namespace engine
