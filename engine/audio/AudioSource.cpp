#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/World.h"

namespace engine {

void AudioSource::Load(const nlohmann::json& f) { json_fields::Optional(f, "volume", volume); }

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
