#include "engine/world/World.h"

#include <chrono>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/assets/AssetLog.h"
#include "engine/platform/Platform.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Widgets.h"

namespace engine {

World::World(Platform& platform, Resources& resources)
    : SceneTree(*this, platform, resources),
      timers_(std::make_unique<TimerService>()),
      tweens_(std::make_unique<TweenService>()),
      pointer_(std::make_unique<PointerInput>(*this)) {
    UseServices(*timers_, *tweens_);
}

World::~World() {
    // Torn down here, not by the tree, so components see OnDisable/OnDestroy while services exist.
    TearDown();
    timers_->StopAll();
}

World* World::Current() {
    SceneTree* tree = SceneTree::Current();
    return tree ? &tree->GetWorld() : nullptr;
}

void World::FitCanvases() {
    const Vec2 screen = GetPlatform().GetDevice().screenSize;
    // Which roots are canvases changes only with the tree's shape; the fit itself is asked for
    // every time, since the screen may have changed.
    if (canvasesShape_ != ShapeVersion()) {
        canvasesShape_ = ShapeVersion();
        canvases_.clear();
        EachRoot([&](SceneObject& r) {
            if (auto* c = r.GetComponent<Canvas>()) canvases_.push_back(c);
            return true;
        });
    }
    for (size_t i = 0; i < canvases_.size(); ++i) canvases_[i]->Fit(screen);
}

void World::RequestSceneLoad(const std::string& name) { pendingScene_ = name; }

bool World::SceneReadAhead() {
    if (readAheadSeconds_ <= 0) return true;
    // A budget of work, not game time: the steady clock, as the frame's own length is.
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(readAheadSeconds_));
    return SceneLoader(GetResources()).ReadAhead(reading_, pendingScene_, [&] { return Clock::now() < until; });
}

void World::Frame(float dt) {
    if (!pendingScene_.empty() && SceneReadAhead()) {
        const std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        reading_ = {};
        // A broken scene asked for from a callback keeps the running one (LoadScene builds first).
        SkipOnAssetFault([&] { LoadScene(name); });
    }
    FitCanvases();
    pointer_->Dispatch();
    RunComponents(dt);
    timers_->Advance(dt);
    tweens_->Update(dt);
    if (tweens_->AnyShown()) MarkDirty();
    FlushDestroys();
    CountFrame();
}

}  // namespace engine
