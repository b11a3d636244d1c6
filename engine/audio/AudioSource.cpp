/*
 * Forwards each call to the platform's audio output, reached through the scene tree, and keeps no
 * record of the clips it starts.
 */
#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneTree.h"

namespace engine {

const FieldTable& AudioSource::Fields() {
    static const FieldTable table{Field<AudioSource>{"volume", &AudioSource::volume}};
    return table;
}

float AudioSource::Play(const std::string& path) {
    // An empty path counts as silence: the result is 0 and the output is never asked.
    if (path.empty()) return 0;
    return Tree().GetPlatform().GetAudio().Play(path, volume);
}

float AudioSource::Length(const std::string& path) {
    if (path.empty()) return 0;
    return Tree().GetPlatform().GetAudio().Length(path);
}

void AudioSource::Stop() { Tree().GetPlatform().GetAudio().StopAll(); }

}  // namespace engine
