// The common ground of the game's headless tests: a platform with a manual clock and recorded
// sound, the real assets, a world and a driver, and a registry that starts and ends empty.
// Fixtures derive from it and add what their subsystem needs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/i18n/Localization.h"

class HeadlessGameTest : public ::testing::Test {
protected:
    static constexpr int64_t kStartTicks = 638400000000000000;

    HeadlessGameTest() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        Localization::ResetForTests();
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
    ~HeadlessGameTest() override {
        driver_.reset();
        world_.reset();
        Localization::ResetForTests();
    }

    engine::Platform platform_;
    engine::ManualClock* clock_ = nullptr;
    engine::RecordingAudio* audio_ = nullptr;
    std::unique_ptr<engine::Resources> resources_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

// Gives a space an owner marker the way a purchase does, leaving whose turn it is and where the
// owner stands as they were.
inline void GiveOwnerMarker(Managers::PlayerManager& pm, Managers::TileNames t, Managers::PlayerNames owner) {
    const Managers::PlayerNames active = pm.ActivePlayer;
    const Managers::TileNames where = pm.CurrentPlayers.at(owner).CurrentLocation;
    pm.ActivePlayer = owner;
    pm.CurrentPlayers.at(owner).CurrentLocation = t;
    pm.AddOwnerIcon();
    pm.CurrentPlayers.at(owner).CurrentLocation = where;
    pm.ActivePlayer = active;
}
