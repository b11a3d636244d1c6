// An audio source on a scene object: starts clips by resource path on the platform's sound output,
// overlapping whatever plays, and stops them all. The sound manager keeps one under the game root
// for every effect and voice line. Never blocks: a clip that cannot be made plays as silence.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
public:
    static constexpr const char* kTypeName = "AudioSource";
    float volume = 1;  // 0 to 1, for every clip this source starts

    // Starts the clip on top of what plays; returns its length in seconds (0 for silence).
    float Play(const std::string& path);
    // The clip's length without playing it (the clip is made and kept, so a later Play is quick).
    float Length(const std::string& path);
    // Silences every clip on the sound output; the music track goes on.
    void Stop();
    static const FieldTable& Fields();
};

}  // namespace engine
