/*
 * Shows the pause menu over the dimmed board, swaps its main panel for the quit confirmation and
 * switches music and effects. Bind has to run first: it finds the panels and ties their buttons to
 * handlers, most of which go out through the UI manager and come back here. The toggles keep no
 * state of their own: after each one SyncAudioSwitches reads the sound manager again and redraws
 * the pictures.
 */
#include "game/screens/PauseScreen.h"

#include <string>

#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "game/audio/SoundManager.h"
#include "game/screens/SceneBinder.h"
#include "game/screens/UIManager.h"

namespace Managers {

namespace {
constexpr const char* kMenuSoundOn = "Sprites/UI/Menu/SoundOn";
constexpr const char* kMenuSoundOff = "Sprites/UI/Menu/SoundOff";
}  // namespace

using screens::ButtonOn;
using screens::Listen;

void PauseScreen::Bind(SceneBinder& bind) {
    PauseMenu = bind.Require("PauseMenu");
    // Both panels are searched for under PauseMenu, so it must be bound before them. If it is
    // missing they come back null, and Listen ignores the null buttons.
    PrimaryPauseMenu = bind.Require(PauseMenu.Get(), "PrimaryMenu");
    PauseConfirm = bind.Require(PauseMenu.Get(), "QuitConfirm");
    Listen(ButtonOn(bind.Require(PauseConfirm.Get(), "CancelButton")), [this] { ui_.GoToMainBoard(); });
    Listen(ButtonOn(bind.Require(PauseConfirm.Get(), "OKButton")), [this] { screens::LoadMenu(ui_.World()); });
    if (engine::SceneObject* pause = PauseMenu.Get())
        for (engine::Button* button : pause->FindComponents<engine::Button>()) {
            // Buttons are matched by name, so two that share a name both work. CancelButton and
            // OKButton match no branch here and keep the single listener they got above.
            const std::string& n = button->Object().Name();
            if (n == "ResumeButton") button->AddListener([this] { ui_.GoToMainBoard(); });
            else if (n == "QuitButton") button->AddListener([this] { ui_.QuitCheck(); });
            else if (n == "MusicOnOff") button->AddListener([this] { ui_.ToggleMusic(); });
            else if (n == "SoundOnOff") button->AddListener([this] { ui_.ToggleSFX(); });
        }
    SyncAudioSwitches();
}

void PauseScreen::SyncAudioSwitches() {
    SoundManager& sound = ui_.Sound();
    engine::SceneObject* music = sound.MusicObj.Get();
    // A run started silent plays nothing whatever the switches hold, and they say so.
    const bool silent = ui_.World().GetPlatform().GetAudio().muted;
    MusicOn = !silent && music && music->ActiveSelf();
    SFXOn = !silent && !sound.SFXMute;
    auto setSprite = [](engine::SceneObject* o, const char* sprite) {
        if (auto* image = o ? o->GetComponent<engine::Image>() : nullptr) image->SetSprite(sprite);
    };
    engine::SceneObject* pause = PauseMenu.Get();
    setSprite(SceneBinder::Find(pause, "MusicOnOff"), MusicOn ? kSwitchOnSprite : kSwitchOffSprite);
    setSprite(SceneBinder::Find(pause, "SoundOnOff"), SFXOn ? kSwitchOnSprite : kSwitchOffSprite);
    // The menu's one switch shows a quiet speaker only when nothing at all can be heard.
    if (engine::World* world = engine::World::Current(); world && world->SceneName() == "MainMenu")
        setSprite(world->Find("SFXButton"), MusicOn || SFXOn ? kMenuSoundOn : kMenuSoundOff);
}

void PauseScreen::Open() {
    for (const screens::ObjectRef* o : {&ui_.Dimming, &PauseMenu, &PrimaryPauseMenu}) screens::SetShown(*o, true);
    // Leaving through the confirmation hides only PauseMenu as a whole and leaves this child
    // switched on, so each opening puts both panels back.
    screens::SetShown(PauseConfirm, false);
    ui_.Sound().PlaySFX("UISelect");
}

void PauseScreen::QuitCheck() {
    screens::SetShown(PrimaryPauseMenu, false);
    screens::SetShown(PauseConfirm, true);
}

void PauseScreen::ToggleMusic() {
    SoundManager& sound = ui_.Sound();
    sound.ToggleMusic();
    sound.PlaySFX("UISelect");
    // Must follow the toggle, or the picture would show the state before the tap.
    SyncAudioSwitches();
}

void PauseScreen::ToggleSFX() {
    SoundManager& sound = ui_.Sound();
    sound.ToggleSFX();
    sound.PlaySFX("UISelect");  // silent when the effects were just muted
    SyncAudioSwitches();
}

}  // namespace Managers
