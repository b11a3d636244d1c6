/*
 * Accepts a released object only if it has a Draggable and this component is active. Accepting
 * marks the Draggable first, which keeps its end-of-drag step from sending it back. Listeners run
 * last, so they see the snapped position, the new count and LastDropped.
 */
#include "engine/ui/DropTarget.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Draggable.h"
#include "engine/ui/Widgets.h"

namespace engine {

const FieldTable& DropTarget::Fields() {
    static const FieldTable table{Field<DropTarget>{"dropColor", &DropTarget::dropColor},
                                  Field<DropTarget>{"snap", &DropTarget::snap}};
    return table;
}

void DropTarget::OnDrop(PointerEvent& e) {
    SceneObject* dropped = e.dragged.Get();
    Draggable* d = dropped ? dropped->GetComponent<Draggable>() : nullptr;
    if (!d || !IsActive()) return;
    d->AcceptDrop();
    // The gap between the centres is in screen pixels: a target at x = 300 and an object at 280
    // give a move of 20.
    if (snap) d->MoveByScreen(Object().ScreenCenter() - dropped->ScreenCenter());
    if (auto* g = Object().GetComponent<Graphic>()) g->SetColor(dropColor);
    ++drops_;
    lastDropped_ = dropped;
    listeners_.Invoke(*dropped);
}

}  // namespace engine
