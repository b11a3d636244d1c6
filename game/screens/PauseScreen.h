// The board's pause menu: the quit confirmation and the music and sound-effect switches, whose
// pictures follow the sound manager's own state (which lasts the whole run) rather than
// starting at "on" with every board. The menu's one sound switch follows the same state.
#pragma once

#include "game/screens/ScreenParts.h"

namespace Managers {

class SceneBinder;
class UIManager;

class PauseScreen {
public:
    static constexpr const char* kSwitchOffSprite = "Sprites/UIElements/PauseMenu/OffButton";
    static constexpr const char* kSwitchOnSprite = "Sprites/UIElements/PauseMenu/OnButton";

    explicit PauseScreen(UIManager& ui) : ui_(ui) {}
    PauseScreen(const PauseScreen&) = delete;
    PauseScreen& operator=(const PauseScreen&) = delete;

    // Looks up the pause menu and its two panels and attaches its buttons (a board's set-up).
    void Bind(SceneBinder& bind);
    // Reads the sound manager's real switches into MusicOn / SFXOn and the switches' pictures.
    void SyncAudioSwitches();

    // Opens the menu on its primary panel over the dimming.
    void Open();
    void QuitCheck();
    void ToggleMusic();
    void ToggleSFX();

    screens::ObjectRef PauseMenu;
    screens::ObjectRef PrimaryPauseMenu;
    screens::ObjectRef PauseConfirm;
    bool MusicOn = false;
    bool SFXOn = false;

private:
    UIManager& ui_;
};

}  // namespace Managers
