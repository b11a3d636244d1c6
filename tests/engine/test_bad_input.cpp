// Broken and hostile files: every one a clear error naming the file and the place, never a crash,
// a hang or a blow-up; and an asset fault during play costs only the object that needed it.
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "EngineFixture.h"
#include "engine/anim/TimerService.h"
#include "engine/assets/AssetError.h"
#include "engine/audio/AudioOutput.h"
#include "engine/assets/AssetLog.h"
#include "engine/assets/SpriteRecipe.h"
#include "engine/assets/SvgInfo.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Returns s written n times. Zero gives an empty string, which NestedScene(1) relies on; n must
// not be negative, as the cast would turn it into a huge size.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A scene whose objects nest `depth` deep, each the only child of the one before.
std::string NestedScene(int depth) {
    // Each object adds two JSON levels, its own braces and its children array. At 101 objects that
    // makes 2 + 100 * 2 + 1 = 203 levels, under the JSON limit of 256, so the object limit is the
    // one that answers. At 3,000 the JSON limit comes first.
    return R"({"objects": [)" + Repeat(R"({"name": "N", "children": [)", depth - 1) + R"({"name": "Leaf"})" +
           Repeat("]}", depth - 1) + "]}";
}

class BadInput : public EngineFixture {
protected:
    // Template Tn includes T(n-1) twice: no cycle, but 2^(n+1) - 1 objects.
    void WriteDoublingTemplates(int levels) {
        // T0 is a single object and each level doubles the one below and adds one: 1, 3, 7, 15.
        WriteAsset("Prefabs/T0.json", R"({"name": "T0"})");
        for (int i = 1; i <= levels; ++i) {
            const std::string below = "Prefabs/T" + std::to_string(i - 1);
            WriteAsset("Prefabs/T" + std::to_string(i) + ".json",
                       R"({"name": "T", "children": [{"template": ")" + below + R"("}, {"template": ")" + below + R"("}]})");
        }
    }
};

}  // namespace

