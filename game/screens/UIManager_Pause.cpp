// The board's pause menu: the quit confirmation and the music and sound-effect switches, whose
// pictures follow the sound manager's own state (which lasts the whole run) rather than
// starting at "on" with every board.
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/screens/UIManager.h"

namespace Managers {

void UIManager::BindPauseMenu() {
    engine::SceneObject* pause = PauseMenu.Get();
    if (!pause) return;
    for (engine::Button* button : pause->FindComponents<engine::Button>()) {
        const std::string& n = button->Object().Name();
        if (n == "QuitButton") button->AddListener([this] { QuitCheck(); });
        else if (n == "MusicOnOff") button->AddListener([this] { ToggleMusic(); });
        else if (n == "SoundOnOff") button->AddListener([this] { ToggleSFX(); });
    }
    SyncAudioSwitches();
}

void UIManager::QuitCheck() {
    if (engine::SceneObject* primary = PrimaryPauseMenu.Get()) primary->SetActive(false);
    if (engine::SceneObject* confirm = PauseConfirm.Get()) confirm->SetActive(true);
}

void UIManager::ToggleMusic() {
    SoundManager& sound = Sound();
    sound.ToggleMusic();
    sound.PlaySFX("UISelect");
    SyncAudioSwitches();
}

void UIManager::ToggleSFX() {
    SoundManager& sound = Sound();
    sound.ToggleSFX();
    sound.PlaySFX("UISelect");  // silent when the effects were just muted
    SyncAudioSwitches();
}

}  // namespace Managers
