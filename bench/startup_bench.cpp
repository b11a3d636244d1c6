// Start-up and memory of the game in a window, each against a bare SDL program (bare_sdl_window:
// a window and one presented frame) measured in the same run, with each renderer:
//   - exec to the first presented frame of "Main" (grandset --scene Main --frames 1 --verbose),
//     timed from just before the spawn to the line that says the frame is presented, with the
//     pictures kept from an earlier run (warm) and without any (cold: the first start ever), in
//     a kept-pictures folder of the benchmark's own;
//   - peak resident memory (the child's getrusage) of that run, and of a whole automatic game
//     drawn frame by frame in a window (this program again, with --whole-game).
// Needs a display; starts its own Xvfb when DISPLAY is unset.
//   startup_bench [--runs N] [--exe PATH] [--bare PATH] [--renderers software,opengl]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Display.h"
#include "bench/support/TimedRun.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Platform.h"
#include "engine/platform/linux/Memory.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/autoplay/AutoGame.h"

extern char** environ;

namespace {

std::filesystem::path BuildDir() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path().parent_path();
}



constexpr int kWarmStarts = 4;

long PeakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// One whole automatic game (seed 1) in a window, every frame offered to the window, which draws
// and presents what changed. Prints the renderer's name, the game's outcome and peak memory.
int WholeGame() {
    engine::KeepLargeBlocksWhileStarting();  // as the game's own main() does for a window
    RegisterGameComponents(engine::ComponentRegistry::Global());
    engine::Platform platform;
    const char* assets = std::getenv("GRANDSET_ASSETS");
    engine::Resources resources(assets && *assets ? std::filesystem::path(assets) : std::filesystem::path(GRANDSET_SOURCE_DIR) / "assets");
    platform.GetDevice().language = "en";
    platform.GetDevice().screenSize = {1334, 750};
    platform.SetPreferences(std::make_unique<engine::Preferences>());
    platform.GetAudio().Clips().SetResources(&resources);
    engine::WindowOptions options;
    options.verbose = true;  // says which renderer it drew with
    std::string error;
    std::unique_ptr<engine::Backend> window = engine::CreateSdlBackend(platform, resources, options, error);
    if (!window) {
        std::fprintf(stderr, "startup_bench: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    Autoplay::GameSettings settings;
    settings.seed = 1;
    settings.sameVoices = false;  // voice lines made and cached as in a child's game
    // Shown as the frame loop shows a frame; the window's own events are left alone, so nothing
    // but the automatic player touches the game.
    settings.afterFrame = [&](engine::World& world) {
        window->Present(world, false);
        world.RunAfterPresent();
    };
    const auto t0 = std::chrono::steady_clock::now();
    const Autoplay::GameReport report = Autoplay::PlayGame(platform, resources, settings);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    window.reset();
    std::fprintf(stderr, "whole game: %s after %d turns, %llu frames in %.1f s; peak memory %ld kB\n",
                 Autoplay::OutcomeName(report.outcome), report.turns, static_cast<unsigned long long>(report.frames), seconds, PeakKb());
    return report.Failed() ? 1 : 0;
}

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

std::string RendererLine(const std::string& output) {
    const auto at = output.find("renderer ");
    return at == std::string::npos ? "?" : output.substr(at + 9, output.find_first_of(" \n", at + 9) - at - 9);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    std::string exe = (BuildDir() / "app" / "grandset").string();
    std::string bare = (BuildDir() / "bench" / "bare" / "bare_sdl_window").string();
    std::vector<std::string> renderers{"software", "opengl"};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--whole-game") return WholeGame();
        if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--exe" && i + 1 < argc) exe = argv[++i];
        else if (a == "--bare" && i + 1 < argc) bare = argv[++i];
        else if (a == "--renderers" && i + 1 < argc) renderers = Split(argv[++i]);
        // Options meant for Google Benchmark programs (scripts/run-benchmarks) are ignored.
    }
    const pid_t xvfb = bench::EnsureDisplay();
    // Kept pictures of the benchmark's own, so neither the user's nor other runs' weigh in.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("grandset-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int failures = 0;
    auto fail = [&](const char* what, const bench::TimedRun& r) {
        std::fprintf(stderr, "startup_bench: %s failed (status %d):\n%s\n", what, r.status, r.output.c_str());
        ++failures;
    };
    std::printf("startup_bench: exec to first presented frame of Main and peak memory, median of %d runs, against %s\n", runs,
                bare.c_str());
    for (const std::string& renderer : renderers) {
        setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
        const std::vector<std::string> gameArgs{exe, "--scene", "Main", "--frames", "1", "--verbose"};
        const std::vector<std::string> bareArgs{bare};
        const std::filesystem::path warm = folder / "warm", cold = folder / "cold";
        setenv("XDG_CACHE_HOME", warm.c_str(), 1);
        // Warm the file cache, the kept pictures and Mesa's shader cache. The last settles only
        // after a few starts (each of the first ones still adds a shader or two and compiles them,
        // some 20-30 ms more with llvmpipe), and a child's start finds it settled.
        for (int i = 0; i < kWarmStarts; ++i) bench::RunTimed(gameArgs);
        bench::RunTimed(bareArgs);
        std::vector<double> gameMs, coldMs, bareMs, gameKb, bareKb;
        std::string drawnWith;
        // Alternating, so a machine that gets busier mid-run weighs on all alike.
        for (int i = 0; i < runs && !failures; ++i) {
            setenv("XDG_CACHE_HOME", warm.c_str(), 1);
            const bench::TimedRun g = bench::RunTimed(gameArgs);
            if (g.status != 0 || g.firstFrameMs < 0) { fail("the game", g); break; }
            std::filesystem::remove_all(cold);
            setenv("XDG_CACHE_HOME", cold.c_str(), 1);
            const bench::TimedRun c = bench::RunTimed(gameArgs);
            if (c.status != 0 || c.firstFrameMs < 0) { fail("the game without kept pictures", c); break; }
            coldMs.push_back(c.firstFrameMs);
            const bench::TimedRun b = bench::RunTimed(bareArgs);
            if (b.status != 0 || b.firstFrameMs < 0) { fail("the bare SDL program", b); break; }
            drawnWith = RendererLine(g.output);
            gameMs.push_back(g.firstFrameMs);
            bareMs.push_back(b.firstFrameMs);
            gameKb.push_back(static_cast<double>(g.maxRssKb));
            bareKb.push_back(static_cast<double>(b.maxRssKb));
        }
        if (failures) break;
        const bench::TimedRun whole = bench::RunTimed({(BuildDir() / "bench" / "startup_bench").string(), "--whole-game"});
        if (whole.status != 0) { fail("the whole game", whole); break; }
        const double wholeMiB = static_cast<double>(whole.maxRssKb) / 1024.0;
        const double bareMiB = bench::Median(bareKb) / 1024.0;
        std::printf("SDL_RENDER_DRIVER=%s (the game drew with %s):\n", renderer.c_str(), drawnWith.c_str());
        std::printf("  first frame: game %.1f ms, bare SDL %.1f ms, ratio %.2f (game min %.1f, max %.1f)\n", bench::Median(gameMs),
                    bench::Median(bareMs), bench::Median(gameMs) / bench::Median(bareMs), *std::min_element(gameMs.begin(), gameMs.end()),
                    *std::max_element(gameMs.begin(), gameMs.end()));
        std::printf("  first frame of a first start (no kept pictures): game %.1f ms, ratio %.2f\n", bench::Median(coldMs),
                    bench::Median(coldMs) / bench::Median(bareMs));
        std::printf("  peak memory to the first frame: game %.1f MiB, bare SDL %.1f MiB, ratio %.2f\n", bench::Median(gameKb) / 1024.0,
                    bareMiB, bench::Median(gameKb) / 1024.0 / bareMiB);
        const auto line = whole.output.find("whole game:");
        std::printf("  peak memory of a whole game: %.1f MiB, ratio %.2f to the bare SDL program (%s)\n", wholeMiB,
                    wholeMiB / bareMiB,
                    line == std::string::npos ? "?" : whole.output.substr(line, whole.output.find('\n', line) - line).c_str());
    }
    unsetenv("SDL_RENDER_DRIVER");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (xvfb) kill(xvfb, SIGTERM);
    return failures ? 1 : 0;
}
