/*
 * Carries an object along with the pointer between a begin and an end event. Beginning a drag
 * records where to return to and turns off the raycast flags of the graphics it finds; ending it
 * restores them, then leaves the object or sends it back. A target that keeps the object must call
 * AcceptDrop before OnEndDrag, and PointerInput sends OnDrop first for that reason.
 */
#include "engine/ui/Draggable.h"

#include <nlohmann/json.hpp>

#include "engine/anim/TweenService.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Widgets.h"

namespace engine {

const FieldTable& Draggable::Fields() {
    static const FieldTable table{Field<Draggable>{"returnWhenMissed", &Draggable::returnWhenMissed},
                                  Field<Draggable>{"returnSeconds", &Draggable::returnSeconds}};
    return table;
}

void Draggable::MoveByScreen(Vec2 pixels) {
    SceneObject& o = Object();
    // Screen pixels to the parent's units (the canvas scale, any parent scale or rotation).
    Vec3 local{pixels.x, pixels.y, 0};
    if (SceneObject* p = o.Parent()) {
        const Mat4 inv = p->WorldMatrix().Inverse();
        // Subtracting the transformed origin cancels the parent's translation: under a parent
        // scaled by 2, a 10 pixel move becomes 5 units.
        const Vec3 a = inv.TransformPoint({0, 0, 0}), b = inv.TransformPoint({pixels.x, pixels.y, 0});
        local = b - a;
    }
    o.SetLocalPosition(o.LocalPosition() + Vec3{local.x, local.y, 0});
}

void Draggable::OnBeginDrag(PointerEvent&) {
    SceneObject& o = Object();
    Tree().Tweens().Stop(o, false);
    // A second begin without an end keeps the first start position.
    if (!dragging_) startPosition_ = o.AnchoredPosition();
    dragging_ = true;
    accepted_ = false;
    // Carried objects are drawn over their siblings.
    o.SetAsLastSibling();
    hitTargets_.clear();
    for (Graphic* g : o.FindComponents<Graphic>()) {
        hitTargets_.emplace_back(g, g->raycastTarget);
        g->raycastTarget = false;
    }
}

void Draggable::OnDrag(PointerEvent& e) { MoveByScreen(e.delta); }

void Draggable::OnEndDrag(PointerEvent&) {
    dragging_ = false;
    // A graphic destroyed during the drag yields null and is skipped.
    for (auto& [g, was] : hitTargets_)
        if (Graphic* x = g.Get()) x->raycastTarget = was;
    hitTargets_.clear();
    if (accepted_ || !returnWhenMissed) return;
    SceneObject& o = Object();
    if (returnSeconds > 0) Tree().Tweens().AnchorPos(o, {startPosition_.x, startPosition_.y}, returnSeconds);
    else o.SetAnchoredPosition(startPosition_);
}

}  // namespace engine
