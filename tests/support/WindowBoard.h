// The board scene in a real window, for the tests that look at what a child sees: a manual clock,
// muted sound and the real assets. Fixtures inherit it beside their gtest base, open it in SetUp
// (skipping when no window can be opened) and save each moment under the build folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/RgbaImage.h"
#include "engine/backend/Backend.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "game/i18n/Localization.h"

class WindowBoard {
protected:
    // Opens a window of that size and loads "Main"; empty, or why no window could be opened.
    std::string OpenBoard(int width, int height, const std::string& language = {}) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return "no display";
        RegisterGameComponents(engine::ComponentRegistry::Global());
        Localization::ResetForTests();
        clock_ = new engine::ManualClock(638400000000000000);
        platform_.SetClock(std::unique_ptr<engine::Clock>(clock_));
        if (!language.empty()) platform_.GetDevice().language = language;
        engine::WindowOptions o;
        o.width = width;
        o.height = height;
        o.mute = true;
        std::string error;
        backend_ = engine::CreateSdlBackend(platform_, resources_, o, error);
        if (!backend_) return error.empty() ? std::string("no window") : error;
        world_ = std::make_unique<engine::World>(platform_, resources_);
        driver_ = std::make_unique<engine::HeadlessDriver>(*world_);
        world_->LoadScene("Main");
        return {};
    }
    void CloseBoard() {
        driver_.reset();
        world_.reset();
        backend_.reset();
        Localization::ResetForTests();
    }
    // Draws the world now, saves it as <build>/<folder>/<name>.png and reads it back.
    engine::RgbaImage ShootBoard(const std::string& folder, const std::string& name) {
        backend_->Present(*world_, true);
        const auto dir = std::filesystem::path(GRANDSET_BINARY_DIR) / folder;
        std::filesystem::create_directories(dir);
        const auto file = dir / (name + ".png");
        EXPECT_TRUE(backend_->Screenshot(file.string()));
        engine::RgbaImage image;
        EXPECT_TRUE(engine::LoadPng(file.string(), image));
        return image;
    }

    engine::Platform platform_;
    engine::ManualClock* clock_ = nullptr;
    engine::Resources resources_{GRANDSET_SOURCE_DIR "/assets"};
    std::unique_ptr<engine::Backend> backend_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};
