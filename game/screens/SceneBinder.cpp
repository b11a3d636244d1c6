/*
 * Looks up scene objects by name and keeps a record of those the loud lookups fail to find. Each
 * failure goes through Report, which adds the scene name, stores the line and logs it. A null
 * parent ends a lookup without a report, so one missing panel does not bring a report for each of
 * its children.
 */
#include "game/screens/SceneBinder.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"

namespace Managers {

engine::SceneObject* SceneBinder::Find(engine::SceneObject* under, const std::string& name) {
    return under ? under->Find(name) : nullptr;
}

engine::SceneObject* SceneBinder::Require(engine::SceneObject* under, const std::string& name) {
    if (!under) return nullptr;
    if (engine::SceneObject* found = under->Find(name)) return found;
    Report("no \"" + name + "\" under " + PathOf(*under));
    return nullptr;
}

engine::SceneObject* SceneBinder::RequireShown(const std::string& name) {
    if (engine::SceneObject* found = world_.Find(name, true)) return found;
    Report("no shown \"" + name + "\"");
    return nullptr;
}

engine::SceneObject* SceneBinder::Require(const std::string& name) {
    if (engine::SceneObject* found = world_.Find(name)) return found;
    Report("no \"" + name + "\"");
    return nullptr;
}

void SceneBinder::RequireEach(engine::SceneObject* under, std::initializer_list<Named> names) {
    if (!under) return;
    under->Walk([&](engine::SceneObject& o) {
        if (&o == under) return true;
        for (const Named& n : names)
            if (o.Name() == n.name) *n.field = &o;
        return true;
    });
    for (const Named& n : names)
        if (!*n.field) Require(under, n.name);
}

void SceneBinder::Report(const std::string& what) {
    missing_.push_back(what + " in scene " + world_.SceneName());
    engine::log::WarnOnce("grandset: " + missing_.back());
}

std::string SceneBinder::PathOf(const engine::SceneObject& o) {
    std::string path = o.Name();
    // Built from the object upwards, each parent put in front: "RoundSlate", then
    // "PassGo/RoundSlate", then "UICanvas/PassGo/RoundSlate".
    for (const engine::SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

}  // namespace Managers
