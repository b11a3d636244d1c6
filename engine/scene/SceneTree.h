// The scene tree a world runs: the loaded scene's root objects, the objects that survive scene
// loads, the lists of components with per-frame work, deferred destroys, and the scene's clock.
// Scene objects and components reach their tree, and through it the platform, the resources and
// the world's timers and tweens; the world (engine/world/World.h) owns those services and drives
// the frame. This folder includes none of them: they are named here and created above.
//
// The tree may change during any callback; the change is either safe (Refs) or deferred to the
// end of the frame (FlushDestroys). An AssetError escaping a component's callback is reported once
// and skipped (SkipOnAssetFault): a frame never ends the program over a broken asset.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ListenerList.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Platform;
class Resources;
class ComponentRegistry;
class TimerService;
class TweenService;
class World;

class SceneTree {
public:
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // The most recently created tree that still exists.
    static SceneTree* Current();

    // The world this tree belongs to.
    World& GetWorld() const { return world_; }
    Platform& GetPlatform() { return platform_; }
    Resources& GetResources() { return resources_; }
    TimerService& Timers() { return *timers_; }
    TweenService& Tweens() { return *tweens_; }
    ComponentRegistry& Registry();

    // --- scenes ---
    // Loads at once: destroys every object of the previous scene except survivors, creates the
    // new objects, wakes and enables them, raises the scene-loaded notification. Starts run at
    // the next frame. Throws AssetError on a malformed or missing scene.
    void LoadScene(const std::string& name);
    const std::string& SceneName() const { return sceneName_; }
    // How many scenes were loaded so far: moves on with every load, a scene loaded again too.
    uint64_t SceneLoads() const { return sceneLoads_; }
    using SceneLoadedListener = std::function<void(const std::string& sceneName)>;
    int AddSceneLoadedListener(SceneLoadedListener listener) { return sceneListeners_.Add(std::move(listener)); }
    void RemoveSceneLoadedListener(int id) { sceneListeners_.Remove(id); }

    // --- objects ---
    // Creates a root object in the current scene.
    SceneObject& CreateObject(std::string name, bool isUi = false);
    // Takes ownership of a tree (built in code or loaded from a file) as a root object.
    SceneObject& AdoptRoot(std::unique_ptr<SceneObject> root);
    // Copies a template loaded from Prefabs-style resource path under parent (null: root).
    // Throws AssetError when the template does not exist or is malformed.
    SceneObject& Instantiate(const std::string& templatePath, SceneObject* parent);
    // The quiet form for copies made while the game runs: null (reported once) when the template
    // cannot be loaded, so the caller skips that object and the child plays on.
    SceneObject* TryInstantiate(const std::string& templatePath, SceneObject* parent);
    // Copies a live object under parent, named after it plus "(Clone)".
    SceneObject& Instantiate(const SceneObject& source, SceneObject* parent);
    // Moves a root to the objects that survive scene loads.
    void MarkSurvivor(SceneObject& root);
    std::vector<SceneObject*> Roots() const;  // survivors first, then the scene's, in order

    // Changes whenever the tree's shape or what it shows changes: an object added, moved,
    // renamed, shown, hidden or destroyed, a component added, enabled, disabled or removed. A
    // lookup that depends on nothing else may keep its answer while this stays the same. Never
    // the same value in two trees or two states of one tree.
    uint64_t ShapeVersion() const { return shapeVersion_; }
    void ShapeChanged();

    // Depth-first over every root, survivors first; hidden objects included unless activeOnly.
    SceneObject* Find(std::string_view name, bool activeOnly = false) const;
    template <class T> T* FindComponent(bool activeOnly = false) const;
    template <class T> std::vector<T*> FindComponents(bool activeOnly = false) const;

