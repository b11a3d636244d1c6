// A place a Draggable can be dropped on: it keeps what is dropped (centred on itself when
// `snap`), takes the tint `dropColor` on its graphic and tells its listeners.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/ListenerList.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace engine {

class DropTarget : public ComponentOf<DropTarget>, public DropHandler {
public:
    static constexpr const char* kTypeName = "DropTarget";
    Color dropColor{0.55f, 0.85f, 0.45f, 1};
    bool snap = true;

    int DropCount() const { return drops_; }
    SceneObject* LastDropped() const { return lastDropped_.Get(); }
    using Listener = std::function<void(SceneObject& dropped)>;
    // A copy starts without the listeners added in code (see ListenerList).
    int AddDropListener(Listener l) { return listeners_.Add(std::move(l)); }
    void RemoveDropListener(int id) { listeners_.Remove(id); }

    void OnDrop(PointerEvent& e) override;
    static const FieldTable& Fields();

private:
    int drops_ = 0;
    Ref<SceneObject> lastDropped_;
    ListenerList<SceneObject&> listeners_;
};

}  // namespace engine
