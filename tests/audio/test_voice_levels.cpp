// Every speaker in every language, through the game's own voice path (the script, the table, the
// speaker's voice, the levelling): as loud as every other within 2 LU, never within 1 dB of full
// scale, paced for a small child (140 to 170 words a minute) and with a voice that rises and falls
// (at least 2 semitones). The measured table is printed, speaker by language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLevel.h"
#include "engine/audio/SpeechSynth.h"
#include "game/audio/VoiceScript.h"
#include "game/i18n/TranslationTable.h"

namespace {

std::string Resolve(const std::string& key, const std::string& language) {
    auto text = TranslationTable::Find(language, key);
    return text ? std::string(*text) : std::string();
}

int WordsIn(const std::string& text) {
    int words = 0;
    bool inWord = false;
    for (unsigned char c : text) {
        const bool part = std::isalnum(c) || c >= 0x80 || c == '\'' || c == '-';
        if (part && !inWord) ++words;
        inWord = part;
    }
    return words;
}

// The fundamental frequency of voiced stretches of a clip (Hz), every 46 ms, by normalised
// autocorrelation of 46 ms frames at half the clip's rate; unvoiced and quiet frames give nothing.
std::vector<double> PitchesOf(const engine::AudioClip& clip) {
    std::vector<double> pitches;
    if (!clip.samples) return pitches;
    std::vector<double> s;  // halved rate: plenty for voices under 600 Hz, and four times less work
    for (size_t i = 0; i + 1 < clip.samples->size(); i += 2) s.push_back(((*clip.samples)[i] + (*clip.samples)[i + 1]) / 2.0);
    const int rate = clip.sampleRate / 2, frame = 512, hop = 512;
    const int shortest = rate / 600, longest = rate / 60;
    double loudest = 0;
    for (double v : s) loudest = std::max(loudest, std::fabs(v));
    std::vector<double> x(frame), r(longest + 2);
    for (size_t at = 0; at + frame + longest < s.size(); at += hop) {
        double energy = 0, mean = 0;
        for (int i = 0; i < frame; ++i) mean += s[at + i];
        mean /= frame;
        for (int i = 0; i < frame; ++i) energy += (x[i] = s[at + i] - mean) * x[i];
        if (std::sqrt(energy / frame) < loudest * 0.08) continue;
        double best = 0;
        for (int lag = shortest; lag <= longest + 1; ++lag) {
            double num = 0, a = 0, b = 0;
            for (int i = 0; i + lag < frame; ++i) {
                num += x[i] * x[i + lag];
                a += x[i] * x[i];
                b += x[i + lag] * x[i + lag];
            }
            r[lag] = a > 0 && b > 0 ? num / std::sqrt(a * b) : 0;
            best = std::max(best, r[lag]);
        }
        if (best < 0.6) continue;
        // The first peak nearly as strong as the best is the period; later ones are its multiples.
        for (int lag = shortest + 1; lag <= longest; ++lag) {
            if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                pitches.push_back(static_cast<double>(rate) / lag);
                break;
            }
        }
    }
    return pitches;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

struct Measured {
    double quietest = 1e9, loudest = -1e9, highestPeak = -1e9;
    double words = 0, seconds = 0;
    std::vector<double> pitches;
    int lines = 0;
    double Wpm() const { return seconds > 0 ? words * 60 / seconds : 0; }
    double PitchSpan() const { return 12 * std::log2(Percentile(pitches, 0.9) / Percentile(pitches, 0.1)); }
};

TEST(VoiceLevels, EverySpeakerInEveryLanguageIsEquallyLoudUnderFullScalePacedForAChildAndNotMonotone) {
    ASSERT_TRUE(engine::SpeechSynth::Instance().Ready()) << engine::SpeechSynth::Instance().StartupProblem();
    std::string language;
    const engine::ClipProvider provide = Audio::MakeVoiceClipProvider([&] { return language; }, Resolve);
    std::map<std::pair<int, std::string>, Measured> table;
    double quietest = 1e9, loudest = -1e9;
    for (const char* name : {"english", "french", "german", "spanish", "portuguese"}) {
        language = name;
        const std::string code = Audio::VoiceLanguageCode(name);
        std::map<Audio::Speaker, int> pitched;
        for (const std::string& path : Audio::AllVoiceClipPaths()) {
            const auto line = Audio::FindVoiceLine(path);
            engine::AudioClip clip;
            ASSERT_TRUE(provide(path, clip)) << path;
            ASSERT_TRUE(clip.samples) << code << " " << path << " is silent";
            const auto level = engine::MeasureLoudness(clip);
            ASSERT_TRUE(level) << code << " " << path;
            Measured& m = table[{static_cast<int>(line->speaker), code}];
            ++m.lines;
            m.quietest = std::min(m.quietest, level->integratedLufs);
            m.loudest = std::max(m.loudest, level->integratedLufs);
            m.highestPeak = std::max(m.highestPeak, level->truePeakDbtp);
            quietest = std::min(quietest, level->integratedLufs);
            loudest = std::max(loudest, level->integratedLufs);
            EXPECT_LE(level->truePeakDbtp, Audio::kVoiceTruePeakDbtp + 0.05) << code << " " << path;
            // Pace over sentences: a lone word or number says nothing about it.
            const int words = WordsIn(Audio::SpokenText(*line, name, Resolve));
            if (words >= 5) {
                m.words += words;
                m.seconds += clip.length - engine::SpeechSynth::kTailSeconds;
                if (pitched[line->speaker]++ < 8) {
                    const auto p = PitchesOf(clip);
                    m.pitches.insert(m.pitches.end(), p.begin(), p.end());
                }
            }
        }
    }
    EXPECT_LE(loudest - quietest, 2.0) << "every line of every speaker within 2 LU";

    std::printf("%-10s %-3s %5s %16s %8s %6s %7s %7s\n", "speaker", "", "lines", "LUFS (min..max)", "peak", "wpm",
                "f0 Hz", "span st");
    for (const auto& [key, m] : table) {
        const char* speaker = Audio::SpeakerName(static_cast<Audio::Speaker>(key.first));
        std::printf("%-10s %-3s %5d %7.1f..%-7.1f %8.1f %6.0f %7.0f %7.1f\n", speaker, key.second.c_str(), m.lines,
                    m.quietest, m.loudest, m.highestPeak, m.Wpm(), Percentile(m.pitches, 0.5), m.PitchSpan());
        const std::string what = std::string(speaker) + " in " + key.second;
        EXPECT_GE(m.Wpm(), 140) << what;
        EXPECT_LE(m.Wpm(), 170) << what;
        EXPECT_GE(m.PitchSpan(), 2.0) << what;
    }
}

}  // namespace
