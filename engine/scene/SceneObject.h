// A named node of the scene tree: own active flag, parent, ordered children, components, a
// transform and, for user-interface objects, a layout rectangle.
//
// Ownership is the tree: a parent owns its children and components through unique_ptr; anything
// else holds a Ref. Lookups walk depth-first in child order, the object itself first, and include
// hidden objects unless asked for active ones only. Destroy() is deferred to the end of the frame.
// "Shown" means this object and all its ancestors are active.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneTree;
class World;

// User-interface placement relative to the parent's rectangle.
struct LayoutRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec3 anchoredPosition{};
};

class SceneObject : public Tracked {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name);

    // --- active state ---
    bool ActiveSelf() const { return activeSelf_; }
    bool Shown() const { return shown_; }
    void SetActive(bool active);

    // --- hierarchy ---
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    // Creates an empty child at the end of the child list.
    SceneObject& CreateChild(std::string name, bool isUi = true);
    // Takes ownership of a detached tree as the last child.
    SceneObject& AdoptChild(std::unique_ptr<SceneObject> child);
    // Moves this object under newParent (null: to the scene root). With keepWorldPosition the
    // on-screen position stays where it is.
    void SetParent(SceneObject* newParent, bool keepWorldPosition = true);
    bool IsDescendantOf(const SceneObject* ancestor) const;
    // The tree this object is in and the world that runs it; null while it is in none.
    SceneTree* Tree() const { return tree_; }
    World* GetWorld() const;
    // Marked objects survive scene loads (only meaningful on a root object).
    void SetSurvivesSceneLoads(bool survives) { survives_ = survives; }
    bool SurvivesSceneLoads() const { return survives_; }
    // Deferred to the end of the frame; the object stays findable until then.
    void Destroy();
    bool DestroyPending() const { return destroyPending_; }

    // --- lookups: depth-first, this object first ---
    SceneObject* Find(std::string_view name, bool activeOnly = false);
    // Direct child by name.
    SceneObject* FindChild(std::string_view name) const;
    template <class T> T* GetComponent() const;
    template <class T> T* FindComponent(bool activeOnly = false);
    template <class T> std::vector<T*> FindComponents(bool activeOnly = false);
    // Appends what FindComponents finds, in the same order.
    template <class T> void AddComponentsTo(std::vector<T*>& out, bool activeOnly = false);
    void Walk(const std::function<bool(SceneObject&)>& visit, bool activeOnly = false);

    // --- components ---
    template <class T, class... Args> T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);  // deferred like Destroy
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // --- transform ---
    // For user-interface objects the local position is derived from the layout rectangle;
    // setting it moves the anchored position.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 LocalEuler() const { return localEuler_; }
    void SetLocalEuler(Vec3 e) { localEuler_ = e; Touch(); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }
    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);

    // --- layout rectangle ---
    bool IsUi() const { return isUi_; }
    void SetUi(bool ui);
    const LayoutRect& Layout() const { return layout_; }
    LayoutRect& MutableLayout();
    Vec3 AnchoredPosition() const { return layout_.anchoredPosition; }
    void SetAnchoredPosition(Vec3 p) { layout_.anchoredPosition = p; Touch(); }
    void SetAnchoredPosition(Vec2 p) { SetAnchoredPosition(Vec3{p.x, p.y, layout_.anchoredPosition.z}); }
    Vec2 Size() const;  // resolved size in layout units (kept until a layout anywhere changes)
    // The object's own rectangle in its local space (pivot at the origin).
    Rect LocalRect() const;
    // The four corners in world space (screen pixels under an overlay canvas).
    void WorldCorners(Vec3 out[4]) const;
    // Centre of the rectangle (or the world position for non-UI objects) in screen pixels.
    Vec2 ScreenCenter() const;

    // Changes with every change to this object or anything under it: a touch (placement, layout,
    // own active flag, a component's picture or colour), a child added, moved, renamed or
    // destroyed, a component added, enabled or removed. Something that follows a subtree may skip
    // it while this stays the same. Not covered: being shown or hidden through an ancestor, and a
    // size worked out from the parent chain.
    uint64_t SubtreeStamp() const { return subtreeStamp_; }

    // Makes a deep copy under newParent named after this object plus "(Clone)".
    SceneObject& Clone(SceneObject* newParent) const;

private:
    friend class SceneTree;
    friend class Component;
    friend class SceneLoader;
    void Touch();
    // Marks a change of this subtree on it and on every ancestor.
    void StampChange();
    void UpdateShown(bool parentShown);
    void AwakeAndEnable();
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    // A copy as a file would build it; asLoaded also keeps the survivor marks, which a copy made
    // while the game runs does not take over.
    std::unique_ptr<SceneObject> CopyTree(bool asLoaded = false) const;
    void AttachToTree(SceneTree* tree);
    Vec3 AnchorReference() const;
    Vec2 ParentSize() const;
    Vec2 ParentMin() const;

    std::string name_;
    bool activeSelf_ = true;
    bool shown_ = false;  // set when attached to a tree under shown ancestors
    bool survives_ = false;
    bool destroyPending_ = false;
    bool isUi_ = true;
    SceneObject* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};  // non-UI objects only
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    LayoutRect layout_;
    // The resolved size and the layout epoch it was worked out in: sizes follow the parent chain
    // and are asked for all the time, while layouts change rarely.
    mutable Vec2 size_{};
    mutable uint64_t sizeEpoch_ = 0;
    // The local matrix likewise, until the object is touched (every change of its placement
    // touches it) or a layout changes: world matrices multiply one for every ancestor.
    mutable Mat4 localMatrix_;
    mutable uint64_t matrixEpoch_ = 0;
    uint64_t subtreeStamp_ = 0;
};

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

// The component lookups walk by plain recursion, in the order of Walk: they run every frame.
template <class T>
T* SceneObject::FindComponent(bool activeOnly) {
    if (activeOnly && !shown_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& k : children_)
        if (T* t = k->FindComponent<T>(activeOnly)) return t;
    return nullptr;
}

template <class T>
void SceneObject::AddComponentsTo(std::vector<T*>& out, bool activeOnly) {
    if (activeOnly && !shown_) return;
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (auto& k : children_) k->AddComponentsTo(out, activeOnly);
}

template <class T>
std::vector<T*> SceneObject::FindComponents(bool activeOnly) {
    std::vector<T*> out;
    AddComponentsTo(out, activeOnly);
    return out;
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

}  // namespace engine
