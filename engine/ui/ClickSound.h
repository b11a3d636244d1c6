// Plays a sound each time the button on its object is clicked.
#pragma once

#include <string>

#include "engine/ui/ButtonReaction.h"

namespace engine {

class ClickSound : public ComponentOf<ClickSound, ButtonReaction> {
public:
    static constexpr const char* kTypeName = "ClickSound";
    std::string clip;  // resource path, e.g. "Sound/SFX/UISelect"
    float volume = 1;
    static const FieldTable& Fields();

protected:
    void OnClicked() override;
};

}  // namespace engine
