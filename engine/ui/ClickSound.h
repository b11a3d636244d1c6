// Plays a sound each time the button on its object is clicked.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class ClickSound : public ComponentOf<ClickSound> {
public:
    static constexpr const char* kTypeName = "ClickSound";
    std::string clip;  // resource path, e.g. "Sound/SFX/UISelect"
    float volume = 1;
    void Load(const nlohmann::json& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
};

}  // namespace engine
