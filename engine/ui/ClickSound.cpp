/*
 * Hands the configured clip and volume to the platform's audio output when the button reaction
 * fires; an empty clip path makes the click silent.
 */
#include "engine/ui/ClickSound.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneTree.h"

namespace engine {

const FieldTable& ClickSound::Fields() {
    static const FieldTable table{Field<ClickSound>{"clip", &ClickSound::clip},
                                  Field<ClickSound>{"volume", &ClickSound::volume}};
    return table;
}

void ClickSound::OnClicked() {
    if (!clip.empty()) Tree().GetPlatform().GetAudio().Play(clip, volume);
}

}  // namespace engine
