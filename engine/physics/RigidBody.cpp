#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace jf = json_fields;

const FieldTable& RigidBody::Fields() {
    static const FieldTable table{Field<RigidBody>{"angularVelocity", &RigidBody::angularVelocity},
                                  Field<RigidBody>{"angularDrag", &RigidBody::angularDrag},
                                  Field<RigidBody>{"inertia", &RigidBody::inertia}};
    return table;
}

void RigidBody::FixedUpdate(float dt) {
    const float inv = inertia > 0 ? 1 / inertia : 1;
    angularVelocity = angularVelocity + pendingTorque_ * (inv * dt);
    pendingTorque_ = {};
    const float keep = std::max(0.0f, 1 - angularDrag * dt);
    angularVelocity = angularVelocity * keep;
    SceneObject& o = Object();
    o.SetLocalEuler(o.LocalEuler() + angularVelocity * dt);
}

const FieldTable& VideoSurface::Fields() {
    static const FieldTable table{Field<VideoSurface>{"clip", &VideoSurface::clip},
                                  Field<VideoSurface>{"length", &VideoSurface::length}};
    return table;
}

void VideoSurface::Update(float dt) {
    if (!playing_) return;
    time_ += dt;
    if (time_ >= length) { time_ = length; playing_ = false; }
}

}  // namespace engine
