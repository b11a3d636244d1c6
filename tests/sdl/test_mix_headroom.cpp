// What the sound device is given never reaches full scale: a busy stretch (the music, a narrated
// line, and a pile of effects started together over it) captured through SDL's disk audio
// driver, which writes every sample the mixer hands the device to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/audio/MixLimiter.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "game/audio/VoiceScript.h"
#include "game/i18n/TranslationTable.h"

namespace {

std::vector<int16_t> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(MixHeadroom, ABusyStretchOfMusicVoiceAndEffectsNeverReachesFullScale) {
    const auto file = sdltest::TempFile("mix.raw");
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    engine::Resources resources(sdltest::AssetsDir());
    {
        engine::SdlAudio audio(&resources, true);
        ASSERT_TRUE(audio.DeviceOpen());
        Audio::RegisterVoiceClips(audio.Clips(), [] { return std::string("english"); },
                                  [](const std::string& key, const std::string& language) {
                                      auto text = TranslationTable::Find(language, key);
                                      return text ? std::string(*text) : std::string();
                                  });
        audio.PlayMusic("Sound/Music/FuzzballParade", 0.3f);
        audio.Play(Audio::EventClipPath("PlayerOwned_DoubleColor"));
        // Everything at once, twice over: far more than the game ever stacks.
        for (int round = 0; round < 2; ++round)
            for (const char* effect : {"UIStartGame", "UISelect3", "SpinWheelVictory", "Fireworks1", "Fireworks2",
                                       "Victory", "PassGo", "JailDoor"})
                audio.Play(std::string("Sound/SFX/") + effect);
        // The disk driver writes in real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    }
    const std::vector<int16_t> samples = ReadSamples(file);
    ASSERT_GT(samples.size(), 22050u * 2) << "the disk driver wrote the mix";
    int loudest = 0;
    size_t atCeiling = 0;
    for (int16_t s : samples) {
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        if (std::abs(static_cast<int>(s)) >= 32767) ++atCeiling;
    }
    EXPECT_EQ(atCeiling, 0u);
    EXPECT_LE(loudest, static_cast<int>(engine::MixLimiter::kCeiling * 32767) + 1);
    EXPECT_GT(loudest, 16000) << "the stretch was loud enough to need the limiter";
}

// The limiter alone: quiet sound passes at its own level, a sum far past full scale comes out
// under the ceiling, and the gain comes back once the peak has passed.
TEST(MixHeadroom, TheLimiterGivesBackTheHeadroomAndHoldsTheSumUnderTheCeiling) {
    engine::MixLimiter limiter(22050);
    std::vector<int16_t> quiet(2205, 4000);
    limiter.Process(quiet.data(), quiet.size());
    EXPECT_EQ(quiet.back(), 8000) << "mixed at half, given back whole";
    std::vector<int16_t> loud(2205, 32767);
    limiter.Process(loud.data(), loud.size());
    for (int16_t s : loud) ASSERT_LE(s, static_cast<int>(engine::MixLimiter::kCeiling * 32767) + 1);
    std::vector<int16_t> after(22050, 4000);
    limiter.Process(after.data(), after.size());
    EXPECT_EQ(after.back(), 8000) << "the gain has come back";
}

}  // namespace
