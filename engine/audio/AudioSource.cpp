#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldTable.h"
#include "engine/world/World.h"

namespace engine {

const FieldTable& AudioSource::Fields() {
    static const FieldTable table{Field<AudioSource>{"volume", &AudioSource::volume}};
    return table;
}

float AudioSource::Play(const std::string& path) {
    if (path.empty()) return 0;
    return GetWorld().GetPlatform().GetAudio().Play(path, volume);
}

float AudioSource::Length(const std::string& path) {
    if (path.empty()) return 0;
    return GetWorld().GetPlatform().GetAudio().Length(path);
}

void AudioSource::Stop() { GetWorld().GetPlatform().GetAudio().StopAll(); }

}  // namespace engine
