// The running game world: the loaded scene's root objects, the objects that survive scene loads,
// the services every component reaches (timers, tweens, pointer input, platform), and the frame.
//
// One frame, in this order (Frame()):
//   1. a scene load requested during the last frame is carried out
//   2. queued pointer input is dispatched
//   3. physics steps at a fixed 0.02 s
//   4. Start for components that have not started, then Update
//   5. the timer service, then the tween service
//   6. deferred destroys and component removals, looping while destroys cause more
// The tree may change during any of these; the change is either safe (Refs) or deferred to 6.
// An AssetError escaping a callback of 1-5 is reported once and skipped (SkipOnAssetFault): a
// frame never ends the program over a broken asset.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ListenerList.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class TimerService;
class TweenService;
class PointerInput;
class Platform;
class ComponentRegistry;
class Resources;
class Canvas;

class World {
public:
    // The world keeps references to platform and resources; both must outlive it.
    World(Platform& platform, Resources& resources);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The most recently created world that still exists.
    static World* Current();

    Platform& GetPlatform() { return platform_; }
    Resources& GetResources() { return resources_; }
    TimerService& Timers() { return *timers_; }
    TweenService& Tweens() { return *tweens_; }
    PointerInput& Pointer() { return *pointer_; }
    ComponentRegistry& Registry();

    // --- scenes ---
    // Loads at once: destroys every object of the previous scene except survivors, creates the
    // new objects, wakes and enables them, raises the scene-loaded notification. Starts run at
    // the next frame. Throws AssetError on a malformed or missing scene.
    void LoadScene(const std::string& name);
    // Asks for a load at the start of the next frame; safe to call from any callback.
    void RequestSceneLoad(const std::string& name);
    const std::string& SceneName() const { return sceneName_; }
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
    // the same value in two worlds or two states of one world.
    uint64_t ShapeVersion() const { return shapeVersion_; }
    void ShapeChanged();

    // Depth-first over every root, survivors first; hidden objects included unless activeOnly.
    SceneObject* Find(std::string_view name, bool activeOnly = false) const;
    template <class T> T* FindComponent(bool activeOnly = false) const;
    template <class T> std::vector<T*> FindComponents(bool activeOnly = false) const;

    // --- frame ---
    static constexpr float kFixedStep = 0.02f;
    void Frame(float dt);
    float Time() const { return time_; }
    uint64_t FrameCount() const { return frameCount_; }
    // True when something visible changed since the last call (for redraw-on-change).
    bool ConsumeDirty() { bool d = dirty_; dirty_ = false; return d; }
    void MarkDirty() { dirty_ = true; }
    // A component that animates by counting time in Update asks for the next frame, so the
    // window does not sleep between its pictures; asked again each frame it needs.
    void KeepAwake() { awake_ = true; }
    bool ConsumeAwake() { bool a = awake_; awake_ = false; return a; }
    void FlushDestroys();
    // Lays every root canvas over the current screen size (done each frame and on loads).
    void FitCanvases();
    // Work that can wait until a frame is on screen (starting the speech synthesiser): each task
    // runs once, after the frame loop's next present, in the order given.
    void AfterPresent(std::function<void()> task) { afterPresent_.push_back(std::move(task)); }
    // Runs and forgets the tasks given so far (a task may give more, for the next present).
    void RunAfterPresent();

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
    // Visits the roots in the order of Roots() without making a list; stops when visit says false.
    template <class Visit> bool EachRoot(const Visit& visit) const;
    void QueueDestroy(SceneObject& o);
    void QueueRemoval(Component& c);
    void RunStarts();
    void Attach(SceneObject& root);

    Platform& platform_;
    Resources& resources_;
    std::unique_ptr<TimerService> timers_;
    std::unique_ptr<TweenService> tweens_;
    std::unique_ptr<PointerInput> pointer_;
    std::vector<std::unique_ptr<SceneObject>> survivors_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> removalQueue_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Component*> frameWork_;
    std::vector<Canvas*> canvases_;  // the root canvases, as of canvasesShape_
    uint64_t canvasesShape_ = 0;
    std::vector<Component*> phase_;  // what the running phase updates; kept to save allocations
    bool frameWorkStale_ = false;
    uint64_t shapeVersion_ = 0;
    ListenerList<const std::string&> sceneListeners_;
    std::string sceneName_;
    std::string pendingScene_;
    std::vector<std::function<void()>> afterPresent_;
    float time_ = 0;
    float fixedAccumulator_ = 0;
    uint64_t frameCount_ = 0;
    bool dirty_ = true;
    bool awake_ = false;
    World* previousCurrent_ = nullptr;
};

template <class Visit>
bool World::EachRoot(const Visit& visit) const {
    for (auto& r : survivors_)
        if (!visit(*r)) return false;
    for (auto& r : roots_)
        if (!visit(*r)) return false;
    return true;
}

template <class T>
T* World::FindComponent(bool activeOnly) const {
    T* found = nullptr;
    EachRoot([&](SceneObject& r) { return (found = r.FindComponent<T>(activeOnly)) == nullptr; });
    return found;
}

template <class T>
std::vector<T*> World::FindComponents(bool activeOnly) const {
    std::vector<T*> out;
    EachRoot([&](SceneObject& r) {
        r.AddComponentsTo(out, activeOnly);
        return true;
    });
    return out;
}

}  // namespace engine
