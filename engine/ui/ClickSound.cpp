#include "engine/ui/ClickSound.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/World.h"
#include "engine/ui/Widgets.h"

namespace engine {

void ClickSound::Load(const nlohmann::json& f) {
    json_fields::Optional(f, "clip", clip);
    json_fields::Optional(f, "volume", volume);
}

void ClickSound::OnEnable() {
    auto* button = Object().GetComponent<Button>();
    if (!button) return;
    // A copied object brings a copy of the button's listeners, ours included under the same
    // id: drop it so the copy does not also play the original's sound.
    if (listener_) button->RemoveListener(listener_);
    Ref<ClickSound> self(this);
    listener_ = button->AddListener([self] {
        if (ClickSound* s = self.Get(); s && s->IsActive() && !s->clip.empty())
            s->GetWorld().GetPlatform().GetAudio().Play(s->clip, s->volume);
    });
}

void ClickSound::OnDisable() {
    if (auto* button = Object().GetComponent<Button>(); button && listener_) button->RemoveListener(listener_);
}

}  // namespace engine
