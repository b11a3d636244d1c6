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

int DropTarget::AddDropListener(Listener l) {
    listeners_.emplace_back(nextId_, std::move(l));
    return nextId_++;
}

void DropTarget::RemoveDropListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& p) { return p.first == id; }),
                     listeners_.end());
}

void DropTarget::OnDrop(PointerEvent& e) {
    SceneObject* dropped = e.dragged.Get();
    Draggable* d = dropped ? dropped->GetComponent<Draggable>() : nullptr;
    if (!d || !IsActive()) return;
    d->AcceptDrop();
    if (snap) d->MoveByScreen(Object().ScreenCenter() - dropped->ScreenCenter());
    if (auto* g = Object().GetComponent<Graphic>()) g->SetColor(dropColor);
    ++drops_;
    lastDropped_ = dropped;
    auto copy = listeners_;
    for (auto& [id, l] : copy) l(*dropped);
}

}  // namespace engine
