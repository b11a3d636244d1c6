/*
 * Runs the life of a scene's objects, from adoption as roots through starts and per-frame updates
 * to their removal. Destroys and component removals wait in queues until FlushDestroys carries
 * them out; LoadScene and TearDown flush on the spot. A frame goes through RunComponents, which
 * runs pending starts, then the fixed steps, then Update, over a sorted copy of the frame-work
 * list. Changes of shape take a new number from one file-wide counter, and lookups compare that
 * number to tell whether a kept answer still holds.
 */
#include "engine/scene/SceneTree.h"

#include <algorithm>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetLog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {
SceneTree* gCurrent = nullptr;
uint64_t gShapeVersions = 0;   // shared by every tree, so no two states share a version
SceneTree* gPhasing = nullptr;  // the tree whose frame is running its components' updates
}  // namespace

// The tree that was current is remembered here and put back by the destructor, so trees nest like
// a stack.
SceneTree::SceneTree(World& world, Platform& platform, Resources& resources)
    : world_(world), platform_(platform), resources_(resources), previousCurrent_(gCurrent) {
    gCurrent = this;
    ShapeChanged();
}

SceneTree::~SceneTree() {
    TearDown();
    // A component still listed would otherwise call ForgetFrameWork on a dead tree when another
    // tree takes it.
    for (Component* c : frameWork_) c->frameWorld_ = nullptr;
    if (gCurrent == this) gCurrent = previousCurrent_;
}

void SceneTree::TearDown() {
    auto teardown = [](std::vector<std::unique_ptr<SceneObject>>& roots) {
        // The flush has to wait until both loops are done, because it erases from the very lists
        // they walk.
        for (auto& r : roots) r->Destroy();
    };
    teardown(roots_);
    teardown(survivors_);
    FlushDestroys();
}

// Counts up before assigning, so the first version is 1 and a cache that starts at 0 can never
// match by accident.
void SceneTree::ShapeChanged() { shapeVersion_ = ++gShapeVersions; }

SceneTree* SceneTree::Current() { return gCurrent; }

ComponentRegistry& SceneTree::Registry() { return ComponentRegistry::Global(); }

std::vector<SceneObject*> SceneTree::Roots() const {
    std::vector<SceneObject*> out;
    out.reserve(survivors_.size() + roots_.size());
    for (auto& r : survivors_) out.push_back(r.get());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneObject* SceneTree::Find(std::string_view name, bool activeOnly) const {
    SceneObject* found = nullptr;
    // The visitor returns true to go on, so the walk stops at the first root whose subtree has a
    // match, and found stays null if none does.
    EachRoot([&](SceneObject& r) { return (found = r.Find(name, activeOnly)) == nullptr; });
    return found;
}

void SceneTree::Attach(SceneObject& root) {
    // The version moves first, so a lookup made while the root is being attached already misses
    // its old answer.
    ShapeChanged();
    root.AttachToTree(this);
    root.UpdateShown(true);
    FitCanvases();
    MarkDirty();
}

SceneObject& SceneTree::CreateObject(std::string name, bool isUi) {
    auto o = std::make_unique<SceneObject>(std::move(name));
    o->SetUi(isUi);
    return AdoptRoot(std::move(o));
}

SceneObject& SceneTree::AdoptRoot(std::unique_ptr<SceneObject> root) {
    // Taken before the move, which leaves root empty. The object is in its list before Attach, so
    // code that runs during the attach can find it by name.
    SceneObject& ref = *root;
    if (root->SurvivesSceneLoads()) survivors_.push_back(std::move(root));
    else roots_.push_back(std::move(root));
    Attach(ref);
    return ref;
}

SceneObject& SceneTree::Instantiate(const std::string& templatePath, SceneObject* parent) {
    SceneLoader loader(resources_);
    auto tree = loader.LoadTemplate(templatePath);
    // Renamed before adoption, so whatever runs while it joins the tree sees the final name:
    // "Ball" is already "Ball(Clone)".
    tree->SetName(tree->Name() + "(Clone)");
    if (parent) return parent->AdoptChild(std::move(tree));
    return AdoptRoot(std::move(tree));
}

SceneObject* SceneTree::TryInstantiate(const std::string& templatePath, SceneObject* parent) {
    try {
        return &Instantiate(templatePath, parent);
    } catch (const AssetError& e) {
        // Reached by an AssetError from loading or from adoption; other exceptions pass through.
        // The path is part of the key, so each broken template gets its own report.
        ReportAssetOnce("template:" + templatePath, std::string(e.what()) + "; going on without it");
        return nullptr;
    }
}

SceneObject& SceneTree::Instantiate(const SceneObject& source, SceneObject* parent) {
    auto tree = source.CopyTree();
    tree->SetName(source.Name() + "(Clone)");
    if (parent) return parent->AdoptChild(std::move(tree));
    return AdoptRoot(std::move(tree));
}

void SceneTree::MarkSurvivor(SceneObject& root) {
    root.SetSurvivesSceneLoads(true);
    // A child keeps the flag but stays where it is, since the two lists hold roots only.
    if (root.Parent()) return;
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &root; });
    // Also the way out for a root that is already a survivor, so marking twice changes nothing.
    if (it == roots_.end()) return;
    survivors_.push_back(std::move(*it));
    roots_.erase(it);
    // Survivors come first in Roots(), so the move changes the order: with scene roots A, B, C,
    // marking B gives B, A, C.
    TreeOrderChanged();
}

