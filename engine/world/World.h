// The running game world: a scene tree (engine/scene/SceneTree.h) with the services its
// components reach (timers, tweens, pointer input) and the frame that drives them all.
//
// One frame, in this order (Frame()):
//   1. a scene load requested during the last frame is carried out (once it is read and built
//      ahead, with a read-ahead slice)
//   2. queued pointer input is dispatched
//   3. physics steps at a fixed 0.02 s
//   4. Start for components that have not started, then Update
//   5. the timer service, then the tween service
//   6. deferred destroys and component removals, looping while destroys cause more
// The tree may change during any of these; the change is either safe (Refs) or deferred to 6.
// An AssetError escaping a callback of 1-5 is reported once and skipped (SkipOnAssetFault): a
// frame never ends the program over a broken asset.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneTree.h"

namespace engine {

class PointerInput;
class Canvas;

class World : public SceneTree {
public:
    // The world keeps references to platform and resources; both must outlive it.
    World(Platform& platform, Resources& resources);
    ~World() override;

    // The most recently created world that still exists.
    static World* Current();

    PointerInput& Pointer() { return *pointer_; }

    // Asks for a load at the start of the next frame; safe to call from any callback. With a
    // read-ahead slice, the scene's files are first parsed a slice a frame and the scene built
    // in a frame of its own (SceneLoader::ReadAhead) while the running scene plays on, and the
    // load, which then only copies it, comes at the start of a frame after.
    void RequestSceneLoad(const std::string& name);
    // Seconds of parsing a frame for a requested scene (0, the default: none ahead, the load
    // comes at the next frame whatever it costs).
    void SetSceneReadAhead(double seconds) { readAheadSeconds_ = seconds; }
    // The scene asked for and not loaded yet (empty when none).
    const std::string& PendingScene() const { return pendingScene_; }

    void Frame(float dt);
    // Lays every root canvas over the current screen size (done each frame and on loads).
    void FitCanvases() override;

private:
    // True once the requested scene's files are read ahead (at once without a slice).
    bool SceneReadAhead();
    std::unique_ptr<TimerService> timers_;
    std::unique_ptr<TweenService> tweens_;
    std::unique_ptr<PointerInput> pointer_;
    std::vector<Canvas*> canvases_;  // the root canvases, as of canvasesShape_
    uint64_t canvasesShape_ = 0;
    std::string pendingScene_;
    double readAheadSeconds_ = 0;
    SceneLoader::Reading reading_;
};

}  // namespace engine
