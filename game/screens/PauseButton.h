// The heads-up pause button: opens the pause menu on its primary panel. It opens only while the
// game waits for the child at the turn or customer prompt, because the menu's resume closes every
// panel: paused over a payment or during a move, the game would lose the panel it was showing.
// It sits above the dimming with the rest of the heads-up layer, so while the dimming shows it is
// drawn as dimmed as the board: a child sees it is asleep instead of tapping it in vain.
#pragma once

#include "engine/scene/Component.h"

namespace Managers {
class UIManager;
}

class PauseButton : public engine::ComponentOf<PauseButton> {
public:
    static constexpr const char* kTypeName = "PauseButton";
    // The screens it opens the menu on, given when its scene is set up.
    Managers::UIManager* screens = nullptr;
    // True when the menu may open now.
    bool CanPause() const;
    void OpenPauseMenu();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    int listener_ = 0;
    bool asleep_ = false;
};
