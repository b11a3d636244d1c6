// Speech synthesis for voice lines: espeak-ng turns a text into 22050 Hz mono samples in memory.
// Used by the game's voice clip provider, on the main thread or any other: every call goes through
// one process-wide instance behind one lock, because espeak-ng keeps global state (two threads at
// once crash it) and must never be terminated and initialised again (that hangs).
#pragma once

#include <mutex>
#include <set>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

// How one speaker sounds. The voice is an espeak-ng language voice, optionally with a variant
// ("fr", "de+m3", "pt+f5").
struct SpeechVoice {
    std::string voice;
    int rate = 175;     // words per minute, 80 to 450
    int pitch = 50;     // base pitch, 0 to 100
    int range = 50;     // pitch range, 0 (monotone) to 100
    int volume = 100;   // 0 to 200; above 100 compresses
    int wordGap = 0;    // extra pause between words, 10 ms units
};

class SpeechSynth {
public:
    // Silence added after each line so the mixer's stream does not drop the last syllable.
    static constexpr float kTailSeconds = 0.05f;

    // The one instance; initialises espeak-ng and reads its voice lists on first use.
    static SpeechSynth& Instance();

    bool Ready() const { return sampleRate_ > 0; }
    int SampleRate() const { return sampleRate_; }
    // Why initialisation failed, empty when Ready().
    const std::string& StartupProblem() const { return startupProblem_; }

    // Whether espeak-ng knows the language voice and the variant of a voice name. espeak-ng
    // itself quietly falls back to the base voice for an unknown variant, so callers check first.
    bool HasVoice(const std::string& voice, std::string* problem = nullptr) const;

    // Speaks text with the voice into out (samples, rate, length, tail of silence included).
    // False with the reason when nothing could be made; out is left untouched then.
    bool Speak(const std::string& text, const SpeechVoice& voice, AudioClip& out, std::string* error = nullptr);

    SpeechSynth(const SpeechSynth&) = delete;
    SpeechSynth& operator=(const SpeechSynth&) = delete;

private:
    SpeechSynth();

    std::mutex mutex_;
    int sampleRate_ = 0;
    std::string startupProblem_;
    std::set<std::string> languages_;  // language voices: "en", "fr", "pt-br", "gmw/en", ...
    std::set<std::string> variants_;   // variant names: "m3", "f5", "klatt", ...
    std::string currentVoice_;         // the voice espeak-ng has loaded, to skip reloading it
};

}  // namespace engine
