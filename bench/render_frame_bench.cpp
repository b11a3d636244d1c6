// CPU time of one frame of a Gallery-like screen: 300 pictures (SVG, emoji recipes, tinted
// recipes, animation frames) and 50 labels in five languages, with SDL's software renderer in a
// 1334 x 750 window, each frame looked at in full (forced) and what changed drawn and presented.
// Budget: 2 ms per frame (median). With nothing moving a frame draws and presents nothing; the
// "moving" variant turns 30 pictures spread over the screen and scrolls a texture every frame.
// Needs a display (Xvfb is fine); skipped without one.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"

namespace {

const char* kPictures[] = {"Sprites/Gallery/House", "Sprites/Gallery/DieBadge", "Sprites/Gallery/StarBadge",
                           "Sprites/Gallery/DuckToken", "Sprites/Gallery/Ball/Ball3", "Sprites/Gallery/Badge"};
const char* kTexts[] = {"Roll the die and move your token!", "«\u00a0Lance le dé\u00a0!\u00a0» dit le canard.",
                        "Wirf den Würfel! Die Ente läuft.", "¡Tira el dado! ¿Adónde irá?", "Lança o dado! Não há nada."};

struct Screen {
    engine::Platform platform;
    engine::Resources resources{std::filesystem::path(GRANDSET_SOURCE_DIR) / "assets"};
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::World> world;
    std::vector<engine::SceneObject*> turning;
    engine::TextureImage* texture = nullptr;
    std::string error;

    bool Open() {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        engine::WindowOptions o;
        o.mute = true;
        backend = engine::CreateSdlBackend(platform, resources, o, error);
        if (!backend) return false;
        world = std::make_unique<engine::World>(platform, resources);
        auto& canvas = world->CreateObject("Canvas", true);
        canvas.AddComponent<engine::Canvas>();
        auto& bg = canvas.CreateChild("Background");
        bg.MutableLayout().anchorMin = {0, 0};
        bg.MutableLayout().anchorMax = {1, 1};
        bg.MutableLayout().sizeDelta = {0, 0};
        bg.AddComponent<engine::Image>().sprite = "Sprites/Gallery/Background";
        // 20 x 15 pictures of 56 units on a 64-unit grid.
        for (int i = 0; i < 300; ++i) {
            auto& o = canvas.CreateChild("Picture" + std::to_string(i));
            o.MutableLayout().sizeDelta = {56, 56};
            o.SetAnchoredPosition(engine::Vec2{-608.0f + 64.0f * static_cast<float>(i % 20), 330.0f - 44.0f * static_cast<float>(i / 20)});
            o.AddComponent<engine::Image>().sprite = kPictures[i % 6];
            if (i % 10 == 0) turning.push_back(&o);
        }
        for (int i = 0; i < 50; ++i) {
            auto& o = canvas.CreateChild("Label" + std::to_string(i));
            o.MutableLayout().sizeDelta = {250, 30};
            o.SetAnchoredPosition(engine::Vec2{-520.0f + 260.0f * static_cast<float>(i % 5), 300.0f - 60.0f * static_cast<float>(i / 5)});
            auto& l = o.AddComponent<engine::Label>();
            l.text = kTexts[i % 5];
            l.fontSize = 20;
            l.color = {0.24f, 0.2f, 0.31f, 1};
        }
        auto& t = canvas.CreateChild("Texture");
        t.MutableLayout().sizeDelta = {150, 150};
        texture = &t.AddComponent<engine::TextureImage>();
        texture->texture = "Sprites/Gallery/Stripes";
        texture->uvRect = {0, 0, 2, 2};
        return true;
    }
    ~Screen() {
        world.reset();
        backend.reset();
    }
};

void Frames(benchmark::State& state, bool moving) {
    Screen s;
    if (!s.Open()) {
        state.SkipWithError(("no window: " + s.error).c_str());
        return;
    }
    for (int i = 0; i < 3; ++i) {  // rasterise and cache before timing
        s.world->Frame(1.0f / 60);
        s.backend->Present(*s.world, true);
    }
    float angle = 0;
    for (auto _ : state) {
        if (moving) {
            angle += 3;
            for (auto* o : s.turning) o->SetLocalEuler({0, 0, angle});
            s.texture->SetUvRect({angle / 360, 0, 2, 2});
        }
        s.world->Frame(1.0f / 60);
        s.backend->Present(*s.world, true);
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_rss_MiB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}

void BM_GalleryLikeFrame(benchmark::State& state) { Frames(state, false); }
void BM_GalleryLikeFrameMoving(benchmark::State& state) { Frames(state, true); }

}  // namespace

BENCHMARK(BM_GalleryLikeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GalleryLikeFrameMoving)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
