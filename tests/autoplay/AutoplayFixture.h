// Automatic games in tests: the real assets (or a folder of small scenes written by the test),
// a platform with recorded sound, and games played through the real screens by the player.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/autoplay/AutoGame.h"
#include "game/GameManager.h"
#include "game/i18n/Localization.h"

class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        Localization::ResetForTests();
        platform_.SetAudio(std::make_unique<engine::RecordingAudio>());
        platform_.SetPreferences(std::make_unique<engine::Preferences>());
        UseAssets(GRANDSET_SOURCE_DIR "/assets");
    }
    ~AutoplayTest() override {
        Localization::ResetForTests();
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
    }

    void UseAssets(const std::filesystem::path& root) {
        resources_ = std::make_unique<engine::Resources>(root);
        platform_.GetAudio().Clips().SetResources(resources_.get());
    }
    // A folder of the test's own scenes, used instead of the game's assets.
    void WriteScene(const std::string& name, const std::string& json) {
        if (scratch_.empty()) {
            scratch_ = std::filesystem::temp_directory_path() / ("grandset-autoplay-" + std::to_string(std::random_device{}()));
            std::filesystem::create_directories(scratch_ / "Scenes");
            UseAssets(scratch_);
        }
        std::ofstream(scratch_ / "Scenes" / (name + ".json")) << json;
    }

    Autoplay::GameReport Play(Autoplay::GameSettings s) { return Autoplay::PlayGame(platform_, *resources_, s); }

    static std::string Events(const Autoplay::GameReport& r) {
        std::string all;
        for (const std::string& e : r.lastEvents) all += e + "\n";
        return all;
    }

    engine::Platform platform_;
    std::unique_ptr<engine::Resources> resources_;
    std::filesystem::path scratch_;
};
