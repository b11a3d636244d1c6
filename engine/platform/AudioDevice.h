// The sound output as the platform holds it: one at a time, owned by the platform and handed to
// whoever plays a sound. The audio folder implements it (engine/audio/AudioOutput.h), so this
// layer includes nothing of how clips are loaded, mixed or played.
#pragma once

#include <string>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Plays on a free channel, overlapping whatever plays. Returns the clip's length.
    virtual float Play(const std::string& path, float volume = 1) = 0;
    virtual void StopAll() = 0;
    // One looping music track.
    virtual void PlayMusic(const std::string& path, float volume = 1) = 0;
    virtual void StopMusic() = 0;
};

}  // namespace engine
