#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// How slowly the gain comes back after a peak: long enough not to pump the voice, short enough
// that a loud effect does not leave the next words quiet.
constexpr float kReleaseSeconds = 0.08f;
}  // namespace

void MixLimiter::SetRate(int sampleRate) {
    release_ = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))));
}

void MixLimiter::Process(int16_t* samples, size_t count) {
    constexpr float makeup = 1.0f / kHeadroom;
    constexpr float ceiling = kCeiling * 32767.0f;
    for (size_t i = 0; i < count; ++i) {
        const float x = static_cast<float>(samples[i]) * makeup;
        const float level = std::fabs(x) * gain_;
        // Down at once to what this sample needs, so none passes the ceiling; back up slowly.
        if (level > ceiling) gain_ = ceiling / std::fabs(x);
        else gain_ += (1.0f - gain_) * release_;
        const float y = std::clamp(x * gain_, -ceiling, ceiling);
        samples[i] = static_cast<int16_t>(std::lround(y));
    }
}

}  // namespace engine
