/*
 * Feeds arbitrary bytes to the game's file readers, one function per kind of input, and ends the
 * process when a reader breaks a rule checked here. Targets() pairs each function with its name. A
 * function either hands the bytes over in memory or writes them under Scratch(), where a loader
 * finds them by path, and returns 0 whether the input was taken or refused. A broken rule prints a
 * line to stderr and aborts. The file names are fixed and the folder is shared, so calls within
 * one process must not overlap. The picture and font checks need GRANDSET_HAS_SDL.
 */
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/PictureCache.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteRecipe.h"
#include "engine/assets/SvgInfo.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/OggLength.h"
#include "engine/backend/headless/ScriptRunner.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/video/TheoraVideo.h"
#include "engine/world/World.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "game/autoplay/Replay.h"

#ifdef GRANDSET_HAS_SDL
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlPictures.h"
#include "engine/backend/sdl/SdlText.h"
#endif

namespace fuzz {

namespace {

// A folder of this process's own, for loaders that read files by resource path.
const std::filesystem::path& Scratch() {
    // Built on the first call and then reused; the process id in the name keeps processes running
    // side by side out of each other's files.
    static const std::filesystem::path dir = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto d = base / ("grandset-fuzz-" + std::to_string(::getpid()));
        // The resource folders the targets write into; they must exist beforehand, because an
        // ofstream does not create missing directories.
        std::filesystem::create_directories(d / "Scenes");
        std::filesystem::create_directories(d / "Prefabs");
        std::filesystem::create_directories(d / "Sprites");
        std::filesystem::create_directories(d / "Fonts");
        std::atexit([] { std::error_code ec; std::filesystem::remove_all(Scratch(), ec); });
        return d;
    }();
    return dir;
}

// Truncating matters because names are reused: a 10-byte input after a 100-byte one must leave 10
// bytes. The stream closes on return, so a loader opening the file next sees all that was written.
void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Only the loader's own error is a clean answer to a bad file; anything else escaping is a fault.
[[noreturn]] void Escaped(const char* target, const char* what) {
    std::fprintf(stderr, "fuzz %s: an exception other than the loader's error escaped: %s\n", target, what);
    std::abort();
}

// For a reader that did answer, but with a result that contradicts its own rules or its input;
// Escaped is for exceptions.
[[noreturn]] void Broken(const char* target, const std::string& what) {
    std::fprintf(stderr, "fuzz %s: %s\n", target, what.c_str());
    std::abort();
}

}  // namespace

