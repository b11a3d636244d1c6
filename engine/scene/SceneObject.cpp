/*
 * Keeps a tree of owned objects consistent while it is moved, shown, hidden, measured and copied.
 * Structural edits rewire the parent and tree pointers first and then run UpdateShown, which
 * drives the components' Awake, OnEnable and OnDisable down the subtree. Sizes and local matrices
 * are worked out on demand and cached against one layout epoch shared by all objects, so raising
 * it makes every cached value stale at once. Placement edits end in Touch, which drops the
 * object's own matrix and stamps its ancestors.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/SceneTree.h"

namespace engine {

namespace {
// Changes with every change that can change a size: a layout, a parent, whether an object is laid
// out as interface. Starts above every object's "never worked out" (0).
uint64_t gLayoutEpoch = 1;
// Counts every change of any subtree (SubtreeStamp); starts above every object's first stamp.
uint64_t gSubtreeStamps = 1;
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// The epoch rises before the caller writes, so write through the reference at once: a Size() read
// in between would cache the old layout under the new epoch.
LayoutRect& SceneObject::MutableLayout() {
    ++gLayoutEpoch;
    Touch();
    return layout_;
}

void SceneObject::SetUi(bool ui) {
    if (isUi_ == ui) return;
    isUi_ = ui;
    ++gLayoutEpoch;
    StampChange();
}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string name) {
    name_ = std::move(name);
    StampChange();
    if (tree_) tree_->ShapeChanged();
}

// One stamp goes to the whole path upwards. If the counter stands at 7 and C changes under B under
// A, all three get 8, while B's other children keep theirs.
void SceneObject::StampChange() {
    const uint64_t stamp = ++gSubtreeStamps;
    for (SceneObject* o = this; o; o = o->parent_) o->subtreeStamp_ = stamp;
}

void SceneObject::Touch() {
    // The global epoch starts at 1 and only rises, so 0 never matches and the next LocalMatrix()
    // call rebuilds.
    matrixEpoch_ = 0;
    StampChange();
    // A hidden object changes nothing on the screen (an endless tween on a hidden panel would
    // otherwise keep the window drawing at full rate); showing or hiding it marks the change.
    if (tree_ && shown_) tree_->MarkDirty();
}

Component::~Component() {
    if (frameWorld_) frameWorld_->ForgetFrameWork(*this);
    SceneTree::ForgetInPhase(*this);
}

void Component::Changed() {
    if (object_) object_->Touch();
}

// ---------------------------------------------------------------- active state

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Touch marks the tree dirty only while the object is shown. This call catches hiding, when
    // shown_ is still true; the one after UpdateShown catches showing.
    Touch();
    if (!tree_) return;
    tree_->ShapeChanged();
    const bool parentShown = parent_ ? parent_->shown_ : true;
    UpdateShown(parentShown);
    Touch();
}

// Shows or hides this subtree to match the new state of its ancestors. Showing runs parents
// first (awake and enable), hiding runs parents first as well, so a parent's OnDisable sees its
// children still shown.
void SceneObject::UpdateShown(bool parentShown) {
    const bool nowShown = parentShown && activeSelf_;
    // Children were brought in line when shown_ last changed, so an unchanged state ends the
    // descent here. An inactive child under a parent being shown stops here too, and its subtree
    // stays hidden.
    if (nowShown == shown_) return;
    shown_ = nowShown;
    if (tree_) tree_->ShapeChanged();
    // Snapshot: a callback may add components or children.
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        if (nowShown) ActivateComponent(*c);
        else DeactivateComponent(*c);
    }
    std::vector<Ref<SceneObject>> kids;
    kids.reserve(children_.size());
    for (auto& k : children_) kids.emplace_back(k.get());
    // A callback may have destroyed a child or moved it elsewhere, so both the Ref and the parent
    // are checked before descending.
    for (auto& r : kids)
        if (SceneObject* k = r.Get(); k && k->parent_ == this) k->UpdateShown(shown_);
}

void SceneObject::ActivateComponent(Component& c) {
    if (c.destroyed_ || !shown_) return;
    // Awake runs once per component, even if it is disabled; later activations go straight to
    // OnEnable.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Tested again because Awake is free to disable or destroy this component or hide the object.
    if (c.enabled_ && !c.isActive_ && shown_ && !c.destroyed_) {
        // Set before OnEnable, so a nested activation from inside the callback doesn't enable it
        // twice.
        c.isActive_ = true;
        if (tree_) {
            tree_->ShapeChanged();
            if (c.HasFrameWork()) tree_->KeepFrameWork(c);
        }
        c.OnEnable();
        if (!c.started_ && tree_) tree_->startQueue_.emplace_back(&c);
    }
}

void SceneObject::DeactivateComponent(Component& c) {
    if (!c.isActive_) return;
    // Cleared before OnDisable for the same reason: a nested call returns at the test above.
    c.isActive_ = false;
    if (tree_) tree_->ShapeChanged();
    if (c.frameWorld_) c.frameWorld_->ForgetFrameWork(c);
    c.OnDisable();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag must be stored first, since ActivateComponent reads it. Without an object, only the
    // flag changes, and it takes effect when the component is activated.
    enabled_ = enabled;
    if (!object_) return;
    if (enabled) object_->ActivateComponent(*this);
    else object_->DeactivateComponent(*this);
    object_->Touch();
}

// Callable only while the component sits on an object that is in a tree.
SceneTree& Component::Tree() const {
    assert(object_ && object_->Tree());
    return *object_->Tree();
}

World& Component::GetWorld() const { return Tree().GetWorld(); }

World* SceneObject::GetWorld() const { return tree_ ? &tree_->GetWorld() : nullptr; }

// ---------------------------------------------------------------- hierarchy

size_t SceneObject::SiblingIndex() const {
    if (!parent_) {
        if (!tree_) return 0;
        auto roots = tree_->Roots();
        auto it = std::find(roots.begin(), roots.end(), this);
        return it == roots.end() ? 0 : static_cast<size_t>(it - roots.begin());
    }
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

// The index is the final position, counted after the object has been taken out. Moving A to 2 in A
// B C D leaves B C D, then gives B C A D. Indexes past the end mean last; roots are left where
// they are.
void SceneObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    size_t from = SiblingIndex();
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<long>(from));
    list.insert(list.begin() + static_cast<long>(index), std::move(self));
    if (tree_) tree_->TreeOrderChanged();
    Touch();
}

void SceneObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

SceneObject& SceneObject::CreateChild(std::string name, bool isUi) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    child->isUi_ = isUi;
    return AdoptChild(std::move(child));
}

SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject& ref = *child;
    child->parent_ = this;
    ++gLayoutEpoch;
    children_.push_back(std::move(child));
    // The tree pointer must be set through the whole subtree before UpdateShown, because
    // activation uses it to queue starts and register per-frame work.
    ref.AttachToTree(tree_);
    if (tree_) {
        tree_->ShapeChanged();
        ref.UpdateShown(shown_);
    }
    Touch();
    return ref;
}

void SceneObject::AttachToTree(SceneTree* tree) {
    tree_ = tree;
    // A subtree moved with its components still active takes its per-frame work along.
    for (auto& c : components_) {
        if (c->frameWorld_ && c->frameWorld_ != tree) c->frameWorld_->ForgetFrameWork(*c);
        if (tree && c->isActive_ && !c->frameWorld_ && c->HasFrameWork()) tree->KeepFrameWork(*c);
    }
    for (auto& k : children_) k->AttachToTree(tree);
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    // IsDescendantOf counts the object itself, so this refuses a move under itself or anything
    // below it, which would close a cycle.
    if (newParent == parent_ || (newParent && newParent->IsDescendantOf(this))) return;
    // Must be read while the old parent is still linked.
    const Mat4 oldWorld = WorldMatrix();
    std::unique_ptr<SceneObject> self;
    if (parent_) parent_->StampChange();  // the subtree it leaves changes too
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        self = std::move(*it);
        list.erase(it);
    } else if (tree_) {
        for (auto* roots : {&tree_->roots_, &tree_->survivors_}) {
            auto it = std::find_if(roots->begin(), roots->end(), [&](auto& p) { return p.get() == this; });
            if (it != roots->end()) {
                self = std::move(*it);
                roots->erase(it);
                break;
            }
        }
    }
    if (!self) return;  // not owned by anything we know: refuse rather than lose it
    parent_ = newParent;
    // Anchors now resolve against another parent's rectangle, so sizes and matrices cached in this
    // subtree are stale.
    ++gLayoutEpoch;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        AttachToTree(newParent->tree_);
    } else if (tree_) {
        tree_->roots_.push_back(std::move(self));
    }
    // Only the position is kept; local rotation and scale now apply under the new parent. World x
    // 10 under an unrotated parent at x 4 with scale 2 becomes local x (10 - 4) / 2 = 3.
    if (keepWorldPosition) {
        const Mat4 parentInv = parent_ ? parent_->WorldMatrix().Inverse() : Mat4::Identity();
        const Vec3 worldPos{oldWorld.m[12], oldWorld.m[13], oldWorld.m[14]};
        SetLocalPosition(parentInv.TransformPoint(worldPos));
    }
    if (tree_) {
        tree_->TreeOrderChanged();
        UpdateShown(parent_ ? parent_->shown_ : true);
    }
    Touch();
}

void SceneObject::Destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    if (tree_) tree_->QueueDestroy(*this);
}

// ---------------------------------------------------------------- lookups

void SceneObject::Walk(const std::function<bool(SceneObject&)>& visit, bool activeOnly) {
    // Iterative depth-first walk in child order; returns early when visit answers false.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (activeOnly && !o->shown_) continue;
        if (!visit(*o)) return;
        // Pushed in reverse so that the first child is popped first. The children are read after
        // the visit, so ones that visit adds are walked too.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
}

SceneObject* SceneObject::Find(std::string_view name, bool activeOnly) {
    // Plain recursion: name lookups are the game's most frequent call.
    if (activeOnly && !shown_) return nullptr;
    if (name_ == name) return this;
    for (auto& k : children_)
        if (SceneObject* f = k->Find(name, activeOnly)) return f;
    return nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& k : children_)
        if (k->name_ == name) return k.get();
    return nullptr;
}

// ---------------------------------------------------------------- components

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    // The component starts its life afresh here. If the object is shown in a tree, Awake and, when
    // enabled, OnEnable have run before this returns.
    c.awoken_ = c.started_ = c.isActive_ = c.destroyed_ = false;
    components_.push_back(std::move(component));
    if (tree_) tree_->ShapeChanged();
    if (tree_ && shown_) ActivateComponent(c);
    Touch();
    return c;
}

void SceneObject::RemoveComponent(Component* component) {
    if (!component || component->destroyed_ || &component->Object() != this) return;
    if (tree_) tree_->QueueRemoval(*component);
}

// ---------------------------------------------------------------- transform

Vec2 SceneObject::ParentSize() const {
    // A root or a child of a non-UI object gets zero, so its anchors add nothing and its size is
    // plain sizeDelta.
    if (parent_ && parent_->isUi_) return parent_->Size();
    return {0, 0};
}

// The parent's minimum corner measured from its pivot: a 200 by 100 parent with a centred pivot
// gives (-100, -50).
Vec2 SceneObject::ParentMin() const {
    if (parent_ && parent_->isUi_) {
        const Vec2 s = parent_->Size();
        return {-parent_->layout_.pivot.x * s.x, -parent_->layout_.pivot.y * s.y};
    }
    return {0, 0};
}

Vec2 SceneObject::Size() const {
    if (!isUi_) return {0, 0};
    if (sizeEpoch_ == gLayoutEpoch) return size_;
    const Vec2 ps = ParentSize();
    // The anchors' span takes a share of the parent and sizeDelta is added. With a parent 200
    // wide, anchors 0 to 1 and sizeDelta -20, the width is 180.
    size_ = {layout_.sizeDelta.x + ps.x * (layout_.anchorMax.x - layout_.anchorMin.x),
             layout_.sizeDelta.y + ps.y * (layout_.anchorMax.y - layout_.anchorMin.y)};
    sizeEpoch_ = gLayoutEpoch;
    return size_;
}

// The point anchoredPosition is measured from: the pivot's share of the way between the anchors.
// With a parent 200 wide and centred, anchors 0 to 1 and pivot 0.25, x is -100 + 200 * 0.25 = -50.
Vec3 SceneObject::AnchorReference() const {
    const Vec2 ps = ParentSize(), pmin = ParentMin();
    const LayoutRect& l = layout_;
    const float ax = l.anchorMin.x + (l.anchorMax.x - l.anchorMin.x) * l.pivot.x;
    const float ay = l.anchorMin.y + (l.anchorMax.y - l.anchorMin.y) * l.pivot.y;
    return {pmin.x + ps.x * ax, pmin.y + ps.y * ay, 0};
}

Vec3 SceneObject::LocalPosition() const {
    if (!isUi_) return localPosition_;
    return AnchorReference() + layout_.anchoredPosition;
}

void SceneObject::SetLocalPosition(Vec3 p) {
    if (!isUi_) localPosition_ = p;
    else layout_.anchoredPosition = p - AnchorReference();
    // No new layout epoch is needed, as sizes don't depend on positions.
    Touch();
}

Mat4 SceneObject::LocalMatrix() const {
    if (matrixEpoch_ != gLayoutEpoch) {
        localMatrix_ = Mat4::TRS(LocalPosition(), localEuler_, localScale_);
        matrixEpoch_ = gLayoutEpoch;
    }
    return localMatrix_;
}

// Not cached: each ancestor's local matrix is multiplied in on the left, so moving a parent needs
// no invalidation below it.
Mat4 SceneObject::WorldMatrix() const {
    Mat4 m = LocalMatrix();
    for (const SceneObject* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 SceneObject::WorldPosition() const {
    const Mat4 m = WorldMatrix();
    return {m.m[12], m.m[13], m.m[14]};
}

void SceneObject::SetWorldPosition(Vec3 p) {
    const Mat4 parentInv = parent_ ? parent_->WorldMatrix().Inverse() : Mat4::Identity();
    SetLocalPosition(parentInv.TransformPoint(p));
}

Rect SceneObject::LocalRect() const {
    const Vec2 s = Size();
    return {-layout_.pivot.x * s.x, -layout_.pivot.y * s.y, s.x, s.y};
}

// The corners run around the edge, with 0 and 2 diagonally opposite. ScreenCenter relies on this,
// taking their midpoint, which stays the centre under rotation.
void SceneObject::WorldCorners(Vec3 out[4]) const {
    const Rect r = LocalRect();
    const Mat4 m = WorldMatrix();
    out[0] = m.TransformPoint({r.x, r.y, 0});
    out[1] = m.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = m.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = m.TransformPoint({r.x + r.width, r.y, 0});
}

Vec2 SceneObject::ScreenCenter() const {
    if (!isUi_) return WorldPosition().xy();
    Vec3 c[4];
    WorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// ---------------------------------------------------------------- cloning

std::unique_ptr<SceneObject> SceneObject::CopyTree(bool asLoaded) const {
    auto copy = std::make_unique<SceneObject>(name_);
    copy->activeSelf_ = activeSelf_;
    if (asLoaded) copy->survives_ = survives_;
    copy->isUi_ = isUi_;
    copy->localPosition_ = localPosition_;
    copy->localEuler_ = localEuler_;
    copy->localScale_ = localScale_;
    copy->layout_ = layout_;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        auto cc = c->Clone();
        cc->object_ = copy.get();
        // Resets whatever lifecycle state Clone brought along, so the copy wakes and starts on its
        // own.
        cc->awoken_ = cc->started_ = cc->isActive_ = cc->destroyed_ = false;
        copy->components_.push_back(std::move(cc));
    }
    for (auto& k : children_) {
        if (k->destroyPending_) continue;
        auto kc = k->CopyTree(asLoaded);
        kc->parent_ = copy.get();
        copy->children_.push_back(std::move(kc));
    }
    return copy;
}

SceneObject& SceneObject::Clone(SceneObject* newParent) const {
    // The copy is made through the tree, so the source must be in one.
    assert(tree_);
    return tree_->Instantiate(*this, newParent);
}

}  // namespace engine
