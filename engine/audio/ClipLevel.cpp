/*
 * Measures a clip's peak and applies one gain to all its samples so that the peak lands on the
 * target.
 */
#include "engine/audio/ClipLevel.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {

int PeakOf(const AudioClip& clip) {
    int peak = 0;
    if (clip.samples)
        for (int16_t s : *clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

void NormalizePeak(AudioClip& clip, float peakDbfs) {
    const int peak = PeakOf(clip);
    // Also catches a clip without samples, which is dereferenced below.
    if (peak == 0) return;
    // At -20 the target is 3276.7, so a peak of 16384 gets a gain of about 0.2. Above 0 the result
    // would not fit 16 bits.
    const double target = 32767.0 * std::pow(10.0, peakDbfs / 20.0);
    const double gain = target / peak;
    auto scaled = std::make_shared<std::vector<int16_t>>(clip.samples->size());
    for (size_t i = 0; i < scaled->size(); ++i)
        (*scaled)[i] = static_cast<int16_t>(std::lround((*clip.samples)[i] * gain));
    clip.samples = std::move(scaled);
}

}  // namespace engine
