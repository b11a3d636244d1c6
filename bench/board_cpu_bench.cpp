// Processor time of the game in a real window, in the share of one core it takes: the board of
// "Main" run by the game's own frame loop at real time, with sound, while a child plays the
// first turn. Three stretches are measured with getrusage (every thread of this process):
//   plane and die   the plane crossing the sky and dropping the die by parachute
//   die and token   the die thrown, rolling, and the token walking the spaces
//   still           nothing moving: the opening panel over the board, its voice line over
// Budgets: at most 5 % of a core while the board animates, at most 0.5 % while it is still.
// Needs a display; starts its own Xvfb (1334 x 750) when DISPLAY is unset, and then also reports
// the X server's own time; skipped where no window opens. SDL_AUDIODRIVER defaults to dummy.
//   board_cpu_bench [--still SECONDS] [--runs N] [--shots DIR]
// --shots saves a screenshot in the middle of each stretch, to see what was measured.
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
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Display.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/FrameLoop.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"
#include "game/GameComponents.h"
#include "game/GameInfo.h"

extern char** environ;

namespace {

constexpr double kAnimatedBudget = 5.0, kStillBudget = 0.5;  // percent of one core


double OwnCpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// User and system time of another process, from /proc/PID/stat (0 when unreadable).
double ProcessCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < text.size()) {
        const size_t end = text.find(' ', at);
        fields.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    if (fields.size() < 13) return 0;  // utime and stime are fields 14 and 15 of the line
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Stretch {
    const char* name;
    double seconds = 0, cpu = 0, server = 0;
    int presents = 0, frames = 0;
    int64_t pixels = 0;
    double Percent() const { return seconds > 0 ? 100 * cpu / seconds : 0; }
};

class Board {
public:
    Board(engine::Platform& platform, engine::Resources& resources, engine::Backend& backend)
        : world_(platform, resources), backend_(backend), loop_(world_, backend, clock_, engine::FrameLoop::Pace::RealTime) {
        world_.LoadScene("Main");
    }
    // Runs the real loop for `seconds` of wall time.
    void Run(double seconds) {
        const double end = clock_.Now() + seconds;
        while (clock_.Now() < end) {
            loop_.Step();
            loop_.Idle();
        }
    }
    // Runs it and measures: this process's processor time, the X server's, what was presented.
    Stretch Measure(const char* name, double seconds, pid_t server, const std::string& shot = {}) {
        Stretch s{name};
        const engine::WindowStats before = engine::GetWindowStats(backend_);
        const int frames0 = loop_.Frames();
        const double cpu0 = OwnCpuSeconds(), server0 = server ? ProcessCpuSeconds(server) : 0, t0 = clock_.Now();
        if (shot.empty()) {
            Run(seconds);
        } else {
            Run(seconds / 2);
            backend_.Screenshot(shot);
            Run(seconds / 2);
        }
        s.seconds = clock_.Now() - t0;
        s.cpu = OwnCpuSeconds() - cpu0;
        s.server = server ? ProcessCpuSeconds(server) - server0 : 0;
        const engine::WindowStats after = engine::GetWindowStats(backend_);
        s.presents = after.presents - before.presents;
        s.frames = loop_.Frames() - frames0;
        s.pixels = after.presentedPixels - before.presentedPixels;
        return s;
    }
    bool Click(const std::string& name) {
        engine::SceneObject* o = world_.Find(name, true);
        if (!o) return false;
        world_.Pointer().Press(o->ScreenCenter());
        Run(0.05);
        world_.Pointer().Release(o->ScreenCenter());
        Run(0.05);
        return true;
    }
    // A flick: pressed on the object, moved by `delta` over `seconds`, released.
    bool Flick(const std::string& name, engine::Vec2 delta, double seconds) {
        engine::SceneObject* o = world_.Find(name, true);
        if (!o) return false;
        const engine::Vec2 from = o->ScreenCenter();
        world_.Pointer().Press(from);
        loop_.Step();
        const double t0 = clock_.Now();
        for (double t = 0; t < 1; t = (clock_.Now() - t0) / seconds) {
            world_.Pointer().Move(from + delta * static_cast<float>(t));
            loop_.Step();
            loop_.Idle();
        }
        world_.Pointer().Release(from + delta);
        loop_.Step();
        return true;
    }

private:
    engine::World world_;
    engine::Backend& backend_;
    engine::SteadyLoopClock clock_;
    engine::FrameLoop loop_;
};

void Print(const Stretch& s, double budget, bool withServer) {
    std::printf("%-14s %5.1f s  %6.2f %% of a core (budget %.1f %%)%s  %4d frames, %4d presented, %.1f screens of pixels", s.name, s.seconds,
                s.Percent(), budget, s.Percent() <= budget ? "" : "  OVER", s.frames, s.presents,
                static_cast<double>(s.pixels) / (1334.0 * 750.0));
    if (withServer) std::printf("  X server %.2f %%", s.seconds > 0 ? 100 * s.server / s.seconds : 0);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    double still = 10;
    int runs = 1;
    std::string shots;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--still" && i + 1 < argc) still = std::max(1.0, std::atof(argv[++i]));
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--shots" && i + 1 < argc) shots = argv[++i];
        // Options meant for Google Benchmark programs (scripts/run-benchmarks) are ignored.
    }
    const pid_t xvfb = bench::EnsureDisplay();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterGameComponents(engine::ComponentRegistry::Global());
    int status = 0;
    for (int run = 0; run < runs && status == 0; ++run) {
        engine::Platform platform;
        platform.App() = GameIdentity();
        // A fixed time of day: the game reseeds from it, so every run throws the same face and
        // walks the same spaces, and two builds compare.
        platform.SetClock(std::make_unique<engine::ManualClock>());
        platform.SetPreferences(std::make_unique<engine::Preferences>());  // nothing saved
        engine::Resources resources(std::filesystem::path(GRANDSET_SOURCE_DIR) / "assets");
        platform.GetAudio().Clips().SetResources(&resources);
        engine::WindowOptions options;
        options.width = 1334;
        options.height = 750;
        platform.GetDevice().screenSize = {1334, 750};
        std::string error;
        std::unique_ptr<engine::Backend> backend = engine::CreateSdlBackend(platform, resources, options, error);
        if (!backend) {
            // Like the other window benchmarks: skipped, not failed, where no window opens.
            std::printf("board_cpu_bench: skipped, no window: %s\n", error.c_str());
            break;
        }
        {
            Board board(platform, resources, *backend);
            board.Run(5);  // the opening panel comes up and its voice line ends
            auto shot = [&](const char* name) { return shots.empty() ? std::string() : shots + "/" + name + ".png"; };
            if (!shots.empty()) std::filesystem::create_directories(shots);
            const Stretch quiet = board.Measure("still", still, xvfb, shot("still"));
            if (!board.Click("OKButton") || !board.Click("OKButton")) {
                std::fprintf(stderr, "board_cpu_bench: no opening panel to close\n");
                status = 1;
            } else {
                const Stretch drop = board.Measure("plane and die", 3.4, xvfb, shot("plane-and-die"));
                board.Run(3);  // the die lands
                board.Flick("RollingDice", {90, 45}, 0.15);
                const Stretch walk = board.Measure("die and token", 4.0, xvfb, shot("die-and-token"));
                std::printf("run %d (SDL_AUDIODRIVER=%s):\n", run + 1, std::getenv("SDL_AUDIODRIVER"));
                Print(drop, kAnimatedBudget, xvfb != 0);
                Print(walk, kAnimatedBudget, xvfb != 0);
                Print(quiet, kStillBudget, xvfb != 0);
            }
        }
        backend.reset();
    }
    if (xvfb) kill(xvfb, SIGTERM);
    return status;
}