// Clears the entry instead of erasing it: RunComponents walks phase_ by index, and an erase would
// shift the next component into a place already passed.
void SceneTree::ForgetInPhase(const Component& c) {
    if (!gPhasing) return;
    for (Component*& p : gPhasing->phase_)
        if (p == &c) p = nullptr;
}

void SceneTree::KeepFrameWork(Component& c) {
    // frameWorld_ names the one tree whose list holds the component, which keeps it from being
    // listed twice or in two trees.
    if (c.frameWorld_ == this) return;
    if (c.frameWorld_) c.frameWorld_->ForgetFrameWork(c);
    c.frameWorld_ = this;
    frameWork_.push_back(&c);
    // It was added at the end, whatever its place in the tree; the sort waits until a frame needs
    // the order.
    frameWorkStale_ = true;
}

void SceneTree::ForgetFrameWork(Component& c) {
    if (c.frameWorld_ != this) return;
    c.frameWorld_ = nullptr;
    // Erasing keeps the others in order.
    auto it = std::find(frameWork_.begin(), frameWork_.end(), &c);
    if (it != frameWork_.end()) frameWork_.erase(it);
}

void SceneTree::SortFrameWork() {
    if (!frameWorkStale_) return;
    frameWorkStale_ = false;
    // The depth-first place of each component: the sibling index of every object from the root
    // down (plus one), then 0 and the component's own index, so an object's components come
    // before its children's.
    const std::vector<SceneObject*> roots = Roots();
    std::vector<std::pair<std::vector<size_t>, Component*>> keyed;
    keyed.reserve(frameWork_.size());
    for (Component* c : frameWork_) {
        std::vector<size_t> key;
        const SceneObject* o = &c->Object();
        const auto& comps = o->components_;
        const auto self = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
        key.push_back(static_cast<size_t>(self - comps.begin()));
        key.push_back(0);
        for (; o->parent_; o = o->parent_) {
            const auto& list = o->parent_->children_;
            const auto at = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == o; });
            key.push_back(static_cast<size_t>(at - list.begin()) + 1);
        }
        // A root found in neither list gets the index roots.size() and sorts last.
        const auto root = std::find(roots.begin(), roots.end(), o);
        key.push_back(static_cast<size_t>(root - roots.begin()));
        // The key was built from the component upwards. Component 1 on the third child of root 0
        // pushes 1, 0, 3, 0 and becomes 0, 3, 0, 1, which sorts after the root's own first
        // component, 0, 0, 0.
        std::reverse(key.begin(), key.end());
        keyed.emplace_back(std::move(key), c);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) frameWork_[i] = keyed[i].second;
}

void SceneTree::LoadScene(const std::string& name) {
    // Build first: a malformed scene throws before the running one is touched.
    SceneLoader loader(resources_);
    auto newRoots = loader.LoadScene(name);
    for (auto& r : roots_) r->Destroy();
    FlushDestroys();
    // Drops roots the flush left behind, such as one created by an OnDestroy callback, so the new
    // scene starts from an empty list.
    roots_.clear();
    sceneName_ = name;
    ++sceneLoads_;
    ShapeChanged();
    std::vector<SceneObject*> added;
    for (auto& r : newRoots) {
        SceneObject& ref = *r;
        if (r->SurvivesSceneLoads()) survivors_.push_back(std::move(r));
        else roots_.push_back(std::move(r));
        ref.AttachToTree(this);
        added.push_back(&ref);
    }
    // A second loop, so that every new root is in its list and attached before the first one is
    // shown.
    for (SceneObject* r : added) r->UpdateShown(true);
    FitCanvases();
    MarkDirty();
    // Comes last, so listeners find the new name, the new roots and the fitted canvases in place.
    sceneListeners_.Invoke(name);
}

// Queuing an object twice is harmless: the first entry frees it and the second Ref then yields
// null.
void SceneTree::QueueDestroy(SceneObject& o) { destroyQueue_.emplace_back(&o); }

void SceneTree::QueueRemoval(Component& c) { removalQueue_.emplace_back(&c); }

