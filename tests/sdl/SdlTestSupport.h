// Helpers for the window tests: run the real program to a screenshot, open an in-process window
// (skipping cleanly when no display can be opened), read pixels in the engine's screen
// coordinates (origin bottom-left, y up) and find where a scene puts its objects.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/Backend.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Math.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"

extern char** environ;

namespace sdltest {

inline std::filesystem::path AssetsDir() { return std::filesystem::path(GRANDSET_SOURCE_DIR) / "assets"; }

inline std::filesystem::path TempFile(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("grandset-sdl-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A screenshot read in screen coordinates: (0, 0) is the bottom-left pixel.
struct Shot {
    engine::RgbaImage image;
    int Width() const { return image.width; }
    int Height() const { return image.height; }
    Rgb At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, image.width - 1);
        const int py = std::clamp(image.height - 1 - static_cast<int>(y), 0, image.height - 1);
        const uint8_t* p = image.At(px, py);
        return {p[0], p[1], p[2]};
    }
    // Pixels inside screen rectangle r (bottom-left origin) for which pred holds.
    template <class Pred>
    int Count(engine::Rect r, Pred pred) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (pred(At(static_cast<float>(x), static_cast<float>(y)))) ++n;
        return n;
    }
};

inline bool Near(Rgb c, Rgb want, int tolerance = 24) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance && std::abs(c.b - want.b) <= tolerance;
}

inline Rgb Hex(const char* hex) {
    const engine::Color c = engine::Color::FromHex(hex);
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255))};
}

// Runs the program with these arguments; returns its exit status (-1 when it could not start).
inline int RunProgram(const std::vector<std::string>& args) {
    std::vector<std::string> all{GRANDSET_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, GRANDSET_EXE, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

// The Gallery through the real program: --scene Gallery --screenshot --frames N [--size WxH].
// Skips the calling test when there is no display.
// renderer: empty for SDL's choice, or an SDL render driver name ("software").
inline bool ShootGallery(int frames, const std::string& size, Shot& out, std::string& why, const std::string& renderer = {}) {
    const auto file = TempFile("gallery-" + std::to_string(frames) + "-" + size + renderer + ".png");
    std::vector<std::string> args{"--scene", "Gallery", "--mute", "--screenshot", file.string(), "--frames", std::to_string(frames)};
    if (!size.empty()) { args.push_back("--size"); args.push_back(size); }
    if (!renderer.empty()) setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
    const int status = RunProgram(args);
    if (!renderer.empty()) unsetenv("SDL_RENDER_DRIVER");
    if (status != 0) { why = "grandset exited with " + std::to_string(status); return false; }
    std::string error;
    if (!engine::LoadPng(file.string(), out.image, &error)) { why = "cannot read " + file.string() + ": " + error; return false; }
    return true;
}

// The Gallery loaded headless at a screen size, to ask where its objects are.
struct SceneLayout {
    engine::Platform platform;
    engine::Resources resources{AssetsDir()};
    std::unique_ptr<engine::World> world;
    SceneLayout(const std::string& scene, engine::Vec2 screen) {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        platform.GetDevice().screenSize = screen;
        platform.GetAudio().Clips().SetResources(&resources);
        world = std::make_unique<engine::World>(platform, resources);
        world->LoadScene(scene);
        engine::HeadlessDriver(*world).Frame();
    }
    // The object's rectangle on screen (its bounding box), in pixels.
    engine::Rect RectOf(const std::string& name) const {
        engine::SceneObject* o = world->Find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {};
        engine::Vec3 c[4];
        o->WorldCorners(c);
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (auto& p : c) { x0 = std::min(x0, p.x); x1 = std::max(x1, p.x); y0 = std::min(y0, p.y); y1 = std::max(y1, p.y); }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// A point at fractions (fx from the left, fy from the TOP, as one reads a drawing) of a rect.
inline engine::Vec2 At(engine::Rect r, float fx, float fyFromTop) {
    return {r.x + r.width * fx, r.y + r.height * (1 - fyFromTop)};
}
inline engine::Rect Inset(engine::Rect r, float f) {
    return {r.x + r.width * f, r.y + r.height * f, r.width * (1 - 2 * f), r.height * (1 - 2 * f)};
}

struct Window;
// Whether a window can be opened here at all (asked once per test program).
bool DisplayAvailable();

// An in-process window over a world, for tests that build their own objects.
struct Window {
    engine::Platform platform;
    engine::Resources resources{AssetsDir()};
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::World> world;
    std::string error;
    bool Open(int width = 640, int height = 480, double pictureSliceSeconds = 0) {
        if (!HaveDisplay()) { error = "no display"; return false; }
        engine::WindowOptions o;
        o.width = width;
        o.height = height;
        o.mute = true;
        o.pictureSliceSeconds = pictureSliceSeconds;
        backend = engine::CreateSdlBackend(platform, resources, o, error);
        if (!backend) return false;
        world = std::make_unique<engine::World>(platform, resources);
        return true;
    }
    // Runs a frame, draws it and reads it back.
    Shot Draw() {
        world->Frame(engine::HeadlessDriver::kFrameSeconds);
        backend->Present(*world, true);
        Shot s;
        const auto file = TempFile("window.png");
        EXPECT_TRUE(backend->Screenshot(file.string()));
        EXPECT_TRUE(engine::LoadPng(file.string(), s.image));
        return s;
    }
    ~Window() {
        world.reset();
        backend.reset();
    }
};

inline bool DisplayAvailable() {
    static const bool available = [] {
        Window probe;
        return probe.Open(320, 240);
    }();
    return available;
}

}  // namespace sdltest