    // --- frame ---
    static constexpr float kFixedStep = 0.02f;
    float Time() const { return time_; }
    uint64_t FrameCount() const { return frameCount_; }
    // True when something visible changed since the last call (for redraw-on-change).
    bool ConsumeDirty() { bool d = dirty_; dirty_ = false; return d; }
    void MarkDirty() { dirty_ = true; }
    // A component that animates by counting time in Update asks for the next frame, so the
    // window does not sleep between its pictures; asked again each frame it needs.
    void KeepAwake() { awake_ = true; }
    bool ConsumeAwake() { bool a = awake_; awake_ = false; return a; }
    // Carries out the destroys and component removals asked for, looping while destroys cause more.
    void FlushDestroys();
    // Lays every root canvas over the current screen size; the world does, having the canvases.
    virtual void FitCanvases() {}
    // Work that can wait until a frame is on screen (starting the speech synthesiser): each task
    // runs once, after the frame loop's next present, in the order given.
    void AfterPresent(std::function<void()> task) { afterPresent_.push_back(std::move(task)); }
    // Runs and forgets the tasks given so far (a task may give more, for the next present).
    void RunAfterPresent();

protected:
    // The tree keeps references to platform and resources; both must outlive it.
    SceneTree(World& world, Platform& platform, Resources& resources);
    virtual ~SceneTree();
    // The world's timers and tweens, given once it has made them, before anything is added.
    void UseServices(TimerService& timers, TweenService& tweens) {
        timers_ = &timers;
        tweens_ = &tweens;
    }
    // Visits the roots in the order of Roots() without making a list; stops when visit says false.
    template <class Visit> bool EachRoot(const Visit& visit) const;
    // Destroys every object, survivors too, as a scene unload does, so components see OnDisable
    // and OnDestroy while the world's services still exist.
    void TearDown();
    // The components' part of a frame: the clock moves on, Start for components that have not
    // started, FixedUpdate at a fixed 0.02 s, then Update.
    void RunComponents(float dt);
    void CountFrame() { ++frameCount_; }

private:
    friend class SceneObject;
    friend class Component;
    // The active components with per-frame work (Component::HasFrameWork), kept as they are
    // enabled and disabled; put back in tree order before a frame uses them when objects moved.
    void KeepFrameWork(Component& c);
    void ForgetFrameWork(Component& c);
    // A component being freed leaves the list of the phase that is running, if any.
    static void ForgetInPhase(const Component& c);
    void TreeOrderChanged() {
        frameWorkStale_ = true;
        ShapeChanged();
    }
    void SortFrameWork();
    void QueueDestroy(SceneObject& o);
    void QueueRemoval(Component& c);
    void RunStarts();
    void Attach(SceneObject& root);

    World& world_;
    Platform& platform_;
    Resources& resources_;
    TimerService* timers_ = nullptr;
    TweenService* tweens_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> survivors_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> removalQueue_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Component*> frameWork_;
    std::vector<Component*> phase_;  // what the running phase updates; kept to save allocations
    bool frameWorkStale_ = false;
    uint64_t shapeVersion_ = 0;
    ListenerList<const std::string&> sceneListeners_;
    std::string sceneName_;
    uint64_t sceneLoads_ = 0;
    std::vector<std::function<void()>> afterPresent_;
    float time_ = 0;
    float fixedAccumulator_ = 0;
    uint64_t frameCount_ = 0;
    bool dirty_ = true;
    bool awake_ = false;
    SceneTree* previousCurrent_ = nullptr;
};

template <class Visit>
bool SceneTree::EachRoot(const Visit& visit) const {
    for (auto& r : survivors_)
        if (!visit(*r)) return false;
    for (auto& r : roots_)
        if (!visit(*r)) return false;
    return true;
}

template <class T>
T* SceneTree::FindComponent(bool activeOnly) const {
    T* found = nullptr;
    EachRoot([&](SceneObject& r) { return (found = r.FindComponent<T>(activeOnly)) == nullptr; });
    return found;
}

template <class T>
std::vector<T*> SceneTree::FindComponents(bool activeOnly) const {
    std::vector<T*> out;
    EachRoot([&](SceneObject& r) {
        r.AddComponentsTo(out, activeOnly);
        return true;
    });
    return out;
}

}  // namespace engine
