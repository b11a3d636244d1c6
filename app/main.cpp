// grandset: picks the backend, opens the first scene and runs the frame loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/autoplay/AutoPlay.h"

#ifdef GRANDSET_HAS_SDL
#include "engine/backend/sdl/SdlBackend.h"
#endif

namespace {

std::string FirstScene(engine::Resources& resources) {
    for (const char* s : {"IntroA", "Main", "Gallery"})
        if (resources.Exists(std::string("Scenes/") + s, engine::Resources::TemplateExtensions())) return s;
    return "IntroA";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const engine::ParseResult parsed = engine::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "grandset: " << parsed.error << "\n" << engine::Usage();
        return 2;
    }
    const engine::Options& opt = parsed.options;
    if (opt.help) { std::cout << engine::Usage(); return 0; }
    if (opt.version) { std::cout << "grandset " << GRANDSET_VERSION << "\n"; return 0; }

    engine::log::SetVerbose(opt.verbose);
    RegisterGameComponents(engine::ComponentRegistry::Global());
    engine::Platform platform;
    engine::Resources resources(engine::Resources::LocateRoot(argv[0]));
    platform.GetDevice().language = opt.lang.empty() ? engine::SystemLanguage() : opt.lang;
    platform.GetDevice().screenSize = {static_cast<float>(opt.width), static_cast<float>(opt.height)};
    platform.GetRandom().Seed(opt.seed.value_or(1));
    platform.SetPreferences(std::make_unique<engine::Preferences>(engine::Preferences::DefaultFile()));
    platform.GetAudio().Clips().SetResources(&resources);

    std::unique_ptr<engine::Backend> backend;
    if (!opt.headless) {
        platform.SetClock(std::make_unique<engine::SystemClock>());
        platform.SetUrlOpener(std::make_unique<engine::SystemUrlOpener>());
#ifdef GRANDSET_HAS_SDL
        std::string error;
        backend = engine::CreateSdlBackend(platform, resources, opt, error);
        if (!backend) {
            std::cerr << "grandset: cannot open a window: " << error << "\n";
            return 1;
        }
#else
        std::cerr << "grandset: this build has no window backend; use --headless\n";
        return 1;
#endif
    }
    platform.GetAudio().muted = opt.mute;

    if (opt.autoplay > 0 || opt.monkey > 0 || !opt.replay.empty()) {
        // Automatic games make their own worlds, one a game; they read no preferences file.
        platform.SetPreferences(std::make_unique<engine::Preferences>());
        if (!opt.replay.empty()) return Autoplay::RunReplay(opt.replay, platform, resources, std::cout, std::cerr);
        Autoplay::RunSettings run;
        run.games = opt.autoplay > 0 ? opt.autoplay : opt.monkey;
        run.monkey = opt.monkey > 0;
        run.firstSeed = opt.seed.value_or(1);
        run.scene = opt.scene;
        return Autoplay::RunGames(run, platform, resources, std::cout, std::cerr);
    }
    engine::World world(platform, resources);
    const std::string scene = opt.scene.empty() ? FirstScene(resources) : opt.scene;

    if (opt.headless) {
        engine::HeadlessDriver driver(world);
        try {
            // A script chooses its own scenes unless one is named on the command line.
            if (opt.script.empty() || !opt.scene.empty()) world.LoadScene(scene);
        } catch (const engine::AssetError& e) {
            std::cerr << "grandset: " << e.what() << "\n";
            return 2;
        }
        if (!opt.script.empty()) {
            std::ifstream in(opt.script);
            if (!in) { std::cerr << "grandset: cannot open script " << opt.script << "\n"; return 2; }
            engine::ScriptRunner runner(world, driver);
            return runner.Run(in, opt.script, std::cout, std::cerr);
        }
        driver.Wait(opt.frames > 0 ? static_cast<float>(opt.frames) * engine::HeadlessDriver::kFrameSeconds : 1.0f);
        return 0;
    }

    try {
        world.LoadScene(scene);
    } catch (const engine::AssetError& e) {
        std::cerr << "grandset: " << e.what() << "\n";
        return 2;
    }
    // The frame loop. Game time follows the real clock, at most 60 frames a second (the
    // present blocks on vertical sync where there is one; Xvfb has none, so the loop also sleeps
    // out the rest of each frame). When nothing changed it sleeps until input or the next timer,
    // waking at least once a second. With --frames it runs that many steps of 1/60 s back to
    // back, so screenshots and benchmarks are repeatable.
    using LoopClock = std::chrono::steady_clock;
    constexpr float kMaxStep = 0.1f;  // a stall (window dragged, machine busy) is not a leap
    constexpr float kIdleWake = 1.0f;  // also redraws then: a field set without marking the world dirty still shows
    const bool fixedSteps = opt.frames > 0;
    int frame = 0;
    bool slept = false;
    auto last = LoopClock::now();
    auto lastForced = last;
    while (!platform.QuitRequested()) {
        if (!backend->PumpEvents(world)) break;
        const auto start = LoopClock::now();
        float dt = std::chrono::duration<float>(start - last).count();
        last = start;
        if (fixedSteps || frame == 0) dt = engine::HeadlessDriver::kFrameSeconds;
        else if (!slept) dt = std::min(dt, kMaxStep);
        world.Frame(dt);
        // Peek at the change flag: the backend consumes it when it draws.
        const bool changed = world.ConsumeDirty();
        if (changed) world.MarkDirty();
        const bool force = frame < 2 || start - lastForced >= std::chrono::duration<float>(kIdleWake);
        if (force) lastForced = start;
        backend->Present(world, force);
        ++frame;
        if (opt.frames > 0 && frame >= opt.frames) {
            if (!opt.screenshot.empty() && !backend->Screenshot(opt.screenshot)) return 1;
            break;
        }
        if (fixedSteps) continue;
        slept = !changed && world.Tweens().Count() == 0;
        if (slept) {
            backend->WaitForInput(std::min(world.Timers().NextDue(), kIdleWake));
        } else {
            const auto next = start + std::chrono::duration_cast<LoopClock::duration>(
                                          std::chrono::duration<float>(engine::HeadlessDriver::kFrameSeconds));
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
}
