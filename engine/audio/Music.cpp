#include "engine/audio/Music.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/SceneTree.h"

namespace engine {

namespace {
// Shown music components, in the order they were shown; the last one plays.
std::vector<Ref<Music>>& Shown() {
    static std::vector<Ref<Music>> shown;
    return shown;
}
void Prune() {
    auto& s = Shown();
    s.erase(std::remove_if(s.begin(), s.end(), [](const Ref<Music>& m) { return !m; }), s.end());
}
}  // namespace

Music* Music::Playing() {
    Prune();
    return Shown().empty() ? nullptr : Shown().back().Get();
}

const FieldTable& Music::Fields() {
    static const FieldTable table{Field<Music>{"clip", &Music::clip}, Field<Music>{"volume", &Music::volume}};
    return table;
}

void Music::OnEnable() {
    Prune();
    Shown().emplace_back(this);
    if (!clip.empty()) Tree().GetPlatform().GetAudio().PlayMusic(clip, volume);
}

void Music::OnDisable() {
    Prune();
    auto& s = Shown();
    const bool wasPlaying = !s.empty() && s.back().Get() == this;
    s.erase(std::remove_if(s.begin(), s.end(), [this](const Ref<Music>& m) { return m.Get() == this; }), s.end());
    if (!wasPlaying) return;
    AudioOutput& audio = Tree().GetPlatform().GetAudio();
    if (Music* previous = s.empty() ? nullptr : s.back().Get(); previous && !previous->clip.empty())
        audio.PlayMusic(previous->clip, previous->volume);
    else
        audio.StopMusic();
}

}  // namespace engine