TEST_F(BadInput, BrokenScenesAreErrorsNamingTheFileAndThePlace) {
    struct Case {
        const char* title;
        std::string text;
        const char* where;    // part of the place named
        const char* problem;  // part of the reason given
    };
    const std::string digits(100000, '7');
    // An empty problem marks a scene that must load. 1e400 does not fit a double, so it already
    // fails as JSON; 1e300 does fit and gets as far as the range check on placements.
    const Case cases[] = {
        {"objects 3,000 deep", NestedScene(3000), "line 1 at /objects/0/children/0/children/0/children/0/.../children/0",
         "JSON nested more than 256 levels deep"},
        {"objects 101 deep", NestedScene(SceneLoader::kMaxObjectDepth + 1), "/objects/0 (N)/children/0 (N)/children/0 (N)",
         "objects nest more than 100 deep"},
        {"objects just within the limit", NestedScene(SceneLoader::kMaxObjectDepth), "", ""},
        {"JSON 100,000 deep", R"({"objects": [{"name": "A", "note": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}]}",
         "line 1 at /objects/0/note/0/0/0/0/0/.../0/0/0/0", "JSON nested more than 256 levels deep"},
        {"a number too big for a double", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "",
         "malformed JSON"},
        {"an integer of 100,000 digits", R"({"objects": [{"name": "A", "scale": )" + digits + "}]}", "", "malformed JSON"},
        {"a float beyond any placement", R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})", "/objects/0 (A)",
         "\"position\" must be a number between -1e9 and 1e9"},
        {"a whole scale beyond any placement", R"({"objects": [{"name": "A", "ui": false, "scale": 1e30}]})",
         "/objects/0 (A)", "\"scale\" must be a number between"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Every case has a scene file of its own, so the file named in the error shows which scene
        // was at fault.
        const std::string scene = "Bad" + std::to_string(n++);
        WriteAsset("Scenes/" + scene + ".json", c.text);
        if (!*c.problem) {
            EXPECT_NO_THROW(world_->LoadScene(scene));
            continue;
        }
        try {
            world_->LoadScene(scene);
            // Records the failure and lets the remaining cases run.
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            // A path of 3,000 steps written in full would exceed this; the expected places above
            // show the middle shortened to dots.
            EXPECT_LT(std::string(e.what()).size(), 1000u) << "a message a person can read";
            EXPECT_NE(e.File().find(scene + ".json"), std::string::npos) << e.what();
            // An empty expected place is found in any text, so those cases check only the file and
            // the reason.
            EXPECT_NE(e.Where().find(c.where), std::string::npos) << e.what();
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST_F(BadInput, TemplatesAreBoundedInDepthAndInTheObjectsTheyMake) {
    // Deep through templates: each level a template placing the next.
    for (int i = 0; i < 20; ++i)
        WriteAsset("Prefabs/Deep" + std::to_string(i) + ".json",
                   R"({"name": "D", "children": [)" + Repeat(R"({"name": "x", "children": [)", 5) +
                       R"({"template": "Prefabs/Deep)" + std::to_string(i + 1) + R"("})" + Repeat("]}", 5) + "]}");
    // Ends the chain: Deep19 places Deep20, which places nothing more.
    WriteAsset("Prefabs/Deep20.json", R"({"name": "End"})");
    try {
        world_->Instantiate("Prefabs/Deep0", nullptr);
        ADD_FAILURE() << "20 templates of 6 levels each made a tree 120 deep";
    } catch (const AssetError& e) {
        // Each template adds six levels, its root and five nested objects, so Deep16 covers levels
        // 97 to 102 and is where level 101 is reached.
        EXPECT_NE(e.File().find("Deep16.json"), std::string::npos) << e.what();
        EXPECT_NE(e.Problem().find("nest more than 100 deep"), std::string::npos) << e.what();
    }

    WriteDoublingTemplates(22);
    WriteAsset("Scenes/Doubling.json", R"({"objects": [{"name": "Root", "children": [{"template": "Prefabs/T22"}]}]})");
    try {
        world_->LoadScene("Doubling");  // 4 million objects if nothing stopped it
        ADD_FAILURE() << "loaded";
    } catch (const AssetError& e) {
        // The limit counts objects, not depth: this tree is only some twenty levels deep. In this
        // doubling, T13 with 16,383 objects would fit under 20,000 and T14 with 32,767 would not.
        EXPECT_NE(e.Problem().find("makes more than 20000 objects"), std::string::npos) << e.what();
    }
    // Ten levels (2,047 objects) are an ordinary template.
    SceneObject& ten = world_->Instantiate("Prefabs/T10", nullptr);
    int count = 0;
    // The condition is true for every object; it counts and keeps the walk going in one
    // expression.
    ten.Walk([&](SceneObject&) { return ++count > 0; });
    EXPECT_EQ(count, 2047);
}

TEST_F(BadInput, RecipesRefuseImpossibleLayersAndNumbers) {
    struct Case {
        const char* layer;
        const char* problem;
    };
    // All measured against a canvas of 100 x 100. The last case shows that a scale of exactly 4 is
    // still allowed, while 1e300 is turned down by the general number range before the canvas is
    // considered.
    const Case cases[] = {
        {R"({"emoji": "🎲", "scale": 1e6})", "within 4 times the canvas"},
        {R"({"emoji": "🎲", "size": [100000, 10]})", "within 4 times the canvas"},
        {R"({"emoji": "🎲", "offset": [0, 1e8]})", "\"offset\" must stay within 4 times the canvas"},
        {R"({"text": "Key", "fontSize": 5000})", "\"fontSize\" must be at most the canvas's height"},
        {R"({"emoji": "🎲", "scale": 1e300})", "must be a number between"},
        {R"({"emoji": "🎲", "scale": 4})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        const nlohmann::json doc = nlohmann::json::parse(std::string(R"({"size": [100, 100], "layers": [)") + c.layer + "]}");
        if (!*c.problem) {
            EXPECT_NO_THROW(ParseRecipe(doc, "Card.recipe.json"));
            continue;
        }
        try {
            ParseRecipe(doc, "Card.recipe.json");
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            // The recipe has just one layer, so the fault must be placed at index 0.
            EXPECT_EQ(e.Where(), "/layers/0") << e.what();
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
    // The largest layer a recipe may hold, asked for at the largest size, is left out by name
    // instead of asking for gigabytes.
    const SpriteRecipe big = ParseRecipe(nlohmann::json::parse(R"({"size": [10, 10], "layers": [{"emoji": "x", "scale": 4}]})"), "Big");
    std::string problem;
    bool painted = false;
    // Four times 8192 is 32768 pixels a side, about a billion pixels or 4 GiB at four bytes each.
    // The painter must not even be called for it, which the flag checks.
    const RgbaImage out = ComposeRecipe(big, 8192, 8192, [&](const RecipeLayer&, int, int, float) {
        painted = true;
        return RgbaImage(1, 1);
    }, &problem);
    EXPECT_FALSE(painted);
    // The picture still comes back at the size asked for, without that layer, and the reason is in
    // problem.
    EXPECT_EQ(out.width, 8192);
    EXPECT_NE(problem.find("layer 0 would be 32768 x 32768 pixels"), std::string::npos) << problem;
}

TEST(SvgSizes, LengthsThatAreNoNumberAreRefused) {
    // Common C number parsers accept "nan" and "inf" as numbers, so a successful parse alone does
    // not make a length. A negative width is refused even beside a valid viewBox, while a
    // percentage with a viewBox is accepted.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<svg width="nan" height="10"/>)", "the width \"nan\" is not a length"},
        {R"(<svg width="10" height="inf"/>)", "the height \"inf\" is not a length"},
        {R"(<svg width="-40" height="10" viewBox="0 0 20 10"/>)", "the width \"-40\" is not a length"},
        {R"(<svg viewBox="0 0 nan 10"/>)", "is not four numbers with a positive size"},
        {R"(<svg width="10%" viewBox="0 0 20 10"/>)", ""},
    };
    for (auto [text, problem] : cases) {
        const SvgInfo info = InspectSvg(text);
        // ok must be true exactly when no problem is expected.
        EXPECT_EQ(info.ok, !*problem) << text;
        if (*problem) {
            EXPECT_NE(info.problem.find(problem), std::string::npos) << text << ": " << info.problem;
        }
    }
}

// What SDL_image's reader takes for the end of the text or of a tag makes it read a drawing of
// no size, which it leaks (found by fuzzing; the inputs are in the SVG corpus): refused first,
// with the line it is on.
TEST(SvgSizes, WhatTheSvgReaderMisreadsIsRefused) {
    std::string nul = "<svg width=\"10\"\n height=\"10\"/>";
    nul.insert(nul.find("height"), 1, '\0');
    // The texts are held as std::string, since a const char* would lose everything after the NUL.
    const std::pair<std::string, const char*> cases[] = {
        {nul, "line 2: a NUL byte, which no XML text holds"},
        {"<svg xmlns=\"a>b\" width=\"10\" height=\"10\"/>", "line 1: the value of xmlns in <svg> holds a '<' or '>'"},
        {"<svg width=\"10\" height=\"10\">\n<rect fill=\"<\"/></svg>", "line 2: the value of fill in <rect> holds a '<' or '>'"},
    };
    for (const auto& [text, problem] : cases) {
        const SvgInfo info = InspectSvg(text);
        EXPECT_FALSE(info.ok) << text;
        // Compares the whole message, so the line number, attribute and tag must all be right.
        EXPECT_EQ(info.problem, problem) << text;
    }
}

TEST(ManualClockLimits, TheClockStopsAtItsEndsInsteadOfOverflowing) {
    // Starts beyond the largest tick the clock holds, so the starting value has to be limited too,
    // not only the steps.
    ManualClock clock(INT64_MAX);
    EXPECT_EQ(clock.LocalTicks(), ManualClock::kMaxTicks);
    clock.AdvanceSeconds(1);
    EXPECT_EQ(clock.LocalTicks(), ManualClock::kMaxTicks);
    // 1e30 seconds in ticks is far outside 64 bits, and converting such a double directly to an
    // integer would be undefined.
    clock.AdvanceSeconds(1e30);
    EXPECT_EQ(clock.LocalTicks(), ManualClock::kMaxTicks);
    // Goes below the lower end twice, by setting and by stepping back; the clock then reads 0.
    clock.Set(-5);
    clock.AdvanceSeconds(-1);
    EXPECT_EQ(clock.LocalTicks(), 0);
    // Away from the ends it counts whole ticks exactly, as every reseed relies on.
    clock.Set(638400000000000000);
    // At ten million ticks a second, 1/60 s is 166,666.67 ticks, cut to 166,666. Near 6.4e17
    // neighbouring doubles lie 128 apart, so a sum made in double would not give this exact
    // result.
    clock.AdvanceSeconds(1.0 / 60.0);
    EXPECT_EQ(clock.LocalTicks(), 638400000000166666);
}

TEST_F(BadInput, AnAssetFaultInACallbackSkipsThatCallbackAndThePlayGoesOn) {
    // Faults are reported once each, so earlier reports are forgotten first; otherwise a message
    // expected below might stay silent.
    ResetAssetReports();
    WriteAsset("Prefabs/Broken.json", R"({"name": "B", "components": [{"type": "Nope"}]})");
    int later = 0;
    bool askedQuietly = false;
    SceneObject* quiet = nullptr;
    // Three different faults follow: a broken template in a callback, a missing one asked for with
    // TryInstantiate, and a scene that does not exist.
    world_->Timers().Once(0.01f, [&] { world_->Instantiate("Prefabs/Broken", nullptr); });
    // TryInstantiate answers a missing template with null, and the line after it still runs. The
    // flag tells that null apart from the starting value of quiet.
    world_->Timers().Once(0.02f, [&] { quiet = world_->TryInstantiate("Prefabs/Missing", nullptr);
        askedQuietly = true;
    });
    world_->Timers().Every(0.05f, [&] { ++later; });
    world_->RequestSceneLoad("NoSuchScene");
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(driver_->Wait(0.5f));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(askedQuietly);
    EXPECT_EQ(quiet, nullptr);
    // Ten ticks fit into 0.5 s; nine are enough because the last falls right on the end, where
    // rounding decides.
    EXPECT_GE(later, 9);
    EXPECT_NE(err.find("Broken.json: / (B)/components/0: unknown component type \"Nope\"; going on without it"),
              std::string::npos) << err;
    EXPECT_NE(err.find("Prefabs/Missing: no template at that resource path; going on without it"), std::string::npos) << err;
    EXPECT_NE(err.find("Scenes/NoSuchScene"), std::string::npos) << err;
    // Reported once however often it happens.
    world_->Timers().Every(0.05f, [&] { world_->Instantiate("Prefabs/Broken", nullptr); });
    ::testing::internal::CaptureStderr();
    // The broken template is now asked for again and again, and the output must stay empty since
    // its fault was already reported above.
    driver_->Wait(0.5f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(PreferencesSafety, AFifoAtThePathNeitherBlocksNorIsReplaced) {
    // The process id keeps runs side by side from sharing the path; a leftover from an earlier run
    // is removed first, as mkfifo fails on an existing path.
    const auto fifo = std::filesystem::temp_directory_path() / ("grandset-prefs-fifo-" + std::to_string(::getpid()));
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    Preferences p(fifo);  // would wait for a writer forever if opened as a file
    p.Set("TutorialPlayed", "1");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("it is not a regular file"), std::string::npos) << err;
    // Saving by renaming a new file over the path would have replaced the FIFO, so its type is
    // checked after Set.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(p.HasKey("TutorialPlayed")) << "kept for this run";
    std::filesystem::remove(fifo);
}

TEST(PreferencesSafety, AFailedSaveKeepsTheOldFileWholeAndSaysSoOnce) {
    const auto file = std::filesystem::temp_directory_path() / ("grandset-prefs-full-" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    {
        // The block closes the stream, so the whole file is written before Preferences reads it.
        std::ofstream out(file);
        for (int i = 0; i < 200; ++i) out << "Key" << i << '=' << std::string(40, 'v') << '\n';
    }
    Preferences p(file);
    const auto before = std::filesystem::file_size(file);
    // The 200 lines come to 9,490 bytes, more than twice the 4,096 allowed below, so a complete
    // save can't fit.
    ASSERT_GT(before, 8000u);
    // A disk that takes only 4 KB more, as a full one would.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the code can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ::testing::internal::CaptureStderr();
    // Each Set tries to save and fails, which gives two failures for the one message expected.
    p.Set("NewKey", "1");
    p.Set("AnotherKey", "1");
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler belong to the whole process, so both are put back before any check below
    // can end the test.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(std::filesystem::file_size(file), before) << "the old file is whole";
    // No half-written file is left beside the old one.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    const std::string said = "the old file is kept";
    ASSERT_NE(err.find(said), std::string::npos) << err;
    EXPECT_EQ(err.find(said, err.find(said) + 1), std::string::npos) << "said once: " << err;
    // A fresh object reads the last key from disk, so the end of the file is intact and not just
    // its length.
    EXPECT_EQ(Preferences(file).Get("Key199"), std::string(40, 'v'));
    // The values set during the failures were kept in memory, and this save writes them out.
    EXPECT_TRUE(p.Save()) << "and saved once the disk has room";
    EXPECT_TRUE(Preferences(file).HasKey("NewKey"));
    std::filesystem::remove(file);
}

TEST(WavHeaders, OutOfRangeHeadersAreRefusedBeforeAnythingIsDecoded) {
    // WAV numbers are little-endian, low byte first: 44100 is 0xAC44 and is written 44 AC 00 00 by
    // put32.
    auto put16 = [](std::vector<uint8_t>& b, uint32_t v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); };
    auto put32 = [&](std::vector<uint8_t>& b, uint32_t v) { put16(b, v & 0xFFFF); put16(b, v >> 16); };
    // Copies exactly four characters, without the terminating NUL.
    auto tag = [](std::vector<uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); };
    struct Case {
        const char* title;
        uint32_t rate, byteRate, dataSize;
        uint16_t channels, blockAlign;
        const char* problem;
    };
    // With 16-bit samples a block is 2 bytes per channel and the byte rate is the sample rate
    // times the block: 22050 * 2 = 44100. Two channels with a block of 2 break that rule. At 1 Hz,
    // 200,000 bytes would be 100,000 seconds of sound, more than a day.
    const Case cases[] = {
        {"22 kHz mono", 22050, 44100, 2000, 1, 2, ""},
        {"200 KB at 1 Hz", 1, 2, 200000, 1, 2, "the sample rate must be 8000 to 192000 Hz"},
        {"a rate of 0", 0, 0, 2000, 1, 2, "the sample rate must be"},
        {"a billion samples a second", 1000000000, 2000000000, 2000, 1, 2, "the sample rate must be"},
        {"a block that is not the channels'", 22050, 44100, 2000, 2, 2, "the block size or byte rate does not match"},
        {"a data chunk past the end", 22050, 44100, 0xFFFFFFF0u, 1, 2, "a chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<uint8_t> b;
        tag(b, "RIFF");
        // The size after RIFF is 36 header bytes plus 2,000 of data. It stays the same for every
        // case, even where the data chunk states another size.
        put32(b, 36 + 2000);
        tag(b, "WAVE");
        tag(b, "fmt ");
        put32(b, 16);
        // Format 1 is uncompressed PCM, and the 16 written further down is the bits per sample.
        put16(b, 1);
        put16(b, c.channels);
        put32(b, c.rate);
        put32(b, c.byteRate);
        put16(b, c.blockAlign);
        put16(b, 16);
        tag(b, "data");
        put32(b, c.dataSize);
        // Caps the bytes really added at 200,000, so the last case claims almost 4 GiB without the
        // test allocating it. In 32 bits, that size added to the data offset of 44 would wrap
        // round to 28 and look as if it fitted.
        b.resize(b.size() + std::min<uint32_t>(c.dataSize, 200000), 0);
        AudioClip clip;
        std::string error;
        // Decoding must succeed exactly when the case names no problem.
        EXPECT_EQ(DecodeWav(b, clip, &error), !*c.problem) << error;
        if (*c.problem) {
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
            // A refused file leaves the clip without samples.
            EXPECT_FALSE(clip.samples);
        }
    }
}