void SceneTree::RunStarts() {
    // Starts may create components that also need a start: loop until none is left.
    while (!startQueue_.empty()) {
        // The loop walks a local queue, so a Start that queues more components cannot disturb it.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& r : queue) {
            Component* c = r.Get();
            if (!c || c->started_ || !c->isActive_ || c->destroyed_) continue;
            // Set before the call, so a Start that fails with an AssetError, or whose component is
            // queued again, is not run twice.
            c->started_ = true;
            SkipOnAssetFault([c] { c->Start(); });
        }
    }
}

void SceneTree::FlushDestroys() {
    // At most 64 rounds, so callbacks that keep asking for destroys cannot hang the frame; what
    // remains stays queued for the next flush.
    for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !removalQueue_.empty()); ++guard) {
        auto removals = std::move(removalQueue_);
        removalQueue_.clear();
        for (auto& r : removals) {
            Component* c = r.Get();
            if (!c || c->destroyed_) continue;
            SceneObject& o = c->Object();
            o.DeactivateComponent(*c);
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            auto& list = o.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
            o.StampChange();
            ShapeChanged();
        }
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue) {
            SceneObject* o = r.Get();
            // Null when an earlier entry freed it, as with a child queued after its parent.
            if (!o) continue;
            // OnDisable for every active component, then OnDestroy, children first.
            std::vector<SceneObject*> order;
            std::function<void(SceneObject&)> post = [&](SceneObject& n) {
                for (auto& k : n.children_) post(*k);
                order.push_back(&n);
            };
            // For R with children A and B, where A has a child A1, the order is A1, A, B, R.
            post(*o);
            // A pass of its own, so no OnDestroy runs while another component of the subtree is
            // still active.
            for (SceneObject* n : order)
                for (auto& c : n->components_) n->DeactivateComponent(*c);
            for (SceneObject* n : order) {
                n->shown_ = false;
                for (auto& c : n->components_) {
                    if (c->destroyed_) continue;
                    c->destroyed_ = true;
                    if (c->awoken_) c->OnDestroy();
                }
            }
            // Free it: detach from its owner.
            std::unique_ptr<SceneObject> owned;
            // The object moves into owned and is freed at the end of this pass, after it has left
            // its owner's list and the version has moved on.
            if (SceneObject* p = o->parent_) {
                p->StampChange();
                auto& list = p->children_;
                auto it = std::find_if(list.begin(), list.end(), [&](auto& q) { return q.get() == o; });
                if (it != list.end()) { owned = std::move(*it); list.erase(it); }
            } else {
                for (auto* roots : {&roots_, &survivors_}) {
                    auto it = std::find_if(roots->begin(), roots->end(), [&](auto& q) { return q.get() == o; });
                    if (it != roots->end()) { owned = std::move(*it); roots->erase(it); break; }
                }
            }
            ShapeChanged();
            MarkDirty();
        }
    }
}

void SceneTree::RunAfterPresent() {
    std::vector<std::function<void()>> tasks;
    // The swap leaves an empty list, so a task added by a running task waits for the next call.
    tasks.swap(afterPresent_);
    for (auto& task : tasks) SkipOnAssetFault(task);
}

void SceneTree::RunComponents(float dt) {
    time_ += dt;
    RunStarts();
    // The active components with per-frame work, in tree order, taken once per phase. One that
    // is hidden meanwhile is skipped by its flag, one freed meanwhile is taken off the list as
    // it goes (ForgetInPhase): cheaper than a Ref for each, every frame.
    struct Phasing {
        // Put back by the destructor, so a nested run hands over to the outer one and an exception
        // leaves no stale tree behind.
        SceneTree* previous = gPhasing;
        explicit Phasing(SceneTree* t) { gPhasing = t; }
        ~Phasing() { gPhasing = previous; }
    } phasing(this);
    auto collect = [&] {
        SortFrameWork();
        // A copy, because callbacks that enable or disable components change frameWork_ during the
        // walk; newly enabled ones join at the next collect.
        phase_.assign(frameWork_.begin(), frameWork_.end());
    };
    fixedAccumulator_ += dt;
    if (fixedAccumulator_ >= kFixedStep) {
        collect();
        // Time left over carries into the next frame: from an empty accumulator, a dt of 0.05 runs
        // two steps and keeps about 0.01.
        while (fixedAccumulator_ >= kFixedStep) {
            fixedAccumulator_ -= kFixedStep;
            for (size_t i = 0; i < phase_.size(); ++i)
                if (Component* c = phase_[i]; c && c->IsActive()) SkipOnAssetFault([c] { c->FixedUpdate(kFixedStep); });
        }
    }
    // Collected again to take in what the fixed steps enabled; those not yet started are passed
    // over below until a later RunStarts.
    collect();
    for (size_t i = 0; i < phase_.size(); ++i)
        if (Component* c = phase_[i]; c && c->IsActive() && c->started_) SkipOnAssetFault([c, dt] { c->Update(dt); });
    phase_.clear();
}

}  // namespace engine
