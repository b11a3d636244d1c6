#include "engine/ui/ClickSound.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/World.h"

namespace engine {

void ClickSound::Load(const nlohmann::json& f) {
    json_fields::Optional(f, "clip", clip);
    json_fields::Optional(f, "volume", volume);
}

void ClickSound::OnClicked() {
    if (!clip.empty()) GetWorld().GetPlatform().GetAudio().Play(clip, volume);
}

}  // namespace engine
