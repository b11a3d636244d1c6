// Loudness of clips made in memory: voices are brought to one peak level so every line leaves
// the same headroom under the effects and the music, whatever the speaker or the sentence.
#pragma once

#include "engine/audio/AudioOutput.h"

namespace engine {

// The clip's largest absolute sample, 0..32768; 0 for an empty clip.
int PeakOf(const AudioClip& clip);
// Scales the clip so its peak sits at peakDbfs (decibels below full scale, e.g. -3). A silent
// clip is left as it is.
void NormalizePeak(AudioClip& clip, float peakDbfs);

}  // namespace engine
