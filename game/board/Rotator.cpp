#include "game/board/Rotator.h"

#include <nlohmann/json.hpp>

#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"

const engine::FieldTable& Rotator::Fields() {
    static const engine::FieldTable table{engine::Field<Rotator>{"rotationSpeed", &Rotator::rotationSpeed}};
    return table;
}

void Rotator::OnEnable() {
    // A copied Rotator arrives holding the original's body; take our own.
    if (!myRigidBody || &myRigidBody.Get()->Object() != &Object())
        myRigidBody = Object().GetComponent<engine::RigidBody>();
}

void Rotator::OnPointerDown(engine::PointerEvent& /*e*/) {
    if (engine::RigidBody* body = myRigidBody.Get()) body->angularVelocity = {};
}

void Rotator::OnDrag(engine::PointerEvent& /*e*/) { dragging = true; }

void Rotator::Update(float /*dt*/) {
    if (GetWorld().Pointer().ReleasedThisFrame()) dragging = false;
}

void Rotator::FixedUpdate(float /*dt*/) {
    if (!dragging) return;
    engine::RigidBody* body = myRigidBody.Get();
    if (!body) return;
    // Moving right spins the body clockwise seen from above.
    const float a = GetWorld().Pointer().AxisX() * rotationSpeed;
    body->AddTorque({0, -a, 0});
}
