// Paying by hand on the real board scene. Bills are made for each payment and destroyed when
// the bank takes them (ten at most), so the frames that matter are those of a ten-bill payment:
//   BM_TenBillsFlyAndPunch   CPU time per frame of a 5-dollar rent on a whole set, from the
//                            panel opening through ten bills flying out of the wallet, the ten
//                            drops with their bank swells and punches, to the end of the sum.
//                            Drawn with SDL's software renderer at 1334 x 750 when a display is
//                            there (Xvfb is fine), else the game's own work only.
//                            Budget: mean 4 ms, worst 16 ms (one frame at 60 a second).
//   BM_DropToNarratedCount   from a bill's release over the bank to the narrator's count clip
//                            starting: the game time is the bank's swell (0.3 s, by design);
//                            the CPU time is what the frames in between cost, the count's voice
//                            made on the spot included. Budget: 20 ms of CPU.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/Backend.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/screens/UIManager.h"

namespace {

using Managers::GameManager;
using Managers::PlayerNames;
using Managers::TileNames;
using Clock = std::chrono::steady_clock;

struct Board {
    engine::Platform platform;
    engine::RecordingAudio* audio = nullptr;
    engine::Resources resources{std::filesystem::path(GRANDSET_SOURCE_DIR) / "assets"};
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::HeadlessDriver> driver;

    explicit Board(bool draw) {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        platform.SetClock(std::make_unique<engine::ManualClock>(638400000000000000));
        if (draw && std::getenv("DISPLAY")) {
            setenv("SDL_RENDER_DRIVER", "software", 1);
            engine::WindowOptions o;
            o.mute = true;
            std::string error;
            backend = engine::CreateSdlBackend(platform, resources, o, error);
        }
        if (!backend) {
            auto recording = std::make_unique<engine::RecordingAudio>();
            audio = recording.get();
            platform.SetAudio(std::move(recording));
            platform.GetAudio().Clips().SetResources(&resources);
        }
        world = std::make_unique<engine::World>(platform, resources);
        driver = std::make_unique<engine::HeadlessDriver>(*world);
        world->LoadScene("Main");
        driver->Frame();
        Managers::GameManager::Of(*world)->myUIManager->GoToMainBoard();
        Managers::PlayerManager& players = *Managers::GameManager::Of(*world)->myPlayerManager;
        // A friend's whole blue set: the child pays 5 twice over, ten bills.
        for (TileNames t : {TileNames::ParkPlace, TileNames::Boardwalk}) {
            players.ActivePlayer = PlayerNames::AIOne;
            players.CurrentPlayers.at(PlayerNames::AIOne).CurrentLocation = t;
            players.AddOwnerIcon();
        }
        players.ActivePlayer = PlayerNames::PlayerOne;
        players.ActiveTileName = TileNames::Boardwalk;
        players.Child().CurrentLocation = TileNames::Boardwalk;
    }
    ~Board() {
        driver.reset();
        world.reset();
        backend.reset();
    }
    // One frame as the game runs it, drawn when there is a window.
    void Frame() {
        driver->Frame();
        if (backend) backend->Present(*world, true);
    }
    void OpenRent() {
        Managers::GameManager::Of(*world)->myPlayerManager->Money.Set(PlayerNames::PlayerOne, 20);
        Managers::GameManager::Of(*world)->myUIManager->PlayerTileRent(TileNames::Boardwalk);
    }
};

void BM_TenBillsFlyAndPunch(benchmark::State& state) {
    Board b(true);
    double worst = 0, total = 0;
    long frames = 0;
    for (auto _ : state) {
        b.OpenRent();
        double timed = 0;
        auto frame = [&] {
            const auto t0 = Clock::now();
            b.Frame();
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            timed += s;
            worst = std::max(worst, s);
            ++frames;
        };
        // The bills fly out of the wallet and land.
        for (int i = 0; i < 120; ++i) frame();
        // The child flicks the ten bills onto the bank, one every three frames, then the sum.
        engine::PointerInput& pointer = b.world->Pointer();
        engine::SceneObject* bank = b.world->Find("Bank", true);
        for (int i = 0; i < 10; ++i) {
            engine::SceneObject* bill = b.world->Find("OneMoney(Clone)", true);
            if (!bill || !bank) break;
            const engine::Vec2 from = bill->ScreenCenter(), to = bank->ScreenCenter();
            pointer.Press(from);
            frame();
            pointer.Move(from + (to - from) * 0.5f);
            frame();
            pointer.Move(to);
            pointer.Release(to);
            frame();
        }
        for (int i = 0; i < 300; ++i) frame();
        state.SetIterationTime(timed);
        total += timed;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["mean_frame_ms"] = frames ? 1000 * total / static_cast<double>(frames) : 0;
    state.counters["worst_frame_ms"] = 1000 * worst;
    state.counters["drawn"] = b.backend ? 1 : 0;
}
BENCHMARK(BM_TenBillsFlyAndPunch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DropToNarratedCount(benchmark::State& state) {
    Board b(false);
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.OpenRent();
        for (int i = 0; i < 120; ++i) b.Frame();
        engine::SceneObject* bill = b.world->Find("OneMoney(Clone)", true);
        engine::SceneObject* bank = b.world->Find("Bank", true);
        const engine::Vec2 from = bill->ScreenCenter(), to = bank->ScreenCenter();
        engine::PointerInput& pointer = b.world->Pointer();
        pointer.Press(from);
        b.Frame();
        pointer.Move(to);
        b.Frame();
        const size_t before = b.audio->played.size();
        const float start = b.world->Time();
        state.ResumeTiming();
        pointer.Release(to);
        bool counted = false;
        for (int i = 0; i < 60 && !counted; ++i) {
            b.Frame();
            for (size_t k = before; k < b.audio->played.size(); ++k)
                counted = counted || b.audio->played[k].path.find("Count") != std::string::npos;
        }
        state.PauseTiming();
        gameSeconds = b.world->Time() - start;
        // Let the rest of the payment be dropped and the panel close before the next round.
        for (int i = 0; i < 9; ++i) {
            engine::SceneObject* next = b.world->Find("OneMoney(Clone)", true);
            if (!next) break;
            pointer.Press(next->ScreenCenter());
            b.Frame();
            pointer.Move(to);
            pointer.Release(to);
            b.Frame();
        }
        for (int i = 0; i < 330; ++i) b.Frame();
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(BM_DropToNarratedCount)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
