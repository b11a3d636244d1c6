#include "engine/audio/SpeechSynth.h"

#include <espeak-ng/speak_lib.h>

#include "engine/core/Log.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// libespeak-ng 1.51 asks pcaudiolib for an audio device inside espeak_Initialize even in the
// synchronous mode used here, where every sample comes back through the callback; pcaudiolib
// then connects to the sound server (a socket, a TCP one with PULSE_SERVER=tcp:...). This
// definition takes the place of pcaudiolib's for espeak-ng and answers "no device", which
// espeak-ng handles as on a machine without sound: synthesis to memory works unchanged and
// nothing is opened. The game plays speech through its own mixer, never through espeak-ng.
extern "C" {
struct audio_object;
audio_object* create_audio_device_object(const char* /*device*/, const char* /*application*/,
                                         const char* /*description*/) {
    return nullptr;
}
}

namespace engine {

namespace {

// Where the synthesis callback appends samples; only touched while the instance's lock is held.
std::vector<int16_t>* gSink = nullptr;

int OnSamples(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && gSink) gSink->insert(gSink->end(), wav, wav + count);
    return 0;
}

// Samples quieter than this (about -54 dBFS) count as silence when trimming a line's ends.
constexpr int kSilenceLevel = 64;
// Texts are short sentences; anything longer is a mistake, not a line to read for minutes.
constexpr size_t kMaxTextBytes = 4000;

// espeak-ng reads a no-break space (French texts put one before "!" and "?") and a typographic
// apostrophe less reliably than their plain forms.
std::string PlainText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            out += ' ';
            ++i;
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0x99 || static_cast<unsigned char>(text[i + 2]) == 0x98)) {
            out += '\'';
            i += 2;
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   static_cast<unsigned char>(text[i + 2]) == 0xAF) {
            out += ' ';  // narrow no-break space
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool HasLetterOrDigit(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80 || std::isalnum(c)) return true;
    return false;
}

}  // namespace

SpeechSynth& SpeechSynth::Instance() {
    // Never destroyed: espeak-ng must not be shut down while anything might still speak.
    static SpeechSynth* instance = new SpeechSynth();
    return *instance;
}

SpeechSynth::SpeechSynth() {
    std::lock_guard<std::mutex> lock(mutex_);
    // DONT_EXIT: without it espeak-ng ends the whole program when its data folder is missing.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        startupProblem_ = "espeak-ng could not be initialised (is espeak-ng-data installed?)";
        log::Warn("speech: " + startupProblem_ + "; voice lines will be silent");
        return;
    }
    espeak_SetSynthCallback(OnSamples);
    if (const espeak_VOICE** voices = espeak_ListVoices(nullptr)) {
        for (size_t i = 0; voices[i]; ++i) {
            const espeak_VOICE* v = voices[i];
            if (v->identifier) {
                const std::string id = v->identifier;
                languages_.insert(id);
                const auto slash = id.rfind('/');
                if (slash != std::string::npos) languages_.insert(id.substr(slash + 1));
            }
            // Each language name is preceded by a priority byte and ends with a zero byte.
            for (const char* p = v->languages; p && *p; p += std::strlen(p + 1) + 2) languages_.insert(p + 1);
        }
    }
    espeak_VOICE query;
    std::memset(&query, 0, sizeof query);
    query.languages = "variant";
    if (const espeak_VOICE** variants = espeak_ListVoices(&query)) {
        for (size_t i = 0; variants[i]; ++i) {
            if (!variants[i]->identifier) continue;
            const std::string id = variants[i]->identifier;  // "!v/m3"
            const auto slash = id.rfind('/');
            variants_.insert(slash == std::string::npos ? id : id.substr(slash + 1));
        }
    }
    if (languages_.empty()) {
        startupProblem_ = "espeak-ng lists no voices";
        log::Warn("speech: " + startupProblem_ + "; voice lines will be silent");
        return;
    }
    sampleRate_ = rate;
}

bool SpeechSynth::HasVoice(const std::string& voice, std::string* problem) const {
    auto fail = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    if (!Ready()) return fail(startupProblem_);
    const auto plus = voice.find('+');
    const std::string language = voice.substr(0, plus);
    if (language.empty() || !languages_.count(language)) return fail("espeak-ng has no voice \"" + language + "\"");
    if (plus != std::string::npos) {
        const std::string variant = voice.substr(plus + 1);
        if (!variants_.count(variant)) return fail("espeak-ng has no voice variant \"" + variant + "\"");
    }
    return true;
}

bool SpeechSynth::Speak(const std::string& text, const SpeechVoice& voice, AudioClip& out, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!Ready()) return fail(startupProblem_);
    const std::string plain = PlainText(text);
    if (!HasLetterOrDigit(plain)) return fail("nothing to say");
    if (plain.size() > kMaxTextBytes) return fail("text too long to speak");
    std::string problem;
    if (!HasVoice(voice.voice, &problem)) return fail(problem);

    auto samples = std::make_shared<std::vector<int16_t>>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (voice.voice != currentVoice_) {
            if (espeak_SetVoiceByName(voice.voice.c_str()) != EE_OK) {
                currentVoice_.clear();
                return fail("espeak-ng could not load voice \"" + voice.voice + "\"");
            }
            currentVoice_ = voice.voice;
        }
        espeak_SetParameter(espeakRATE, voice.rate, 0);
        espeak_SetParameter(espeakPITCH, voice.pitch, 0);
        espeak_SetParameter(espeakRANGE, voice.range, 0);
        espeak_SetParameter(espeakVOLUME, voice.volume, 0);
        espeak_SetParameter(espeakWORDGAP, voice.wordGap, 0);
        samples->reserve(static_cast<size_t>(sampleRate_) * 4);
        gSink = samples.get();
        const espeak_ERROR result = espeak_Synth(plain.c_str(), plain.size() + 1, 0, POS_CHARACTER, 0,
                                                 espeakCHARS_UTF8, nullptr, nullptr);
        gSink = nullptr;
        if (result != EE_OK) return fail("espeak-ng failed to speak (error " + std::to_string(result) + ")");
    }

    // Trim the silence espeak-ng leaves at both ends, so a chained line starts on its first sound.
    size_t first = 0, last = samples->size();
    while (first < last && std::abs((*samples)[first]) < kSilenceLevel) ++first;
    while (last > first && std::abs((*samples)[last - 1]) < kSilenceLevel) --last;
    if (first == last) return fail("espeak-ng produced only silence");
    samples->erase(samples->begin() + static_cast<std::ptrdiff_t>(last), samples->end());
    samples->erase(samples->begin(), samples->begin() + static_cast<std::ptrdiff_t>(first));
    samples->resize(samples->size() + static_cast<size_t>(kTailSeconds * static_cast<float>(sampleRate_)), 0);
    samples->shrink_to_fit();

    out.sampleRate = sampleRate_;
    out.length = static_cast<float>(samples->size()) / static_cast<float>(sampleRate_);
    out.samples = std::move(samples);
    return true;
}

}  // namespace engine
