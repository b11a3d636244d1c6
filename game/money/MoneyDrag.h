// A one-dollar bill (or the free ticket) the child drags onto the bank. While it is carried its
// hit switch lets pointer hits through, so the release lands on the bank beneath; released
// anywhere else it goes back to its slot and nothing is counted. The bank destroys a bill it
// takes (BankDrop), so that bill's return is never seen.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Pointer.h"

namespace engine {
class Canvas;
class HitSwitch;
class SceneObject;
}  // namespace engine

namespace Managers {
class PaymentScreen;
}

namespace Tools {

class MoneyDrag : public engine::ComponentOf<MoneyDrag>, public engine::DragHandler {
public:
    static constexpr const char* kTypeName = "MoneyDrag";
    // The bill travels this much farther than the finger, so a short swipe reaches the bank.
    static constexpr float kReach = 1 / 0.8f;
    // A missed bill glides back this fast.
    static constexpr float kReturnSeconds = 0.15f;

    engine::Ref<engine::Canvas> MainCanvas;
    engine::Ref<engine::SceneObject> myTransform;
    engine::Ref<engine::HitSwitch> myCanGroup;
    engine::Vec2 startPos{};
    // The payment the bill belongs to, given when the bill is made.
    Managers::PaymentScreen* payments = nullptr;

    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override;
    void OnEndDrag(engine::PointerEvent& e) override;

protected:
    void Awake() override;

private:
    bool dragging_ = false;
};

}  // namespace Tools
