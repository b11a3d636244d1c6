// The voice script against the real translation table: every clip the game can ask for has words
// in all five languages, and espeak-ng can speak each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/SpeechSynth.h"
#include "game/audio/VoiceScript.h"
#include "game/i18n/TranslationTable.h"

namespace {

// Walks the whole list of clip paths, turns each path back into its script line and builds that
// line's words for these five languages through Resolve. The first test judges the words alone,
// while the second hands the same words to the speech engine and measures the clip it gets. These
// names serve both the table lookup and the choice of a speaker's voice, so a changed name must be
// known to both.
const char* const kLanguageNames[] = {"english", "french", "german", "spanish", "portuguese"};

// A miss gives back a sentence and not an empty string, so the FindKey check below, not the check
// for emptiness, is what reports an absent key.
std::string Resolve(const std::string& key, const std::string& language) {
    if (auto text = TranslationTable::Find(language, key)) return std::string(*text);
    return key + " missing in " + language;
}

TEST(VoiceTable, EveryClipTheGameCanRequestHasWordsInAllFiveLanguages) {
    const auto& paths = Audio::AllVoiceClipPaths();
    // An empty or badly shortened list would let the loop pass without testing much.
    ASSERT_GT(paths.size(), 200u);
    for (const auto& path : paths) {
        const auto line = Audio::FindVoiceLine(path);
        // Fatal, because the line is dereferenced from here on.
        ASSERT_TRUE(line.has_value()) << path;
        // Only the customer's arrival has no key in the table and uses the script's own words.
        if (line->number < 0 && line->key != "Customer") {
            EXPECT_TRUE(TranslationTable::FindKey(line->key).has_value()) << path << " says missing key " << line->key;
        }
        for (const char* language : kLanguageNames) {
            const std::string text = Audio::SpokenText(*line, language, Resolve);
            EXPECT_FALSE(text.empty()) << path << " in " << language;
            EXPECT_EQ(text.find("[NPC]"), std::string::npos) << path << " in " << language;
            EXPECT_EQ(text.find('$'), std::string::npos) << path << " in " << language << ": " << text;
        }
    }
    for (int page = 1; page <= Audio::kTutorialPages; ++page)
        EXPECT_TRUE(TranslationTable::FindKey(Audio::TutorialPageKey(page)).has_value()) << page;
}

TEST(VoiceTable, EveryLineCanBeSpokenInEveryLanguage) {
    // Checked once up front, so an engine that did not start gives one failure and not one about
    // some clip.
    ASSERT_TRUE(engine::SpeechSynth::Instance().Ready());
    for (const char* language : kLanguageNames) {
        for (const auto& path : Audio::AllVoiceClipPaths()) {
            const auto line = Audio::FindVoiceLine(path);
            const std::string text = Audio::SpokenText(*line, language, Resolve);
            engine::AudioClip clip;
            std::string error;
            ASSERT_TRUE(engine::SpeechSynth::Instance().Speak(
                text, Audio::SpeakerVoice(line->speaker, language), clip, &error))
                << path << " in " << language << ": " << error;
            // The two bounds catch a clip with next to no sound in it and one that runs on far too
            // long.
            EXPECT_GT(clip.length, 0.2f) << path << " in " << language;
            EXPECT_LT(clip.length, 20.f) << path << " in " << language;
        }
    }
}

}  // namespace
