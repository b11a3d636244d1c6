/*
 * Keeps one list of shown music components, shared by all of them, whose last entry decides the
 * track. Enabling appends to it, disabling removes from it, and a scene load lets the last entry
 * choose its track again. The audio output holds the actual playback; this code only tells it what
 * to start or stop.
 */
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
// Drops entries whose reference has become null. Callers run it before reading the back of the
// list, so that entry is a live component.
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
    static const FieldTable table{
        Field<Music>{"clip", &Music::clip}, Field<Music>{"volume", &Music::volume},
        Field<Music>{"sceneClips", [](Music& m, const nlohmann::json& v) {
                         if (!v.is_object()) throw json_fields::FieldError("\"sceneClips\" must map scene names to tracks");
                         m.sceneClips.clear();
                         for (const auto& [scene, track] : v.items()) {
                             if (!track.is_string()) throw json_fields::FieldError("\"sceneClips\" must map scene names to tracks");
                             m.sceneClips[scene] = track.get<std::string>();
                         }
                     }}};
    return table;
}

// A scene listed with an empty track still counts as found, so it gives silence there instead of
// falling back to `clip`.
const std::string& Music::CurrentClip() const {
    const auto it = sceneClips.find(Tree().SceneName());
    return it == sceneClips.end() ? clip : it->second;
}

void Music::OnEnable() {
    Prune();
    Shown().emplace_back(this);
    // The negative id means not registered, which keeps it to one listener per component.
    if (!sceneClips.empty() && sceneListener_ < 0)
        sceneListener_ = Tree().AddSceneLoadedListener([this](const std::string& scene) { OnSceneLoaded(scene); });
    if (!CurrentClip().empty()) Tree().GetPlatform().GetAudio().PlayMusic(CurrentClip(), volume);
}

void Music::OnSceneLoaded(const std::string& /*scene*/) {
    Prune();
    if (Shown().empty() || Shown().back().Get() != this) return;
    AudioOutput& audio = Tree().GetPlatform().GetAudio();
    // Playing the track that already plays goes on where it is.
    if (!CurrentClip().empty()) audio.PlayMusic(CurrentClip(), volume);
    else audio.StopMusic();
}

void Music::OnDisable() {
    if (sceneListener_ >= 0) Tree().RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = -1;
    Prune();
    auto& s = Shown();
    // Must be read before the erase below, which changes the back of the list. With A then B
    // shown, hiding B resumes A, while hiding A leaves B playing undisturbed.
    const bool wasPlaying = !s.empty() && s.back().Get() == this;
    s.erase(std::remove_if(s.begin(), s.end(), [this](const Ref<Music>& m) { return m.Get() == this; }), s.end());
    if (!wasPlaying) return;
    AudioOutput& audio = Tree().GetPlatform().GetAudio();
    if (Music* previous = s.empty() ? nullptr : s.back().Get(); previous && !previous->CurrentClip().empty())
        audio.PlayMusic(previous->CurrentClip(), previous->volume);
    else
        audio.StopMusic();
}

}  // namespace engine
