// Real speech from espeak-ng: lines of plausible length that are not silent, speakers that sound
// apart, clips remade after a language change, and lines that cannot be made turning silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SpeechSynth.h"
#include "engine/core/Log.h"
#include "game/audio/VoiceScript.h"

using Audio::Speaker;

namespace {

// Loudness as a fraction of full scale, so a constant 16384 gives 0.5. A clip without samples
// counts as 0. The sum is kept in double because a few loud 16-bit squares would overflow an int.
double Rms(const engine::AudioClip& clip) {
    if (!clip.samples || clip.samples->empty()) return 0;
    double sum = 0;
    for (int16_t s : *clip.samples) sum += double(s) * s;
    return std::sqrt(sum / double(clip.samples->size())) / 32768.0;
}

// Median pitch of the voiced 40 ms frames, by normalised autocorrelation between 60 and 600 Hz,
// on the signal averaged down to a third of its rate (plenty for a voice's pitch, and quick).
double MedianPitch(const engine::AudioClip& clip) {
    // The clip must have samples, since the pointer is used unchecked. Each value is the mean of
    // three samples, and one or two left over at the end are dropped.
    std::vector<double> s;
    for (size_t i = 0; i + 3 <= clip.samples->size(); i += 3)
        s.push_back((double((*clip.samples)[i]) + (*clip.samples)[i + 1] + (*clip.samples)[i + 2]) / 3);
    // At 22050 Hz the reduced rate is 7350, which gives windows of 294 values (40 ms) every 147
    // values (20 ms), so neighbouring frames overlap by half.
    const int rate = clip.sampleRate / 3, window = rate / 25, hop = rate / 50;
    std::vector<double> pitches;
    // The bound leaves room for the window plus the longest lag, 294 + 122 values, so the shifted
    // reads below stay inside the signal. A clip too short for one frame ends with a pitch of 0.
    for (size_t start = 0; start + size_t(window + rate / 60) < s.size(); start += size_t(hop)) {
        double energy = 0;
        for (int i = 0; i < window; ++i) energy += s[start + i] * s[start + i];
        // Quiet frames, such as pauses and the silent tail, have no pitch worth measuring and are
        // left out.
        if (std::sqrt(energy / window) < 1500) continue;
        double best = 0;
        int bestLag = 0;
        // A lag is one period of the voice in values, and 600 down to 60 Hz means lags 12 to 122.
        // A 110 Hz voice matches best near lag 67, which gives 7350 / 67 = 109.7 Hz.
        for (int lag = rate / 600; lag <= rate / 60; ++lag) {
            double c = 0, e2 = 0;
            for (int i = 0; i < window; ++i) {
                c += s[start + i] * s[start + i + lag];
                e2 += s[start + i + lag] * s[start + i + lag];
            }
            // Dividing by the energy of both windows makes the score independent of loudness, with
            // 1 for a perfect repeat. The + 1 keeps the divisor above zero.
            const double r = c / std::sqrt(energy * e2 + 1);
            if (r > best) best = r, bestLag = lag;
        }
        // Weak matches are mostly noise or unvoiced sounds. A score above 0.6 also means that a
        // lag was found, so the division is never by zero.
        if (best > 0.6) pitches.push_back(double(rate) / bestLag);
    }
    if (pitches.empty()) return 0;
    // The median keeps a few frames measured an octave off from moving the result. Only the middle
    // element needs to be in place, so a full sort is not needed.
    std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

engine::AudioClip Speak(const std::string& text, Speaker speaker, const std::string& language) {
    engine::AudioClip clip;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the caller still receives the clip.
    EXPECT_TRUE(engine::SpeechSynth::Instance().Speak(text, Audio::SpeakerVoice(speaker, language), clip, &error))
        << error;
    return clip;
}

int WarningsMentioning(const std::string& text) {
    int count = 0, n = 0;
    // Recent writes the number of kept lines into `n`, so it has to be called before the loop
    // reads it.
    const char* const* lines = engine::log::Recent(n);
    // A line counts once however often it holds the text, because the comparison adds 0 or 1.
    for (int i = 0; i < n; ++i) count += std::string(lines[i]).find(text) != std::string::npos;
    return count;
}

TEST(SpeechSynth, EverySpeakersVoiceLoadsInEveryLanguage) {
    // A missing espeak-ng fails this test with its reason, whereas the voice level test skips
    // itself.
    ASSERT_TRUE(engine::SpeechSynth::Instance().Ready()) << engine::SpeechSynth::Instance().StartupProblem();
    EXPECT_EQ(engine::SpeechSynth::Instance().SampleRate(), 22050);
    EXPECT_TRUE(Audio::CheckSpeakerVoices().empty());
    // espeak-ng would quietly use the plain voice for these; the check catches them.
    std::string problem;
    EXPECT_FALSE(engine::SpeechSynth::Instance().HasVoice("en+nosuchvariant", &problem));
    EXPECT_NE(problem.find("nosuchvariant"), std::string::npos);
    EXPECT_FALSE(engine::SpeechSynth::Instance().HasVoice("klingon"));
    EXPECT_FALSE(engine::SpeechSynth::Instance().HasVoice(""));
}

TEST(SpeechSynth, LinesLastAsLongAsTheirWordsAndAreNotSilent) {
    struct Case {
        const char* text;
        Speaker speaker;
        const char* language;
        int words;
    };
    // `words` is counted by hand and sets the limits for the length, so it has to change along
    // with the text.
    const Case cases[] = {
        {"Who doesn't enjoy a great book! The Library is yours for two dollars.", Speaker::Narrator, "en", 13},
        {"Ouaf ! Ouaf ! Ton livre est en retard, paie deux dollars d'amende.", Speaker::Scottie, "fr", 12},
        {"Zahle der Bank zwei Dollar für das überfällige Dinosaurierbuch!", Speaker::Dino, "de", 9},
        {"¡Qué peces tan bonitos! Paga cuatro dólares.", Speaker::Penguin, "es", 7},
        {"Adoro o passeio! Paga cinco dólares.", Speaker::Duck, "pt", 6},
        {"7", Speaker::Narrator, "de", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::AudioClip clip = Speak(c.text, c.speaker, c.language);
        ASSERT_TRUE(clip.samples);
        EXPECT_EQ(clip.sampleRate, 22050);
        EXPECT_NEAR(clip.length, float(clip.samples->size()) / 22050.f, 1e-4);
        // A child's game speaks at 1 to 5 words a second, even the slow dinosaur and the quick duck.
        EXPECT_GT(clip.length, c.words * 0.2f);
        EXPECT_LT(clip.length, c.words * 1.0f + 0.5f);
        EXPECT_GT(Rms(clip), 0.03);
        // The tail is padded with silence so the last syllable is not cut off by the mixer.
        const size_t tail = size_t(engine::SpeechSynth::kTailSeconds * 22050);
        // Must hold before the next check, which steps back `tail` samples from the end.
        ASSERT_GT(clip.samples->size(), tail);
        EXPECT_TRUE(std::all_of(clip.samples->end() - long(tail), clip.samples->end(), [](int16_t s) { return s == 0; }));
        EXPECT_NE((*clip.samples)[0], 0);  // and starts on its first sound
    }
}

TEST(SpeechSynth, TheFiveSpeakersAreEasyToTellApartInEveryLanguage) {
    for (const auto& language : Audio::VoiceLanguages()) {
        SCOPED_TRACE(language);
        std::map<Speaker, double> pitch;
        for (Speaker s : {Speaker::Dino, Speaker::Narrator, Speaker::Scottie, Speaker::Penguin, Speaker::Duck}) {
            const engine::AudioClip clip = Speak("Hello, one two three, hello!", s, language);
            pitch[s] = MedianPitch(clip);
        }
        // From the deep dinosaur up to the bright duck, each voice well above the one before.
        EXPECT_GT(pitch[Speaker::Dino], 40);
        EXPECT_GT(pitch[Speaker::Narrator], pitch[Speaker::Dino] * 1.2);
        EXPECT_GT(pitch[Speaker::Scottie], pitch[Speaker::Narrator] * 1.2);
        EXPECT_GT(pitch[Speaker::Penguin], pitch[Speaker::Scottie] * 1.2);
        EXPECT_GT(pitch[Speaker::Duck], pitch[Speaker::Penguin] * 1.2);
    }
}

TEST(SpeechSynth, NothingToSayIsAnErrorNotASound) {
    engine::AudioClip clip;
    std::string error;
    // Spaces and punctuation hold no word to speak, so the call must fail, explain itself and
    // leave the clip without samples.
    EXPECT_FALSE(engine::SpeechSynth::Instance().Speak("  !? ", Audio::SpeakerVoice(Speaker::Narrator, "en"), clip, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(clip.samples);
    // Here the text is fine and the voice is not. An unknown variant is refused, not replaced by
    // the plain voice.
    EXPECT_FALSE(engine::SpeechSynth::Instance().Speak("hello", {"en+nosuchvariant"}, clip, &error));
    EXPECT_FALSE(clip.samples);
}

TEST(SpeechSynth, SpeakingFromTwoThreadsAtOnceIsSafe) {
    // Each thread has its own clip and its own total, so the speech engine is all they share.
    auto speakSome = [](const char* language, Speaker speaker, float* total) {
        for (int i = 0; i < 4; ++i) {
            engine::AudioClip clip;
            if (engine::SpeechSynth::Instance().Speak("Roll the die and count with me!", Audio::SpeakerVoice(speaker, language), clip))
                *total += clip.length;
        }
    };
    float a = 0, b = 0;
    std::thread one(speakSome, "fr", Speaker::Duck, &a), two(speakSome, "de", Speaker::Dino, &b);
    one.join();
    two.join();
    // The totals are read only after both threads have been joined. A failed line adds nothing, so
    // four lines of over half a second on average are needed to pass.
    EXPECT_GT(a, 4 * 0.5f);
    EXPECT_GT(b, 4 * 0.5f);
}

// The provider on a real clip library, as the sound manager registers it.
class VoiceClips : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process, so it is emptied for WarningsMentioning to count
        // this test's lines only.
        engine::log::ClearRecent();
        // The test's name in the folder keeps tests apart that run at the same time, and clearing
        // it first removes recordings left by an interrupted run.
        root_ = std::filesystem::temp_directory_path() /
                ("grandset_voice_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        resources_ = std::make_unique<engine::Resources>(root_);
        library_.SetResources(resources_.get());
        // The callbacks read the fixture's members on each call, so a test switches language by
        // assigning `language_`. They capture `this`, and the library is a member too, so it does
        // not outlive them.
        Audio::RegisterVoiceClips(
            library_, [this] { return language_; },
            [this](const std::string& key, const std::string& language) {
                auto it = texts_.find({key, language});
                return it != texts_.end() ? it->second : key + " missing in " + language;
            });
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // A one-second recording of a 440 Hz tone at a path.
    void Record(const std::string& path) {
        const std::filesystem::path file = root_ / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        // Numbers are written in the machine's own byte order, which has to be little-endian for a
        // WAV file.
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        const uint32_t frames = 22050;
        // Plain PCM (format 1), one channel, 16 bits: 2 bytes a frame, hence 44100 bytes a second.
        // One second holds 44100 data bytes, and the RIFF size is 36 + 44100 = 44136.
        out.write("RIFF", 4), u32(36 + frames * 2), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(22050),
            u32(44100), u16(2), u16(16), out.write("data", 4), u32(frames * 2);
        for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 2 * std::numbers::pi * 440 / 22050))));
    }

    std::filesystem::path root_;
    // Declared before `library_`, which is given a raw pointer to it, so that it is destroyed
    // after the library.
    std::unique_ptr<engine::Resources> resources_;
    engine::ClipLibrary library_;
    std::string language_ = "english";
    std::map<std::pair<std::string, std::string>, std::string> texts_ = {
        {{"Place_TheZoo", "english"}, "The Zoo"},
        {{"Place_TheZoo", "french"}, "Le zoo"},
        {{"AIOwned_3", "english"}, "This already belongs to someone else"},
    };
};

TEST_F(VoiceClips, ALineIsSpokenInTheCurrentLanguageAndMadeAgainWhenItChanges) {
    const std::string path = Audio::PlaceClipPath("TheZoo");
    // The reference is used again after the French clip has been made, so making another language
    // must not move or overwrite this entry.
    const engine::AudioClip& english = library_.Get(path);
    ASSERT_TRUE(english.samples);
    EXPECT_EQ(english.path, path);
    EXPECT_GT(english.length, 0.3f);
    EXPECT_EQ(library_.Get(path).samples, english.samples);  // kept: the second request costs nothing

    language_ = "french";
    const engine::AudioClip& french = library_.Get(path);
    ASSERT_TRUE(french.samples);
    // Different sample buffers show that the line was made anew, and different sizes that it is
    // not the same speech copied.
    EXPECT_NE(french.samples, english.samples);
    EXPECT_NE(french.samples->size(), english.samples->size());

    language_ = "english";
    // Returning to English finds the first buffer again, so a clip is kept for each language and
    // not only for the current one.
    EXPECT_EQ(library_.Get(path).samples, english.samples);
    // Both languages count towards the memory at 2 bytes a sample. The - 1 turns "greater than"
    // into "at least".
    EXPECT_GT(library_.MemoryBytes(), (english.samples->size() + french.samples->size()) * 2 - 1);
}

TEST_F(VoiceClips, CountingSaysTheNumberInTheLanguage) {
    const std::string path = Audio::CountClipPath(7);
    std::map<std::string, size_t> sizes;
    for (const char* language : {"english", "french", "german", "spanish", "portuguese"}) {
        language_ = language;
        const engine::AudioClip& clip = library_.Get(path);
        ASSERT_TRUE(clip.samples) << language;
        EXPECT_GT(Rms(clip), 0.03) << language;
        EXPECT_LT(clip.length, 1.5f) << language;
        // The number of samples stands in for the word, as different words rarely last exactly as
        // long.
        sizes[language] = clip.samples->size();
    }
    // "seven", "sept", "sieben", "siete", "sete" are different words.
    std::set<size_t> distinct;
    for (auto& [l, n] : sizes) distinct.insert(n);
    // Four of five are enough, since two languages may reach the same length by chance.
    EXPECT_GE(distinct.size(), 4u);
}

TEST_F(VoiceClips, ARecordingAtThePathIsPlayedInsteadOfSpeech) {
    const std::string path = Audio::PlaceClipPath("TheZoo");
    // The recording has to exist before the first request, because the library keeps what it made
    // for a path.
    Record(path);
    const engine::AudioClip& clip = library_.Get(path);
    // "The Zoo" has a text and could be spoken, so a length of exactly one second shows that the
    // recording was chosen.
    EXPECT_NEAR(clip.length, 1.0f, 1e-3);
}

TEST_F(VoiceClips, AnUnknownPathOrALineWithoutTextIsSilentAndLoggedOnce) {
    // Two ways to fail: the jail has no place clip in the script, and the museum's key has no text
    // in the fixture's table.
    for (const std::string& path : {std::string("Sound/VO/MrGrandset/Place/Place_Jail"), Audio::PlaceClipPath("Museum")}) {
        SCOPED_TRACE(path);
        // Repeated requests show that the silent result is kept as well. Trying again each time
        // would log three warnings.
        for (int i = 0; i < 3; ++i) {
            const engine::AudioClip& clip = library_.Get(path);
            EXPECT_EQ(clip.length, 0.f);
            // Silence may come as no samples or as an empty list, and both are accepted.
            EXPECT_FALSE(clip.samples && !clip.samples->empty());
            EXPECT_EQ(clip.path, path);
        }
        EXPECT_EQ(WarningsMentioning(path), 1);
    }
    // The line without text names its key, so the missing translation is easy to find.
    EXPECT_EQ(WarningsMentioning("Place_Museum"), 1);
    // Lines that can be made are unaffected and not logged.
    EXPECT_GT(library_.Get("Sound/VO/MrGrandset/AIOwned/AIOwned_3").length, 1.0f);
    EXPECT_EQ(WarningsMentioning("AIOwned_3"), 0);
}

}  // namespace
