// Finds the scene objects a screen binds once, when its scene is set up. The loud lookups
// (Require) report a missing object with its name, the scene and the path it was looked for
// under, and keep the report; the quiet one (Find) returns null. The scene-contract tests bind
// through the same lookups, so a scene that passes them binds without a report. Holds no object.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace Managers {

class SceneBinder {
public:
    explicit SceneBinder(engine::World& world) : world_(world) {}

    // The first object named `name` under `under` (itself first, hidden ones included); null
    // when there is none or `under` is null.
    static engine::SceneObject* Find(engine::SceneObject* under, const std::string& name);
    // The same, and a missing object is reported: "no \"RoundSlate\" under UICanvas/PassGo in
    // scene Main". A null `under` gives null unreported: its own absence was reported where it
    // was required.
    engine::SceneObject* Require(engine::SceneObject* under, const std::string& name);
    // The first shown object of that name in the whole scene; reported missing (a hidden one
    // is not found).
    engine::SceneObject* RequireShown(const std::string& name);
    // The first object of that name in the whole scene, hidden ones included; reported missing.
    engine::SceneObject* Require(const std::string& name);
    // A field and the name of the object it holds.
    struct Named {
        const char* name;
        engine::Ref<engine::SceneObject>* field;
    };
    // Fills each field from one walk of `under`'s subtree (`under` itself left out, hidden ones
    // included), a later object of a name replacing an earlier one; a name found nowhere is
    // reported as Require reports it.
    void RequireEach(engine::SceneObject* under, std::initializer_list<Named> names);
    // The objects' names from the scene's root down, joined by "/".
    static std::string PathOf(const engine::SceneObject& o);

    // Every report of this binding, in the order the lookups ran.
    const std::vector<std::string>& Missing() const { return missing_; }

private:
    void Report(const std::string& what);
    engine::World& world_;
    std::vector<std::string> missing_;
};

}  // namespace Managers
