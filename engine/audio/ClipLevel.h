// Loudness of clips made in memory. Voices are brought to one integrated loudness (ITU-R BS.1770,
// measured by libebur128) so every speaker sounds equally loud, with their true peaks held under
// full scale so effects and music laid over a voice leave the mix room.
#pragma once

#include <optional>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The clip's largest absolute sample, 0..32768; 0 for an empty clip.
int PeakOf(const AudioClip& clip);

struct ClipLoudness {
    double integratedLufs;  // gated integrated loudness, LUFS
    double truePeakDbtp;    // oversampled peak, decibels relative to full scale
};
// Measures a mono clip. A clip shorter than a loudness block (a single spoken word) is measured
// as if repeated, so its loudness is that of the word, not of the word and silence. None for a
// silent or empty clip.
std::optional<ClipLoudness> MeasureLoudness(const AudioClip& clip);

// Scales the clip to targetLufs. Where that would put its true peak above maxTruePeakDbtp, the
// few loudest moments are first turned down by a smooth limiter, so the line still reaches the
// target; whatever still peaks too high lowers the whole clip. A silent clip is left as it is.
void NormalizeLoudness(AudioClip& clip, float targetLufs, float maxTruePeakDbtp);

}  // namespace engine
