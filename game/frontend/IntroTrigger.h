// Leads from app start to the main menu: on "IntroA" the maker's logo fades in over 0.8 s and
// stays 4 s before "Intro" loads; on "Intro" (or any other scene) "MainMenu" follows after 5 s.
// A tap on the button of the component's own object skips straight to the next scene.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Triggers {

class IntroTrigger : public engine::ComponentOf<IntroTrigger> {
public:
    static constexpr const char* kTypeName = "IntroTrigger";
    static constexpr float kLogoFadeSeconds = 0.8f;
    static constexpr float kLogoHoldSeconds = 4;
    static constexpr float kIntroSeconds = 5;

    // The scene that follows the active one.
    static std::string NextScene(const std::string& scene);

protected:
    void Start() override;

private:
    void LoadNext();
    bool leaving_ = false;
};

}  // namespace Triggers
