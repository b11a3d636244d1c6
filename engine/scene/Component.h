// Base class of everything attached to a scene object. The lifecycle, in order:
//   Awake        once, when the object is first shown (or at creation if it already is)
//   OnEnable     each time the component becomes active: object shown and component enabled
//   Start        once, before the component's first Update, at the start of the next frame
//   Update       every frame while active;  FixedUpdate every physics step (0.02 s)
//   OnDisable    each time it stops being active (hidden, disabled, or about to be destroyed)
//   OnDestroy    once, when the object or the component is destroyed at the end of a frame
// Components must not keep raw pointers to other objects past a frame: hold Refs instead.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class SceneTree;
class World;

class Component : public Tracked {
public:
    Component() = default;
    // A copy is a new component: it is in no world's per-frame list until it is activated.
    Component(const Component& other)
        : Tracked(other), object_(other.object_), enabled_(other.enabled_), isActive_(other.isActive_),
          awoken_(other.awoken_), started_(other.started_), destroyed_(other.destroyed_) {}
    ~Component() override;

    SceneObject& Object() const { return *object_; }
    // The tree the object is in, and the world that runs it; the object must be in one.
    SceneTree& Tree() const;
    World& GetWorld() const;
    // Type name used in scene files and error messages.
    virtual const char* TypeName() const = 0;
    // Deep copy for object cloning; references to other objects are copied as they are.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Reads the fields a scene or template file sets, from the type's field table
    // (engine/scene/FieldTable.h). Throws json_fields::FieldError on a bad or unknown field.
    virtual void Load(const nlohmann::json& fields) = 0;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on a shown object.
    bool IsActive() const { return isActive_; }
    // Whether Update or FixedUpdate may do anything. The world keeps the active components that
    // do in a list of their own, so a frame never walks the objects that have nothing to do.
    virtual bool HasFrameWork() const { return true; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void FixedUpdate(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Something this component shows changed: the world is redrawn where it shows.
    void Changed();

private:
    friend class SceneObject;
    friend class SceneTree;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool isActive_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    SceneTree* frameWorld_ = nullptr;  // the tree whose per-frame list holds this component
};

class FieldTable;
// Reads `fields` through the table; a null table takes no fields at all.
void LoadComponentFields(Component& component, const FieldTable* table, const nlohmann::json& fields,
                         const char* typeName);

// Gives a component its type name, clone and loading: `class Image : public ComponentOf<Image>`.
// Loading reads `Derived::Fields()` when the type declares one (engine/scene/FieldTable.h).
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    const char* TypeName() const override { return Derived::kTypeName; }
    bool HasFrameWork() const override {
        // Naming an override the derived class declares is not allowed from here, so a type
        // counts as idle only when both functions are plainly Component's own.
        constexpr bool idle = requires {
            requires std::is_same_v<decltype(&Derived::Update), void (Component::*)(float)>;
            requires std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)(float)>;
        };
        return !idle;
    }
    void Load(const nlohmann::json& fields) override {
        if constexpr (requires { Derived::Fields(); })
            LoadComponentFields(*this, &Derived::Fields(), fields, Derived::kTypeName);
        else
            LoadComponentFields(*this, nullptr, fields, Derived::kTypeName);
    }
};

}  // namespace engine
