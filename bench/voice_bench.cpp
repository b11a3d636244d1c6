// Voice lines: espeak-ng synthesis time per line in each language, the time from a narration
// request to the clip starting (already made, made on the spot, and prepared ahead as the game
// does; and an effect after a long silence, the sound device opened again), and the memory of the clip cache once every line of a game has been spoken. Budgets on the dev machine: 2 ms from request
// to start for a clip already made, 30 ms for a sentence made on the spot. A run over budget is
// reported as an error of that benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SpeechSynth.h"
#ifdef GRANDSET_HAS_SDL
#include "engine/backend/sdl/SdlAudio.h"
#endif
#include "game/audio/VoiceScript.h"
#include "game/i18n/TranslationTable.h"

namespace {

const char* const kLanguageNames[] = {"english", "french", "german", "spanish", "portuguese"};

std::string Resolve(const std::string& key, const std::string& language) {
    if (auto text = TranslationTable::Find(language, key)) return std::string(*text);
    return key + " missing in " + language;
}

// The headless output on a library with the voice provider, as the game sets it up.
struct VoiceOutput {
    engine::RecordingAudio audio;
    std::string language = "english";
    VoiceOutput() {
        Audio::RegisterVoiceClips(audio.Clips(), [this] { return language; }, Resolve);
    }
};

// A sentence a character says on the rent screen, about 4 s of speech.
const std::string kSentence = Audio::RentLineClipPath("Library", "Scottie");

void ReportAgainstBudget(benchmark::State& state, const std::vector<double>& ms, double budgetMs) {
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2], worst = sorted.back();
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = worst;
    state.counters["budget_ms"] = budgetMs;
    if (median > budgetMs) state.SkipWithError("median over budget");
}

// espeak-ng time for one line, averaged over every line of the script, per language.
void BM_SynthesisPerLine(benchmark::State& state) {
    const std::string language = kLanguageNames[state.range(0)];
    state.SetLabel(language);
    std::vector<std::pair<std::string, engine::SpeechVoice>> lines;
    for (const auto& path : Audio::AllVoiceClipPaths()) {
        const auto line = Audio::FindVoiceLine(path);
        lines.emplace_back(Audio::SpokenText(*line, language, Resolve), Audio::SpeakerVoice(line->speaker, language));
    }
    size_t i = 0;
    double spoken = 0;
    for (auto _ : state) {
        engine::AudioClip clip;
        engine::SpeechSynth::Instance().Speak(lines[i].first, lines[i].second, clip);
        spoken += clip.length;
        i = (i + 1) % lines.size();
    }
    state.counters["speech_s_per_line"] = benchmark::Counter(spoken, benchmark::Counter::kAvgIterations);
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_SynthesisPerLine)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// From Play(path) to the clip handed to the output, for a clip already made.
void BM_RequestToStart_Cached(benchmark::State& state) {
    VoiceOutput out;
    out.audio.Play(kSentence);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(out.audio.Play(kSentence));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (out.audio.played.size() > 4096) out.audio.played.clear();
    }
    ReportAgainstBudget(state, ms, 2.0);
}
BENCHMARK(BM_RequestToStart_Cached)->Unit(benchmark::kMicrosecond);

// The same for a sentence that has to be made first, in each language.
void BM_RequestToStart_Synthesised(benchmark::State& state) {
    VoiceOutput out;
    out.language = kLanguageNames[state.range(0)];
    state.SetLabel(out.language);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        out.audio.Clips().Clear();
        out.audio.played.clear();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(out.audio.Play(kSentence));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["clip_s"] = out.audio.played.empty() ? 0 : out.audio.played.back().length;
    ReportAgainstBudget(state, ms, 30.0);
}
BENCHMARK(BM_RequestToStart_Synthesised)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

#ifdef GRANDSET_HAS_SDL
// The longest line of the script in each language, made on the spot and started through the real
// SDL mixer (the dummy driver when no sound card is there): request to the mixer's channel
// playing, synthesis, loudness and the mixer's format included. Budget: 30 ms (median; the worst
// is reported, and on a quiet machine stays under it too).
// The path of the script's longest line in a language and its length in characters.
std::pair<std::string, size_t> LongestLine(const std::string& language) {
    std::pair<std::string, size_t> longest;
    for (const auto& path : Audio::AllVoiceClipPaths()) {
        const size_t n = Audio::SpokenText(*Audio::FindVoiceLine(path), language, Resolve).size();
        if (n > longest.second) longest = {path, n};
    }
    return longest;
}

// Sorts the start times and reports them with the line's length and the 30 ms budget.
void ReportStarts(benchmark::State& state, std::vector<double>& ms, size_t chars) {
    std::sort(ms.begin(), ms.end());
    state.counters["chars"] = static_cast<double>(chars);
    state.counters["worst_ms"] = ms.back();
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["budget_ms"] = 30;
}

