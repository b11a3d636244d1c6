// The parents' corner's buttons. AssignSettingsLinks wires the settings menu: the privacy,
// contact and children's-privacy pages, the mute switch and the "more apps" screen.
// AssignMoreAppsLinks fills the "more apps" list from the compiled-in list, one entry per
// program, and gives each entry's two buttons its project page and its package page.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

namespace Managers {
class SoundManager;
}

namespace Triggers {

class AssignSettingsLinks : public engine::ComponentOf<AssignSettingsLinks> {
public:
    static constexpr const char* kTypeName = "AssignSettingsLinks";
    // Names of the five buttons, set in the scene.
    std::string PrivacyButton, COPPA, Mutebutton, MoreAppsButton, StayInTouchButton;
    // The screen the "more apps" button opens.
    std::string moreAppsScreen = "MoreApps";
    // The sound its mute button switches, given when its scene is set up.
    Managers::SoundManager* sound = nullptr;
    static const engine::FieldTable& Fields();

protected:
    void Start() override;
    void OnDisable() override;
};

class AssignMoreAppsLinks : public engine::ComponentOf<AssignMoreAppsLinks> {
public:
    static constexpr const char* kTypeName = "AssignMoreAppsLinks";
    std::string entryTemplate;  // resource path of one entry
    static constexpr float kRowHeight = 124;
    static const engine::FieldTable& Fields();

protected:
    void Awake() override;
};

}  // namespace Triggers
