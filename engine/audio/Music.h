// A music track that plays, looping, while its object is shown: showing the object starts it,
// hiding it stops it (that is the game's music switch). When several are shown the one shown
// last plays; hiding it brings back the one before. Mark the object to survive scene loads to
// keep the music going across scenes; such a track may name other tracks for some scenes
// (the menu's own tune), taken up as each of those scenes loads.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class Music : public ComponentOf<Music> {
public:
    static constexpr const char* kTypeName = "Music";
    std::string clip;  // resource path, e.g. "Sound/Music/FuzzballParade"
    float volume = 1;
    // Scene name -> the track played while that scene is loaded instead of `clip`.
    std::map<std::string, std::string> sceneClips;
    // The track for the scene loaded now.
    const std::string& CurrentClip() const;
    // The shown music that is playing, or null.
    static Music* Playing();
    static const FieldTable& Fields();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded(const std::string& scene);
    int sceneListener_ = -1;
};

}  // namespace engine
