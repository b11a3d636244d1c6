#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteRecipe.h"
#include "engine/assets/SvgInfo.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backend/headless/ScriptRunner.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"

#ifdef GRANDSET_HAS_SDL
#include "engine/backend/sdl/SdlPictures.h"
#include "engine/backend/sdl/SdlText.h"
#endif

namespace fuzz {

namespace {

// A folder of this process's own, for loaders that read files by resource path.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto d = base / ("grandset-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "Scenes");
        std::filesystem::create_directories(d / "Prefabs");
        std::filesystem::create_directories(d / "Sprites");
        std::atexit([] { std::error_code ec; std::filesystem::remove_all(Scratch(), ec); });
        return d;
    }();
    return dir;
}

void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Only the loader's own error is a clean answer to a bad file; anything else escaping is a fault.
[[noreturn]] void Escaped(const char* target, const char* what) {
    std::fprintf(stderr, "fuzz %s: an exception other than the loader's error escaped: %s\n", target, what);
    std::abort();
}

}  // namespace

std::span<const NamedTarget> Targets() {
    static const NamedTarget kTargets[] = {
        {"scene_loader", &SceneLoader}, {"sprite_recipe", &SpriteRecipe}, {"svg_reading", &SvgReading},
        {"wav_reading", &WavReading},   {"script_parser", &ScriptParser}, {"preferences_file", &PreferencesFile},
    };
    return kTargets;
}

// The input is a scene and a template at once: loaded, woken and enabled, then copied.
int SceneLoader(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        return true;
    }();
    (void)registered;
    WriteFile(Scratch() / "Scenes" / "Fuzz.json", data, size);
    WriteFile(Scratch() / "Prefabs" / "Fuzz.json", data, size);
    engine::Platform platform;
    engine::Resources resources(Scratch());
    platform.GetAudio().Clips().SetResources(&resources);
    {
        engine::World world(platform, resources);
        try {
            world.LoadScene("Fuzz");
        } catch (const engine::AssetError&) {
        } catch (const std::exception& e) {
            Escaped("scene_loader", e.what());
        }
        try {
            world.Instantiate("Prefabs/Fuzz", nullptr);
        } catch (const engine::AssetError&) {
        } catch (const std::exception& e) {
            Escaped("scene_loader", e.what());
        }
        world.FlushDestroys();
    }
    Managers::GameManager::ResetRegistry();
    return 0;
}

// Parsed, each layer placed in a few picture sizes and composed with plain painted boxes.
int SpriteRecipe(const uint8_t* data, size_t size) {
    const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    engine::SpriteRecipe recipe;
    try {
        recipe = engine::ParseRecipe(doc, "Fuzz.recipe.json");
    } catch (const engine::AssetError&) {
        return 0;
    } catch (const std::exception& e) {
        Escaped("sprite_recipe", e.what());
    }
    for (auto [w, h] : {std::pair{1, 1}, std::pair{64, 64}, std::pair{300, 120}}) {
        for (const auto& layer : recipe.layers) (void)engine::PlaceLayer(recipe, layer, w, h);
        (void)engine::ComposeRecipe(recipe, w, h, [](const engine::RecipeLayer& layer, int bw, int bh, float) {
            (void)engine::RecipeText(layer, "en");
            // Painted at most the output's size: a layer's box may be far larger than the picture.
            return engine::RgbaImage(std::min(bw, 300), std::min(bh, 300));
        });
    }
    return 0;
}

// Checked as the game checks a drawing, then (with the window backend) drawn at a small size.
int SvgReading(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::SvgInfo info = engine::InspectSvg(text);
#ifdef GRANDSET_HAS_SDL
    if (!info.ok) return 0;
    static engine::Resources resources(Scratch());
    static engine::SdlText fonts;
    WriteFile(Scratch() / "Sprites" / "Fuzz.svg", data, size);
    engine::SdlPictures pictures(resources, fonts);
    (void)pictures.NaturalSize("Sprites/Fuzz");
    (void)pictures.Rasterize("Sprites/Fuzz", 48, 48, "en");
#else
    (void)info;
#endif
    return 0;
}

int WavReading(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    engine::AudioClip clip;
    std::string error;
    if (engine::DecodeWav(bytes, clip, &error) && clip.samples) {
        // A decoded clip's length and samples agree.
        const double expected = static_cast<double>(clip.samples->size()) / clip.sampleRate;
        if (clip.sampleRate <= 0 || std::abs(expected - clip.length) > 0.01) {
            std::fprintf(stderr, "fuzz wav_reading: %zu samples at %d Hz but a length of %f s\n", clip.samples->size(),
                         clip.sampleRate, static_cast<double>(clip.length));
            std::abort();
        }
    }
    return 0;
}

// Every line checked as a script line; nothing runs.
int ScriptParser(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        engine::ScriptLine parsed;
        std::string error;
        (void)engine::ParseScriptLine(line, parsed, error);
    }
    return 0;
}

// Read, saved and read again: what was saved once reads back and saves the same.
int PreferencesFile(const uint8_t* data, size_t size) {
    const auto file = Scratch() / "preferences";
    WriteFile(file, data, size);
    auto slurp = [&] {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    engine::Preferences first(file);
    first.Set("TutorialPlayed", "1");
    first.Save();
    const std::string saved = slurp();
    engine::Preferences second(file);
    second.Save();
    if (slurp() != saved || second.Get("TutorialPlayed") != "1") {
        std::fprintf(stderr, "fuzz preferences_file: the saved preferences do not read back the same\n");
        std::abort();
    }
    return 0;
}

}  // namespace fuzz
