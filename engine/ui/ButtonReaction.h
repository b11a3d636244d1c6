// Base of the small components that do one thing when the button on their own object is
// clicked (ClickSound, ActiveToggle): it listens while the component is active and stops when
// it is not.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class ButtonReaction : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
    // Runs on each click while the component is active.
    virtual void OnClicked() = 0;

private:
    int listener_ = 0;
};

}  // namespace engine
