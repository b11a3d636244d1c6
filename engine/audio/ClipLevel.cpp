#include "engine/audio/ClipLevel.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Below this many seconds a clip is repeated for measuring: the gated loudness needs whole
// 400 ms blocks, and a lone word would otherwise be measured with the silence around it.
constexpr double kShortestMeasured = 1.2;
// The limiter looks this far ahead and lets go this slowly, so it turns a peak down without a
// click and without pumping the words around it.
constexpr double kLookAheadSeconds = 0.003;
constexpr double kReleaseSeconds = 0.060;

std::optional<ClipLoudness> Measure(const std::vector<float>& samples, int rate) {
    if (samples.empty() || rate <= 0) return std::nullopt;
    std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(1, static_cast<unsigned long>(rate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    if (!state) return std::nullopt;
    const size_t minimum = static_cast<size_t>(kShortestMeasured * rate);
    size_t fed = 0;
    do {
        ebur128_add_frames_float(state.get(), samples.data(), samples.size());
        fed += samples.size();
    } while (fed < minimum);
    double lufs = 0, peak = 0;
    if (ebur128_loudness_global(state.get(), &lufs) != EBUR128_SUCCESS || !std::isfinite(lufs)) return std::nullopt;
    if (ebur128_true_peak(state.get(), 0, &peak) != EBUR128_SUCCESS || peak <= 0) return std::nullopt;
    return ClipLoudness{lufs, 20 * std::log10(peak)};
}

std::vector<float> ToFloat(const AudioClip& clip) {
    std::vector<float> out;
    if (!clip.samples) return out;
    out.reserve(clip.samples->size());
    for (int16_t s : *clip.samples) out.push_back(static_cast<float>(s) / 32768.0f);
    return out;
}

// Turns down whatever would rise above `ceiling` (linear), smoothly: the gain each sample needs,
// held over the look-ahead window so the gain is already down when the peak arrives, then
// released slowly.
void Limit(std::vector<float>& x, float ceiling, int rate) {
    const size_t ahead = std::max<size_t>(1, static_cast<size_t>(kLookAheadSeconds * rate));
    std::vector<float> need(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        const float a = std::fabs(x[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0f;
    }
    // Sliding minimum of the needed gain over [i, i + 2 * ahead], centred on the sample.
    std::vector<float> held(x.size());
    std::deque<size_t> window;
    const size_t span = 2 * ahead;
    for (size_t j = 0; j < x.size() + span; ++j) {
        if (j < x.size()) {
            while (!window.empty() && need[window.back()] >= need[j]) window.pop_back();
            window.push_back(j);
        }
        if (j < span) continue;
        const size_t i = j - span;
        while (!window.empty() && window.front() < i) window.pop_front();
        if (i < x.size()) held[std::min(i + ahead, x.size() - 1)] = window.empty() ? 1.0f : need[window.front()];
    }
    const float release = 1.0f - std::exp(-1.0f / static_cast<float>(kReleaseSeconds * rate));
    float gain = 1.0f;
    for (size_t i = 0; i < x.size(); ++i) {
        const float want = held[i] > 0 ? held[i] : 1.0f;
        gain = want < gain ? want : gain + (want - gain) * release;
        x[i] *= gain;
    }
}

}  // namespace

int PeakOf(const AudioClip& clip) {
    int peak = 0;
    if (clip.samples)
        for (int16_t s : *clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

std::optional<ClipLoudness> MeasureLoudness(const AudioClip& clip) { return Measure(ToFloat(clip), clip.sampleRate); }

void NormalizeLoudness(AudioClip& clip, float targetLufs, float maxTruePeakDbtp) {
    std::vector<float> x = ToFloat(clip);
    const auto before = Measure(x, clip.sampleRate);
    if (!before) return;
    const float gain = static_cast<float>(std::pow(10.0, (targetLufs - before->integratedLufs) / 20));
    for (float& s : x) s *= gain;
    // The sample ceiling sits a little under the true-peak limit: peaks between samples rise
    // above the samples themselves.
    const float margin = 0.8f;
    Limit(x, static_cast<float>(std::pow(10.0, (maxTruePeakDbtp - margin) / 20)), clip.sampleRate);
    // What the limiter took off the loudest moments is given back to the whole line, once; what
    // still peaks too high after that lowers the whole line.
    for (int pass = 0; pass < 2; ++pass) {
        const auto now = Measure(x, clip.sampleRate);
        if (!now) return;
        double correction = pass == 0 ? targetLufs - now->integratedLufs : 0;
        correction = std::min(correction, maxTruePeakDbtp - now->truePeakDbtp);
        if (pass == 0 && correction > 0) {
            const float up = static_cast<float>(std::pow(10.0, correction / 20));
            for (float& s : x) s *= up;
            Limit(x, static_cast<float>(std::pow(10.0, (maxTruePeakDbtp - margin) / 20)), clip.sampleRate);
        } else if (correction < 0) {
            const float down = static_cast<float>(std::pow(10.0, correction / 20));
            for (float& s : x) s *= down;
        }
    }
    auto scaled = std::make_shared<std::vector<int16_t>>(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        (*scaled)[i] = static_cast<int16_t>(std::clamp(std::lround(x[i] * 32768.0f), -32768L, 32767L));
    clip.samples = std::move(scaled);
}

}  // namespace engine
