// Scrolls the credits from the top to the bottom over 30 s each time they open.
#pragma once

#include "engine/scene/Component.h"

class ScrollCredits : public engine::ComponentOf<ScrollCredits> {
public:
    static constexpr const char* kTypeName = "ScrollCredits";
    static constexpr float kSeconds = 30;

protected:
    void OnEnable() override;
};