void BM_RequestToStart_SdlMixerLongestLine(benchmark::State& state) {
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string language = kLanguageNames[state.range(0)];
    engine::SdlAudio audio(nullptr, true);
    if (!audio.DeviceOpen()) {
        state.SkipWithError("no audio device");
        return;
    }
    Audio::RegisterVoiceClips(audio.Clips(), [&] { return language; }, Resolve);
    const auto [longest, most] = LongestLine(language);
    state.SetLabel(language + " " + longest);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        audio.StopAll();
        audio.Clips().Clear();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(audio.Play(longest));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    ReportStarts(state, ms, most);
    if (state.counters["median_ms"] > 30)
        state.SkipWithError(("median over budget: " + std::to_string(ms[ms.size() / 2]) + " ms").c_str());
}
BENCHMARK(BM_RequestToStart_SdlMixerLongestLine)->DenseRange(0, 4)->Iterations(20)->Unit(benchmark::kMillisecond);

// The longest line of the script in each language prepared ahead as the game does (made and
// converted on the library's thread), then asked for through the real SDL mixer, while the
// thread is busy preparing the rest of a board's lines. Budget: every start within 30 ms, so
// the worst is held to it too.
void BM_RequestToStart_SdlMixerPrepared(benchmark::State& state) {
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string language = kLanguageNames[state.range(0)];
    engine::SdlAudio audio(nullptr, true);
    if (!audio.DeviceOpen()) {
        state.SkipWithError("no audio device");
        return;
    }
    Audio::RegisterVoiceClips(audio.Clips(), [&] { return language; }, Resolve);
    const auto [longest, most] = LongestLine(language);
    const auto& all = Audio::AllVoiceClipPaths();
    const std::vector<std::string> others(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(40, all.size())));
    state.SetLabel(language + " " + longest);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        audio.StopAll();
        audio.Clips().Clear();
        audio.Clips().Prepare({longest});
        audio.Clips().WaitUntilPrepared();
        audio.Clips().Prepare(others);  // the thread is at work while the line is asked for
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(audio.Play(longest));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    audio.Clips().WaitUntilPrepared();
    ReportStarts(state, ms, most);
    if (ms.back() > 30) state.SkipWithError(("worst over budget: " + std::to_string(ms.back()) + " ms").c_str());
}
BENCHMARK(BM_RequestToStart_SdlMixerPrepared)->DenseRange(0, 4)->Iterations(20)->Unit(benchmark::kMillisecond);

// A sound effect asked for after a long silence, when the mixer has closed the sound device:
// request to the channel playing, the device opened again included. Budget: 2 ms, as for a clip
// already made, the worst held to it too.
void BM_RequestToStart_SdlMixerAfterSilence(benchmark::State& state) {
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Resources resources(std::filesystem::path(GRANDSET_SOURCE_DIR) / "assets");
    engine::SdlAudio audio(&resources, true);
    if (!audio.DeviceOpen()) {
        state.SkipWithError("no audio device");
        return;
    }
    audio.SetCloseAfter(0);
    audio.Play("Sound/SFX/UISelect");  // made and handed to the mixer once
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        audio.StopAll();
        audio.PauseWhenSilent();
        audio.PauseWhenSilent();
        if (!audio.DeviceClosed()) {
            state.SkipWithError("the device did not close");
            return;
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(audio.Play("Sound/SFX/UISelect"));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (audio.PlayingChannels() != 1) {
            state.SkipWithError("the effect did not start");
            return;
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["worst_ms"] = ms.back();
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["reopen_ms"] = audio.LastReopenMilliseconds();
    state.counters["budget_ms"] = 2;
    state.SetLabel(std::string("driver ") + (std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "default"));
    if (ms.back() > 2) state.SkipWithError(("worst over budget: " + std::to_string(ms.back()) + " ms").c_str());
}
BENCHMARK(BM_RequestToStart_SdlMixerAfterSilence)->Iterations(50)->Unit(benchmark::kMillisecond);
#endif

// Every voice line of a game spoken once: the cache's memory afterwards. A real game speaks
// fewer (one character's rent lines, a few chance cards), so this is the ceiling.
void BM_CacheAfterAGame(benchmark::State& state) {
    for (auto _ : state) {
        VoiceOutput out;
        out.language = kLanguageNames[state.range(0)];
        state.SetLabel(out.language);
        double seconds = 0;
        for (const auto& path : Audio::AllVoiceClipPaths()) seconds += out.audio.Play(path);
        state.counters["cache_MiB"] = double(out.audio.Clips().MemoryBytes()) / (1024.0 * 1024.0);
        state.counters["speech_min"] = seconds / 60;
        state.counters["clips"] = double(Audio::AllVoiceClipPaths().size());
    }
}
BENCHMARK(BM_CacheAfterAGame)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
