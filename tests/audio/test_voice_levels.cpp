// Every line the game can speak, in every language, peaks at -3 dBFS: never at full scale, so
// effects and music laid over a voice never clip, and no speaker is much louder than another.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLevel.h"
#include "engine/audio/SpeechSynth.h"
#include "game/audio/VoiceScript.h"
#include "game/i18n/TranslationTable.h"

namespace {

TEST(VoiceLevels, EveryClipInEveryLanguagePeaksAtMinusThreeDecibels) {
    if (!engine::SpeechSynth::Instance().Ready()) GTEST_SKIP() << "espeak-ng is not installed";
    std::string language;
    const engine::ClipProvider provide = Audio::MakeVoiceClipProvider(
        [&] { return language; },
        [](const std::string& key, const std::string& lang) {
            auto text = TranslationTable::Find(lang, key);
            return text ? std::string(*text) : std::string();
        });
    const int target = static_cast<int>(std::lround(32767 * std::pow(10.0, -3.0 / 20)));  // 23197
    for (const char* lang : {"english", "french", "german", "spanish", "portuguese"}) {
        language = lang;
        size_t spoken = 0;
        for (const std::string& path : Audio::AllVoiceClipPaths()) {
            engine::AudioClip clip;
            ASSERT_TRUE(provide(path, clip)) << path;
            if (!clip.samples) continue;
            ++spoken;
            const int peak = engine::PeakOf(clip);
            EXPECT_NEAR(peak, target, 2) << lang << " " << path;
        }
        EXPECT_EQ(spoken, Audio::AllVoiceClipPaths().size()) << lang << ": every clip has words";
    }
}

}  // namespace
