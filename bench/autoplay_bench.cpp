// Whole automatic games, headless and undrawn, the way `--autoplay` plays them: the player taps
// and drags through the real screens and the clock goes straight on to the next timer, tween end
// or decision when nothing can change before it. Reports games a second on one core, frames and
// events a game, and the same without going straight on (every frame of 1/60 s) to show where the
// speed comes from. Budget: at least 100 whole games a second a core on a Release build.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/autoplay/AutoGame.h"

namespace {

void Games(benchmark::State& state, bool leap) {
    RegisterGameComponents(engine::ComponentRegistry::Global());
    engine::Platform platform;
    engine::Resources resources(GRANDSET_SOURCE_DIR "/assets");
    platform.SetAudio(std::make_unique<engine::RecordingAudio>());
    platform.GetAudio().Clips().SetResources(&resources);
    platform.SetPreferences(std::make_unique<engine::Preferences>());
    // The voice lines are made once a process, before the first game (about 0.7 s on a Release
    // build); the figures are for the games that follow.
    Autoplay::PrepareVoices(platform);
    uint32_t seed = 1;
    double frames = 0, events = 0, gameSeconds = 0, whole = 0;
    for (auto _ : state) {
        Autoplay::GameSettings s;
        s.seed = seed++;
        s.leap = leap;
        const Autoplay::GameReport r = Autoplay::PlayGame(platform, resources, s);
        frames += static_cast<double>(r.frames);
        events += static_cast<double>(r.events);
        gameSeconds += r.gameSeconds;
        whole += r.Failed() ? 0 : 1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["games/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["frames/game"] = frames / n;
    state.counters["events/game"] = events / n;
    state.counters["game_s/game"] = gameSeconds / n;
    state.counters["whole_games"] = whole / n;
}

void BM_AutoplayGames(benchmark::State& state) { Games(state, true); }
void BM_AutoplayGamesEveryFrame(benchmark::State& state) { Games(state, false); }

}  // namespace

BENCHMARK(BM_AutoplayGames)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_AutoplayGamesEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
