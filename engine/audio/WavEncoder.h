// Builds a 16-bit mono PCM WAV file in memory from a clip's samples, for mixers that load sounds
// from files (SDL2_mixer). Optional trailing silence: SDL's resampling stream holds back the
// last few milliseconds of a clip and drops them unless something follows.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

std::vector<uint8_t> EncodeWav(const AudioClip& clip, float trailingSilenceSeconds = 0);

}  // namespace engine
