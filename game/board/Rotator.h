// Lets a finger spin a physics body about the vertical axis: dragging across the object applies
// a torque proportional to the horizontal pointer movement each physics step; a press stops the
// spin. Placed on objects by scene files; no code calls it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Pointer.h"

namespace engine {
class RigidBody;
}

class Rotator : public engine::ComponentOf<Rotator>, public engine::PointerDownHandler, public engine::DragHandler {
public:
    static constexpr const char* kTypeName = "Rotator";

    float rotationSpeed = 100;  // torque per unit of the horizontal pointer axis
    bool dragging = false;
    engine::Ref<engine::RigidBody> myRigidBody;

    void OnPointerDown(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override;
    static const engine::FieldTable& Fields();

protected:
    void OnEnable() override;
    void Update(float dt) override;
    void FixedUpdate(float dt) override;
};
