// Loads the real board scene headless, as the game does: the scene's own root wakes and makes the
// real managers. The clock is manual (so every reseeded draw is known) and the audio is recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"
#include "game/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/screens/UIManager.h"

namespace screenstest {

class ScreensFixture : public ::testing::Test {
protected:
    static constexpr int64_t kStartTicks = 638400000000000000;

    ScreensFixture() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        Managers::GameManager::ResetRegistry();
        auto clock = std::make_unique<engine::ManualClock>(kStartTicks);
        clock_ = clock.get();
        platform_.SetClock(std::move(clock));
        auto audio = std::make_unique<engine::RecordingAudio>();
        audio_ = audio.get();
        platform_.SetAudio(std::move(audio));
        resources_ = std::make_unique<engine::Resources>(GRANDSET_SOURCE_DIR "/assets");
        platform_.GetAudio().Clips().SetResources(resources_.get());
        world_ = std::make_unique<engine::World>(platform_, *resources_);
        driver_ = std::make_unique<engine::HeadlessDriver>(*world_);
    }
    ~ScreensFixture() override {
        driver_.reset();
        world_.reset();
        Managers::GameManager::ResetRegistry();
    }

    void LoadBoard(const std::string& scene = "Main") {
        world_->LoadScene(scene);
        driver_->Frame();
    }

    Managers::UIManager& Screens() { return *Managers::GameManager::myUIManager; }
    Managers::PlayerManager& Players() { return *Managers::GameManager::myPlayerManager; }
    engine::SceneObject* Find(const std::string& name) { return world_->Find(name); }
    bool Shown(const std::string& name) {
        engine::SceneObject* o = world_->Find(name);
        return o && o->Shown();
    }
    bool ActiveSelf(const std::string& name) {
        engine::SceneObject* o = world_->Find(name);
        return o && o->ActiveSelf();
    }
    std::string LabelText(engine::SceneObject* o) {
        auto* label = o ? o->FindComponent<engine::Label>() : nullptr;
        return label ? label->text : std::string("<no label>");
    }

    engine::Platform platform_;
    engine::ManualClock* clock_ = nullptr;
    engine::RecordingAudio* audio_ = nullptr;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace screenstest