std::span<const NamedTarget> Targets() {
    // Static, so the returned span stays valid after the call. The names match those the targets
    // print when they abort.
    static const NamedTarget kTargets[] = {
        {"scene_loader", &SceneLoader}, {"sprite_recipe", &SpriteRecipe}, {"svg_reading", &SvgReading},
        {"wav_reading", &WavReading},   {"script_parser", &ScriptParser}, {"preferences_file", &PreferencesFile},
        {"replay_file", &ReplayFile},   {"picture_cache", &PictureCacheFile}, {"ogg_theora", &OggTheora},
        {"png_reading", &PngReading},   {"font_reading", &FontReading},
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
    // The same bytes go to both places, so one input exercises the scene path and the template
    // path.
    WriteFile(Scratch() / "Scenes" / "Fuzz.json", data, size);
    WriteFile(Scratch() / "Prefabs" / "Fuzz.json", data, size);
    engine::Platform platform;
    engine::Resources resources(Scratch());
    platform.GetAudio().Clips().SetResources(&resources);
    {
        // The world keeps references to platform and resources, so this block tears it down while
        // both still exist.
        engine::World world(platform, resources);
        try {
            world.LoadScene("Fuzz");
        } catch (const engine::AssetError&) {
        } catch (const std::exception& e) {
            Escaped("scene_loader", e.what());
        }
        // A try of its own: a scene refused with an AssetError must not keep the template from
        // being tried.
        try {
            world.Instantiate("Prefabs/Fuzz", nullptr);
        } catch (const engine::AssetError&) {
        } catch (const std::exception& e) {
            Escaped("scene_loader", e.what());
        }
        // Carries out destroys put off during loading while the world is still whole, rather than
        // leaving them to its teardown.
        world.FlushDestroys();
    }
    return 0;
}

// Parsed, each layer placed in a few picture sizes and composed with plain painted boxes.
int SpriteRecipe(const uint8_t* data, size_t size) {
    // The final false turns parse exceptions off, so malformed JSON comes back as a discarded
    // value and ends the run before the recipe code sees it.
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
    // Outside the try: once a recipe has parsed, placing and composing it must not throw at all,
    // and even an AssetError is not caught here. The sizes are a single pixel, a square and a wide
    // picture. The painter caps each side by itself, so a layer box of 5000 x 40 is painted as 300
    // x 40.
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
    // A drawing refused by InspectSvg goes no further, so the drawing code below meets just the
    // ones that passed.
    if (!info.ok) return 0;
    static engine::Resources resources(Scratch());
    static engine::SdlText fonts;
    WriteFile(Scratch() / "Sprites" / "Fuzz.svg", data, size);
    // Made anew for each input, since the resource path stays the same while the file behind it
    // changes; resources and fonts do not depend on the input and are kept between calls.
    engine::SdlPictures pictures(resources, fonts, {});  // keeping no pictures on disk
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
    // A last line without a newline is still parsed. The result and the error are fresh for each
    // line, so nothing carries over from the one before.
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
    // The input itself is not compared with anything, as the first reading may drop what it cannot
    // use. What must hold is that the file first saves is read and saved by second byte for byte,
    // with the key set here still in it.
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

// Read as a replay; one that reads writes back to a file that reads the same frames again.
int ReplayFile(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto replay = Autoplay::Replay::Read(in, "fuzz.replay", error);
    if (!replay) {
        // A refusal is a proper answer only if it says why.
        if (error.empty()) Broken("replay_file", "a refused replay without a reason");
        return 0;
    }
    if (replay->FrameCount() > Autoplay::Replay::kMostFrames) Broken("replay_file", "more frames than the limit");
    std::stringstream written;
    replay->Write(written);
    const auto again = Autoplay::Replay::Read(written, "again.replay", error);
    // Runs may be joined in writing but not split, and no frame may be lost: 5 runs of 100 frames
    // in all may come back as 4 runs, but still with 100 frames.
    if (!again || again->FrameCount() != replay->FrameCount() || again->runs.size() > replay->runs.size() ||
        again->seed != replay->seed || again->scene != replay->scene)
        Broken("replay_file", "a replay written back does not read the same: " + error);
    Autoplay::Replay::Cursor a, b;
    // Steps both replays together through at most 64 frames. The time steps must match exactly, so
    // writing may not round them; touches are compared by number alone.
    for (int i = 0; i < 64; ++i) {
        const auto x = replay->Next(a), y = again->Next(b);
        if (x.has_value() != y.has_value() || (x && (x->dt != y->dt || x->touches.size() != y->touches.size())))
            Broken("replay_file", "frame " + std::to_string(i) + " differs once written back");
        // Both have ended here, since the test above has already found x and y alike in having a
        // value.
        if (!x) break;
    }
    return 0;
}

// The input is a kept picture (found through the first-frame list and then directly), or after
// "list\n" the first-frame list itself beside a kept picture that is sound.
int PictureCacheFile(const uint8_t* data, size_t size) {
    const std::filesystem::path folder = Scratch() / "pictures";
    // Runs once, before the list file is first written: the first directory entry is taken as the
    // picture's name, and directory order is unspecified, so the picture must be alone in the
    // folder. The pixel bytes wrap past 255, as in 24 * 11 = 264 stored as 8.
    static const std::string kKept = [&] {
        engine::RgbaImage sun(4, 3);
        for (size_t i = 0; i < sun.pixels.size(); ++i) sun.pixels[i] = static_cast<uint8_t>(i * 11);
        engine::PictureCache(folder, "fuzz").StoreNoted("sun", 0, 0, sun, "1 2 4 3");
        return std::filesystem::directory_iterator(folder)->path().filename().string();
    }();
    static std::string sound;
    // Taken on the first call, before the picture file is overwritten below; read any later, it
    // would be some earlier input instead of the sound picture.
    if (sound.empty()) {
        std::ifstream in(folder / kKept, std::ios::binary);
        sound.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    // A search that may match only at position 0, so a prefix test. For "list\nabc" the five
    // marker characters are dropped and "abc" becomes the list.
    const bool isList = input.rfind("list\n", 0) == 0;
    {
        // Both files are rewritten on each call, whatever the cache did to them last time. The
        // block closes the streams, so their contents are on file before the cache reads them.
        std::ofstream kept(folder / kKept, std::ios::binary | std::ios::trunc);
        kept << (isList ? sound : input);
        std::ofstream list(folder / "first-frame.list", std::ios::binary | std::ios::trunc);
        list << (isList ? input.substr(5) : kKept + "\n");
    }
    engine::PictureCache cache(folder, "fuzz");
    cache.ReadAhead("first-frame");
    cache.NoteReads("first-frame");
    for (int pass = 0; pass < 2; ++pass) {  // from what was read ahead, then from the disk
        const auto found = cache.FindNoted("sun", 0, 0);
        if (found && (found->image.width <= 0 || found->image.height <= 0 ||
                      found->image.pixels.size() != static_cast<size_t>(found->image.width) * found->image.height * 4))
            Broken("picture_cache", "a kept picture whose pixels do not fill its size");
    }
    cache.SaveReadList();
    return 0;
}

// Opened as the tutorial is, a few frames decoded forward and back to the start; read as a
// soundtrack too.
int OggTheora(const uint8_t* data, size_t size) {
    const auto file = Scratch() / "Fuzz.ogv";
    WriteFile(file, data, size);
    engine::TheoraVideo video(file);
    if (video.Ok()) {
        // At 25 frames a second these times ask for frames 0, 7, 50 and 0. The last is earlier
        // than the frame held if decoding got past frame 0, which makes FrameAt reopen the file.
        for (double t : {0.0, 0.3, 2.0, 0.0}) {
            const engine::VideoFrame& f = video.FrameAt(t);
            // Still -1 when no packet could be decoded, so there is no picture to check.
            if (f.number < 0) continue;
            // Sizes are even, as the decoder clears the lowest bit: a 321 x 241 picture gives 320
            // x 240 luma bytes and 160 x 120 for each chroma plane. A damaged first packet leaves
            // width 0 and empty planes, which also agree.
            const size_t luma = static_cast<size_t>(f.width) * f.height, chroma = static_cast<size_t>(f.width / 2) * (f.height / 2);
            if (f.y.size() != luma || f.u.size() != chroma || f.v.size() != chroma)
                Broken("ogg_theora", "a frame whose planes do not match its size");
        }
    } else if (video.Error().empty()) {
        Broken("ogg_theora", "a refused video without a reason");
    }
    double seconds = 0;
    std::string why;
    // Written as a negated comparison so that NaN fails as well as a negative length.
    if (engine::OggVorbisSeconds(file, seconds, &why) && !(seconds >= 0)) Broken("ogg_theora", "a sound of negative length");
    return 0;
}

// Read as the game reads a picture file: its header's size first, then decoded and scaled.
int PngReading(const uint8_t* data, size_t size) {
#ifdef GRANDSET_HAS_SDL
    static engine::Resources resources(Scratch());
    static engine::SdlText fonts;
    const auto file = Scratch() / "Sprites" / "Fuzz.png";
    WriteFile(file, data, size);
    engine::RgbaImage image;
    std::string error;
    // Just a picture LoadPng accepts is held to the limits; a refused one is no fault. Four bytes
    // a pixel means a 24 x 16 picture must hold 1536.
    if (engine::LoadPng(file.string(), image, &error) &&
        (image.width > engine::kMaxPictureSide || image.height > engine::kMaxPictureSide ||
         image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4))
        Broken("png_reading", "a picture beyond its limits or short of its pixels");
    // Runs even when LoadPng refused the file, so the resource path has to cope with broken
    // pictures too.
    engine::SdlPictures pictures(resources, fonts, {});
    (void)pictures.NaturalSize("Sprites/Fuzz");
    (void)pictures.Rasterize("Sprites/Fuzz", 24, 16, "en");
#else
    (void)data, (void)size;
#endif
    return 0;
}

// Taken as the game's text font: labels of every language measured, fitted and drawn with it.
int FontReading(const uint8_t* data, size_t size) {
#ifdef GRANDSET_HAS_SDL
    // The same bytes serve as both weights, so the bold pass below also draws with the input. Both
    // files are in place before SdlText is made on the folder.
    WriteFile(Scratch() / "Fonts" / "Andika-Regular.ttf", data, size);
    WriteFile(Scratch() / "Fonts" / "Andika-Bold.ttf", data, size);
    engine::SdlText text(Scratch().string());
    // A font that was not taken is a proper refusal and leaves nothing to draw with.
    if (!text.HasTextFont()) return 0;
    // Holds a line break and letters that take more than one byte in UTF-8, so wrapping and
    // measuring meet both.
    const std::string words = "Grandset Junior: 3 $\nÇa coûte, Straße, niño, não!";
    for (bool bold : {false, true}) {
        engine::TextStyle style;
        style.pixelSize = 20;
        style.bold = bold;
        // The bold pass has an opaque black outline 2 pixels wide; the regular one has width 0 and
        // a fully transparent colour.
        style.outlinePixels = bold ? 2 : 0;
        style.outlineColor = {0, 0, 0, bold ? 1.0f : 0.0f};
        (void)text.Render(words, style, 160);
        (void)text.Measure(text.Wrap(words, 14, bold, 90), 14, bold);
        (void)text.FitSize(words, bold, 40, 6, 120, 120, 50);
    }
#else
    (void)data, (void)size;
#endif
    return 0;
}

}  // namespace fuzz
