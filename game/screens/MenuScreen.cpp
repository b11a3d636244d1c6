// The main menu: binding "MainMenu", the start button, character selection with the go button's
// fade to black, the mute switch, and the tutorial video with its controls and its
// "TutorialTimer" timers.
#include "game/screens/MenuScreen.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/audio/AudioOutput.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/Tutorial.h"
#include "game/i18n/Localization.h"
#include "game/screens/SceneBinder.h"
#include "game/screens/UIManager.h"

namespace Managers {

namespace {

using screens::ObjectRef;
using screens::SetShown;

// Takes the object instead of its button, so the menu can wire objects straight from a lookup or
// from the walk.
void Listen(engine::SceneObject* o, engine::Button::Listener listener) { screens::Listen(screens::ButtonOn(o), std::move(listener)); }

// Null when the plane is gone or carries no video; the callers check for both with one test.
engine::VideoSurface* VideoOf(const ObjectRef& plane) {
    engine::SceneObject* o = plane.Get();
    return o ? o->GetComponent<engine::VideoSurface>() : nullptr;
}

}  // namespace

void MenuScreen::Bind(SceneBinder& bind) {
    // Each load of the menu starts from a clean state. Without the reset of startingGame_, the go
    // button would stay dead after the first game, since StartGame never clears it.
    playerChoice = PlayerAvatarTypes::Nobody;
    videoTookMusic_ = false;
    videoStarted_ = false;
    startingGame_ = false;
    // Nothing said during the game carries into the menu.
    {
        ui_.Sound().StopSound();
        ui_.Sound().PrepareMenuLines();
    }

    TutorialPlane = bind.Require("TutorialVid");
    const engine::Vec2 screen = ui_.World().GetPlatform().GetDevice().screenSize;
    // Matches 4:3 screens only. 1024 by 768 gives 1.333333, well within 0.0001, while 1366 by 1024
    // gives 1.33398 and keeps the plane's own scale. The height test comes first to prevent a
    // division by zero.
    if (engine::SceneObject* plane = TutorialPlane.Get(); plane && screen.y > 0 &&
                                                          std::fabs(1.33333f - screen.x / screen.y) < 0.0001f)
        plane->SetLocalScale({1.289477f, 0.691943f, 0.691943f});

    Listen(bind.Require("TutorialButton"), [this] { PlayTutorialVid(); });

    // Emptied before the walk fills it, so the check for missing characters cannot be met by
    // buttons of an earlier menu.
    CharacterSelection.clear();
    BindStartMenu(bind.RequireShown("StartMenu"), bind);
    // Has to follow BindStartMenu, which is what finds the go button.
    Listen(GoButton.Get(), [this] { StartGame(); });
}

void MenuScreen::BindStartMenu(engine::SceneObject* startMenu, SceneBinder& bind) {
    if (!startMenu) return;
    // Cleared so that a field still empty after the walk means the object is missing from this
    // menu.
    for (ObjectRef* field : {&CharacterSelectScreen, &GoButton, &BlackOut, &Dimming1, &TutorialControls, &EndTutorial})
        field->Reset();
    auto pick = [this](engine::SceneObject& o, PlayerAvatarTypes type) {
        CharacterSelection[type] = &o;
        Listen(&o, [this, type] { SelectCharacter(type); });
    };
    // One walk finds everything by name. When a name occurs twice, the field keeps the last object
    // found, while each button of that name gets its listener.
    startMenu->Walk([&](engine::SceneObject& o) {
        if (!o.IsUi()) return true;
        const std::string& n = o.Name();
        if (n == "StartButton") Listen(&o, [this] { StartCharacterSelect(); });
        else if (n == "CharacterSelection") CharacterSelectScreen = &o;
        else if (n == "Dog") pick(o, PlayerAvatarTypes::Scottie);
        else if (n == "Rex") pick(o, PlayerAvatarTypes::Dino);
        else if (n == "Penguin") pick(o, PlayerAvatarTypes::Penguin);
        else if (n == "Duck") pick(o, PlayerAvatarTypes::RubberDuck);
        else if (n == "GoButton") GoButton = &o;
        else if (n == "BlackOut") BlackOut = &o;
        else if (n == "SFXButton")
            Listen(&o, [this] {
                SoundManager& sound = ui_.Sound();
                sound.ToggleMusic();
                sound.ToggleSFX();
                // The pause screen shows the same two settings, so its switches are refreshed
                // after both have changed.
                ui_.Pause().SyncAudioSwitches();
            });
        else if (n == "Back") Listen(&o, [this] { ui_.Sound().StopSound(); });
        else if (n == "Dimming1") Dimming1 = &o;
        else if (n == "ExtraControls") TutorialControls = &o;
        else if (n == "PlayButton") Listen(&o, [this] { ResumeTutorialVid(); });
        else if (n == "PauseButton") Listen(&o, [this] { PauseTutorialVid(); });
        else if (n == "RestartButton") Listen(&o, [this] { RestartTutorialVid(); });
        else if (n == "EndTutorial") {
            EndTutorial = &o;
            Listen(&o, [this] { EndTutorialVid(); });
        }
        return true;
    });
    // Reported: the walk found none.
    const std::pair<const ObjectRef*, const char*> kept[] = {
        {&CharacterSelectScreen, "CharacterSelection"}, {&GoButton, "GoButton"}, {&BlackOut, "BlackOut"},
        {&Dimming1, "Dimming1"}, {&TutorialControls, "ExtraControls"}, {&EndTutorial, "EndTutorial"},
    };
    // Require is called here for its report alone; its result is not stored.
    for (const auto& [field, name] : kept)
        if (!*field) bind.Require(startMenu, name);
    for (auto [type, name] : {std::pair{PlayerAvatarTypes::Scottie, "Dog"}, {PlayerAvatarTypes::Dino, "Rex"},
                              {PlayerAvatarTypes::Penguin, "Penguin"}, {PlayerAvatarTypes::RubberDuck, "Duck"}})
        if (!CharacterSelection.count(type)) bind.Require(startMenu, name);
}

void MenuScreen::StartCharacterSelect() {
    engine::World& world = ui_.World();
    // The new-game line plays only once the tutorial has been recorded as played. The condition
    // covers just the timer; the click and the character screen follow either way.
    if (world.GetPlatform().GetPreferences().HasKey(kTutorialPlayedKey))
        world.Timers().Once(0.2f, [this] { ui_.Sound().PlayEventVO(SoundManager::VOEvents::NewGame); },
                            {}, CharacterSelectScreen.Get());
    ui_.Sound().PlaySFX("UISelect2");
    SetShown(CharacterSelectScreen, true);
}

void MenuScreen::SelectCharacter(PlayerAvatarTypes myType) {
    engine::TweenService& tweens = ui_.World().Tweens();
    if (engine::SceneObject* go = GoButton.Get()) {
        go->SetActive(true);
        // Ends a punch still running from the last pick, so quick picks do not run two on the same
        // button.
        tweens.Stop(*go, true);
        tweens.PunchScale(*go, {0.5f, 0.5f, 0.5f}, 0.4f, 8, 1);
    }
    ui_.Sound().PlaySFX("UISelect");
    // Moves all the buttons, not just the two that change. Going from Dog to Rex lowers Dog from
    // 200 to 172 while Rex rises to 200, and the others are sent to 172, where they already wait.
    for (auto& [type, ref] : CharacterSelection) {
        engine::SceneObject* button = ref.Get();
        if (!button) continue;
        tweens.Stop(*button);
        tweens.AnchorPosY(*button, type == myType ? kChosenY : kWaitingY, 0.3f);
    }
    playerChoice = myType;
    ui_.Sound().PlayName(myType);
}

void MenuScreen::StartGame() {
    // One fade and one board load, however many times the go button is tapped meanwhile.
    if (startingGame_) return;
    // Stays set until the next Bind, so later taps do nothing even after the fade has ended.
    startingGame_ = true;
    engine::World& world = ui_.World();
    auto load = [this] {
        if (ui_.LoadMainBoard) ui_.LoadMainBoard();
    };
    engine::SceneObject* black = BlackOut.Get();
    auto* image = black ? black->GetComponent<engine::Image>() : nullptr;
    // Without a black image there is nothing to fade, and the board loads at once.
    if (!image) { load(); return; }
    black->SetActive(true);
    image->raycastTarget = true;  // nothing else on the menu takes a tap while it darkens
    world.Tweens().Alpha(*image, 1, 0.3f).OnComplete(load);
}

// --- the tutorial video ---

void MenuScreen::HideTutorialVid() {
    for (const ObjectRef* o : {&TutorialPlane, &Dimming1, &TutorialControls, &EndTutorial}) SetShown(*o, false);
}

void MenuScreen::RestoreVideoMusic() {
    // ToggleMusic flips the setting, so a second call would undo the first. The flag lets through
    // one flip for each time the video took the music, whichever way the video ends.
    if (!videoTookMusic_) return;
    videoTookMusic_ = false;
    ui_.Sound().ToggleMusic();
    ui_.Pause().SyncAudioSwitches();
}

void MenuScreen::RememberTutorialPlayed() {
    // Writes nothing unless the video was started since the last Bind. An existing key is left
    // alone.
    if (!videoStarted_) return;
    engine::Preferences& prefs = ui_.World().GetPlatform().GetPreferences();
    if (!prefs.HasKey(kTutorialPlayedKey)) prefs.Set(kTutorialPlayedKey, "1");
}

void MenuScreen::PlayTutorialVid() {
    engine::SceneObject* plane = TutorialPlane.Get();
    // A second start would flip the music again and leave it the wrong way round after the video.
    if (!plane || plane->ActiveSelf()) return;  // already showing
    engine::World& world = ui_.World();
    if (engine::VideoSurface* video = VideoOf(TutorialPlane))
        ChooseTutorialVideo(*video, world.GetResources(), Localization::Language());
    ui_.Sound().ToggleMusic();
    videoTookMusic_ = true;
    videoStarted_ = true;
    ui_.Pause().SyncAudioSwitches();
    for (const ObjectRef* o : {&TutorialPlane, &Dimming1, &EndTutorial, &TutorialControls}) SetShown(*o, true);
    world.Timers().Stop(kTutorialTimer);
    // Closes the video when its 95 seconds are up. The same three steps stand in the timers of
    // ResumeTutorialVid and RestartTutorialVid and in EndTutorialVid, so a change to one belongs
    // in all four.
    world.Timers().Once(kTutorialVideoSeconds, [this] {
        RestoreVideoMusic();
        HideTutorialVid();
        RememberTutorialPlayed();
    }, kTutorialTimer, plane);
}

void MenuScreen::PauseTutorialVid() {
    engine::VideoSurface* video = VideoOf(TutorialPlane);
    if (!video) return;
    // The end timer does not follow the video, so it would close the screen in the middle of a
    // pause if left running.
    ui_.World().Timers().Stop(kTutorialTimer);
    // ResumeTutorialVid works out the remaining time from this.
    VideoPauseTimer = video->CurrentTime();
    video->Pause();
}

void MenuScreen::ResumeTutorialVid() {
    engine::VideoSurface* video = VideoOf(TutorialPlane);
    // Play while it plays would only stack a second end timer.
    if (!video || !TutorialPlane->Shown() || video->IsPlaying()) return;
    engine::World& world = ui_.World();
    world.Timers().Stop(kTutorialTimer);
    // Waits only for what is left: paused at 30 seconds, the timer runs for 65.
    world.Timers().Once(kTutorialVideoSeconds - VideoPauseTimer, [this] {
        RestoreVideoMusic();
        HideTutorialVid();
        RememberTutorialPlayed();
    }, kTutorialTimer, TutorialPlane.Get());
    video->Play();
}

void MenuScreen::RestartTutorialVid() {
    engine::VideoSurface* video = VideoOf(TutorialPlane);
    if (!video) return;
    engine::World& world = ui_.World();
    world.Timers().Stop(kTutorialTimer);
    // Runs the full length again, whatever VideoPauseTimer holds, since playback starts over.
    world.Timers().Once(kTutorialVideoSeconds, [this] {
        RestoreVideoMusic();
        HideTutorialVid();
        RememberTutorialPlayed();
    }, kTutorialTimer, TutorialPlane.Get());
    // Stopped first, so that Play begins from the start and not from where the video stood.
    video->Stop();
    video->Play();
}

void MenuScreen::EndTutorialVid() {
    SetShown(EndTutorial, false);
    // Stops the end timer, which would otherwise fire later and close a video opened again in the
    // meantime.
    ui_.World().Timers().Stop(kTutorialTimer);
    RestoreVideoMusic();
    HideTutorialVid();
    // Ending the video early counts as having played it.
    RememberTutorialPlayed();
}

}  // namespace Managers
