// One frame of engine work on a board-sized scene: 3,000 objects, 500 running tweens and 200
// named timers; and 1,000 name lookups. Budget: 0.5 ms per frame (median) on the dev machine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"

namespace {

// The scene both benchmarks run on. Members initialise in declaration order and are destroyed in
// reverse, so platform and resources must stay above world, which is built from them.
struct BoardWorld {
    engine::Platform platform;
    engine::Resources resources{std::filesystem::temp_directory_path()};
    engine::World world{platform, resources};
    // Raw pointers to the created objects; the canvas is left out, so the "objects" counter reads
    // 3000 without it.
    std::vector<engine::SceneObject*> objects;

    BoardWorld() {
        auto& canvas = world.CreateObject("Canvas", true);
        canvas.AddComponent<engine::Canvas>();
        // 30 panels of 10 rows of 9 leaves: 3,000 objects in all with the panels and rows.
        for (int p = 0; p < 30 && objects.size() < 3000; ++p) {
            auto& panel = canvas.CreateChild("Panel" + std::to_string(p));
            objects.push_back(&panel);
            for (int r = 0; r < 10; ++r) {
                auto& row = panel.CreateChild("Row" + std::to_string(r));
                objects.push_back(&row);
                for (int l = 0; l < 8; ++l) {
                    auto& leaf = row.CreateChild("Leaf" + std::to_string(p) + "_" + std::to_string(r) + "_" + std::to_string(l));
                    if (l % 2 == 0) leaf.AddComponent<engine::Image>();
                    else leaf.AddComponent<engine::Label>().text = "$2";
                    objects.push_back(&leaf);
                }
            }
        }
        while (objects.size() < 3000) objects.push_back(&canvas.CreateChild("Extra" + std::to_string(objects.size())));
        for (int i = 0; i < 500; ++i) {
            // Picks every fifth entry from 3 to 499 * 5 + 3 = 2498, so no object gets two tweens
            // and the index stays below 3000.
            auto* o = objects[static_cast<size_t>(i * 5 + 3)];
            world.Tweens().AnchorPos(*o, {100, 50}, 1e6f).SetLoops(true);
        }
        // 20 names shared by ten timers each; the 1e6 s delay is about 60 million frames at 1/60
        // s, so none should fire while measuring.
        for (int i = 0; i < 200; ++i)
            world.Timers().Once(1e6f, [] {}, "Timer" + std::to_string(i % 20));
        // Whatever the first frame has to set up happens here, outside the timed loops.
        world.Frame(0);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    BoardWorld b;
    for (auto _ : state) b.world.Frame(1.0f / 60);
    state.counters["objects"] = static_cast<double>(b.objects.size());
    state.counters["tweens"] = static_cast<double>(b.world.Tweens().Count());
    state.counters["timers"] = static_cast<double>(b.world.Timers().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_ThousandNameLookups(benchmark::State& state) {
    BoardWorld b;
    std::vector<std::string> names;
    // 7919 shares no factor with 3000, so the 1,000 indices are all different and jump about: 0,
    // 1919, 838.
    for (int i = 0; i < 1000; ++i) names.push_back(b.objects[static_cast<size_t>((i * 7919) % 3000)]->Name());
    // One iteration is all 1,000 lookups, so the microseconds reported equal nanoseconds per
    // lookup.
    for (auto _ : state)
        for (const auto& n : names) benchmark::DoNotOptimize(b.world.Find(n));
}
BENCHMARK(BM_ThousandNameLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
