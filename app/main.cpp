// grandset: reads the command line, sets up the platform, opens the first scene and hands it to
// the frame loop, in a window or headless.
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/FrameLoop.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/headless/ScriptRunner.h"
#include "engine/core/Log.h"
#include "app/CommandLine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/linux/Files.h"
#include "engine/platform/linux/Memory.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/GameInfo.h"
#include "game/autoplay/AutoPlay.h"

#ifdef GRANDSET_HAS_SDL
#include "engine/backend/sdl/SdlBackend.h"
#endif
#ifdef GRANDSET_WEB_PAGE
#include "app/WebLoop.h"
#endif

namespace {

std::string FirstScene(engine::Resources& resources) {
    for (const char* s : {"IntroA", "Main", "Gallery"})
        if (resources.Exists(std::string("Scenes/") + s, engine::Resources::TemplateExtensions())) return s;
    return "IntroA";
}

void SetUpPlatform(engine::Platform& platform, engine::Resources& resources, const App::Options& opt) {
    platform.App() = GameIdentity();
    platform.GetDevice().language = opt.lang.empty() ? engine::SystemLanguage() : opt.lang;
    platform.GetDevice().screenSize = {static_cast<float>(opt.width), static_cast<float>(opt.height)};
    platform.GetRandom().Seed(opt.seed.value_or(1));
    platform.SetPreferences(std::make_unique<engine::Preferences>(engine::Preferences::DefaultFile(platform.App().program)));
    platform.GetAudio().Clips().SetResources(&resources);
    if (!opt.headless) {
        platform.SetClock(std::make_unique<engine::SystemClock>());
        platform.SetUrlOpener(std::make_unique<engine::SystemUrlOpener>());
    }
}

// A window runs `meanwhile` while its graphics libraries load; headless runs it not at all.
std::unique_ptr<engine::Backend> OpenBackend(engine::Platform& platform, engine::Resources& resources,
                                             const App::Options& opt, const std::function<void()>& meanwhile) {
    if (opt.headless) return std::make_unique<engine::HeadlessBackend>();
#ifdef GRANDSET_HAS_SDL
    std::string error;
    engine::WindowOptions window;
    window.firstScene = opt.scene;
    window.fullscreen = opt.fullscreen;
    window.width = opt.width;
    window.height = opt.height;
    window.mute = opt.mute;
    window.verbose = opt.verbose;
#ifdef GRANDSET_WEB_PAGE
    // A browser shows nothing new until a frame hands back: a scene's pictures are made a slice
    // a frame, so no frame holds the page for long.
    window.pictureSliceSeconds = 0.010;
    // The page keeps the canvas's pixels between frames (page.js), so a frame redraws only the
    // rectangles that changed.
    window.gpuKeepsFrame = true;
#endif
    auto backend = engine::CreateSdlBackend(platform, resources, window, error, meanwhile);
    if (!backend) std::cerr << engine::log::ProgramName() << ": cannot open a window: " << error << "\n";
    return backend;
#else
    (void)platform, (void)resources, (void)meanwhile;
    std::cerr << engine::log::ProgramName() << ": this build has no window backend; use --headless\n";
    return nullptr;
#endif
}

constexpr size_t kMostScriptBytes = size_t{16} << 20;

int RunScript(engine::World& world, const std::string& file) {
    // A folder opens as a stream that reads nothing, which would pass as an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        std::cerr << engine::log::ProgramName() << ": the script " << file << " is a folder, not a file\n";
        return 2;
    }
    engine::HeadlessDriver driver(world);
    engine::ScriptRunner runner(world, driver);
    // "-": commands from standard input, each run as it arrives.
    if (file == "-") return runner.RunStreaming(std::cin, "stdin", std::cout, std::cerr);
    // Only a regular file: a FIFO or a device could hold or stream without end; a pipe is
    // asked for with "-".
    std::string text, why;
    if (!engine::os::ReadRegularFile(file, kMostScriptBytes, text, why)) {
        std::cerr << engine::log::ProgramName() << ": cannot open script " << file << (why.empty() ? "" : " (" + why + ")")
                  << "\n";
        return 2;
    }
    std::istringstream in(text);
    return runner.Run(in, file, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    const engine::AppIdentity app = GameIdentity();
    engine::log::SetProgramName(app.program);
    const App::ParseResult parsed = App::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << app.program << ": " << parsed.error << "\n" << App::Usage(app.program);
        return 2;
    }
    const App::Options& opt = parsed.options;
    if (opt.help) { std::cout << App::Usage(app.program); return 0; }
    if (opt.version) { std::cout << app.program << " " << GRANDSET_VERSION << "\n"; return 0; }

    // A window hands large blocks back once its first frame is shown.
    if (opt.headless) engine::ReturnLargeBlocksToTheSystem();
    else engine::KeepLargeBlocksWhileStarting();
    engine::log::SetVerbose(opt.verbose);
    RegisterGameComponents(engine::ComponentRegistry::Global());
    engine::Platform platform;
    engine::Resources resources(engine::Resources::LocateRoot(argv[0], app.program));
    engine::log::Info("assets from " + resources.Root().string());
    SetUpPlatform(platform, resources, opt);
    // A script chooses its own scenes unless one is named on the command line.
    const bool automatic = opt.autoplay > 0 || opt.monkey > 0 || !opt.replay.empty();
    const std::string firstScene = automatic || (!opt.script.empty() && opt.scene.empty()) ? std::string()
                                   : opt.scene.empty()                                      ? FirstScene(resources)
                                                                                            : opt.scene;
    // In a window, the first scene is built (its files read and parsed) while the graphics
    // libraries load, so loading it below only copies the built tree. A fault is left for that
    // load to report, after the window is open as before.
    const auto buildFirstScene = [&] {
        if (firstScene.empty()) return;
        try {
            engine::SceneLoader(resources).BuildAhead(firstScene);
        } catch (const engine::AssetError&) {
        }
    };
    std::unique_ptr<engine::Backend> backend = OpenBackend(platform, resources, opt, buildFirstScene);
    if (!backend) return 1;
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
#ifdef GRANDSET_WEB_PAGE
    // The next scene's files are parsed a slice a frame while the running one plays on.
    if (!opt.headless) world.SetSceneReadAhead(0.008);
#endif
    try {
        if (!firstScene.empty()) world.LoadScene(firstScene);
    } catch (const engine::AssetError& e) {
        std::cerr << app.program << ": " << e.what() << "\n";
        return 2;
    }
    if (!opt.script.empty()) return RunScript(world, opt.script);

    // Headless runs a second of game time unless told how many frames; the window runs until
    // closed, or at fixed steps for --frames so screenshots and benchmarks are repeatable.
    engine::SteadyLoopClock steady;
    engine::ManualLoopClock stepped(&platform);
    engine::LoopClock& clock = opt.headless ? static_cast<engine::LoopClock&>(stepped) : steady;
    const bool fixed = opt.headless || opt.frames > 0;
    engine::FrameLoop loop(world, *backend, clock, fixed ? engine::FrameLoop::Pace::FixedSteps : engine::FrameLoop::Pace::RealTime);
    const int frames = opt.frames > 0 ? opt.frames : opt.headless ? 60 : 0;
#ifdef GRANDSET_WEB_PAGE
    // A page hands every frame back to the browser.
    if (!fixed) web::RunInBrowser(loop, world);
#endif
    return loop.Run(frames, opt.screenshot);
}
