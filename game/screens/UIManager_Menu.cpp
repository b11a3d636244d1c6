// The main menu: binding the screen manager to "MainMenu", the start button, character
// selection with the go button's fade to black, the mute switch, and the tutorial video with
// its controls and its "TutorialTimer" timers.
#include <cmath>
#include <string>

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
#include "game/screens/UIManager.h"
#include "game/screens/ScreenParts.h"

namespace Managers {

namespace {

using screens::SetShown;

// Does nothing for a null object or one without a Button, so callers can pass a lookup's result
// straight in and a missing control just stays unbound.
void Listen(engine::SceneObject* o, engine::Button::Listener listener) {
    if (auto* button = o ? o->GetComponent<engine::Button>() : nullptr) button->AddListener(std::move(listener));
}

// Null when the plane is gone or carries no video surface; callers test for that before they touch
// playback.
engine::VideoSurface* VideoOf(const UIManager::ObjectRef& plane) {
    engine::SceneObject* o = plane.Get();
    return o ? o->GetComponent<engine::VideoSurface>() : nullptr;
}

}  // namespace

// The caption handles and the flags are cleared first because this object outlives each menu
// scene, and values from the last visit would otherwise still steer the new one.
void UIManager::LoadStartInit() {
    smallTextArea.Reset();
    mediumTextArea.Reset();
    bigTextArea.Reset();
    bigDownTextArea.Reset();
    playerChoice = PlayerAvatarTypes::Nobody;
    videoTookMusic_ = false;
    videoStarted_ = false;
    // StartGame sets this and leaves it set, so without the reset the go button would do nothing
    // on a second visit to the menu.
    startingGame_ = false;
    // Nothing said during the game carries into the menu.
    {
        Sound().StopSound();
        Sound().PrepareMenuLines();
    }

    TutorialPlane = FindInActiveObjectByName("TutorialVid");
    const engine::Vec2 screen = World().GetPlatform().GetDevice().screenSize;
    // Only a 4:3 screen gets the special scale, and the height test keeps the division valid. 1024
    // by 768 gives 1.333333, inside the 0.0001 margin; 1366 by 1024 gives about 1.33398 and keeps
    // the scene's own scale.
    if (engine::SceneObject* plane = TutorialPlane.Get(); plane && screen.y > 0 &&
                                                          std::fabs(1.33333f - screen.x / screen.y) < 0.0001f)
        plane->SetLocalScale({1.289477f, 0.691943f, 0.691943f});

    Listen(FindInActiveObjectByName("TutorialButton"), [this] { PlayTutorialVid(); });

    CharacterSelection.clear();
    // Fills GoButton, so it has to run before the next line hangs StartGame on it.
    BindStartMenu(World().Find("StartMenu", true));
    Listen(GoButton.Get(), [this] { StartGame(); });
    pause_.SyncAudioSwitches();
}

// One pass over the start menu binds by object name: some objects get a listener, some are kept as
// handles for later, and the four characters get both through pick. Renaming one of these objects
// in the scene silently unbinds it.
void UIManager::BindStartMenu(engine::SceneObject* startMenu) {
    if (!startMenu) return;
    auto pick = [this](engine::SceneObject& o, PlayerAvatarTypes type) {
        CharacterSelection[type] = &o;
        Listen(&o, [this, type] { SelectCharacter(type); });
    };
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
                // One button serves both switches: each is flipped from its own current state,
                // then the pictures are brought into line.
                SoundManager& sound = Sound();
                sound.ToggleMusic();
                sound.ToggleSFX();
                pause_.SyncAudioSwitches();
            });
        else if (n == "Back") Listen(&o, [this] { Sound().StopSound(); });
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
}

void UIManager::StartCharacterSelect() {
    engine::World& world = World();
    // The new-game line is spoken only once the tutorial has been recorded as played, by
    // RememberTutorialPlayed; before that the screen opens with just the click sound.
    if (world.GetPlatform().GetPreferences().HasKey(kTutorialPlayedKey))
        world.Timers().Once(0.2f, [this] { Sound().PlayEventVO(SoundManager::VOEvents::NewGame); },
                            {}, CharacterSelectScreen.Get());
    Sound().PlaySFX("UISelect2");
    SetShown(CharacterSelectScreen, true);
}

void UIManager::SelectCharacter(PlayerAvatarTypes myType) {
    engine::TweenService& tweens = World().Tweens();
    if (engine::SceneObject* go = GoButton.Get()) {
        go->SetActive(true);
        // Ends a punch still running from an earlier pick, so quick taps do not pile one scale
        // change on another.
        tweens.Stop(*go, true);
        tweens.PunchScale(*go, {0.5f, 0.5f, 0.5f}, 0.4f, 8, 1);
    }
    Sound().PlaySFX("UISelect");
    for (auto& [type, ref] : CharacterSelection) {
        engine::SceneObject* button = ref.Get();
        if (!button) continue;
        // A button may still be moving from the previous pick; stopping it keeps two tweens from
        // pulling at the same position. Going from Dino to Penguin sends Dino to kWaitingY and
        // Penguin to kChosenY.
        tweens.Stop(*button);
        tweens.AnchorPosY(*button, type == myType ? kChosenY : kWaitingY, 0.3f);
    }
    playerChoice = myType;
    Sound().PlayName(myType);
}

void UIManager::StartGame() {
    // One fade and one board load, however many times the go button is tapped meanwhile.
    if (startingGame_) return;
    // Set before the path splits, so it covers both the faded start and the immediate one.
    startingGame_ = true;
    engine::World& world = World();
    auto load = [this] {
        // Calling an empty std::function throws, hence the test at the moment of loading.
        if (LoadMainBoard) LoadMainBoard();
    };
    engine::SceneObject* black = BlackOut.Get();
    auto* image = black ? black->GetComponent<engine::Image>() : nullptr;
    // Without a picture to fade there is no tween to wait for, so the board loads at once.
    if (!image) { load(); return; }
    black->SetActive(true);
    image->raycastTarget = true;  // nothing else on the menu takes a tap while it darkens
    world.Tweens().Alpha(*image, 1, 0.3f).OnComplete(load);
}

// --- the tutorial video ---

void UIManager::HideTutorialVid() {
    for (const ObjectRef* o : {&TutorialPlane, &Dimming1, &TutorialControls, &EndTutorial}) SetShown(*o, false);
}

// Undoes the single music toggle made by PlayTutorialVid. The flag is dropped first, so however
// the video ends, and however often this is called, the music is flipped back once per showing.
void UIManager::RestoreVideoMusic() {
    if (!videoTookMusic_) return;
    videoTookMusic_ = false;
    Sound().ToggleMusic();
    pause_.SyncAudioSwitches();
}

void UIManager::RememberTutorialPlayed() {
    // Closing a tutorial that never started since the menu was set up must not count as having
    // played it.
    if (!videoStarted_) return;
    engine::Preferences& prefs = World().GetPlatform().GetPreferences();
    if (!prefs.HasKey(kTutorialPlayedKey)) prefs.Set(kTutorialPlayedKey, "1");
}

void UIManager::PlayTutorialVid() {
    engine::SceneObject* plane = TutorialPlane.Get();
    // A second pass through here would flip the music again and lose the balance that
    // RestoreVideoMusic relies on.
    if (!plane || plane->ActiveSelf()) return;  // already showing
    engine::World& world = World();
    if (engine::VideoSurface* video = VideoOf(TutorialPlane))
        ChooseTutorialVideo(*video, world.GetResources(), Localization::Language());
    Sound().ToggleMusic();
    videoTookMusic_ = true;
    videoStarted_ = true;
    pause_.SyncAudioSwitches();
    for (const ObjectRef* o : {&TutorialPlane, &Dimming1, &EndTutorial, &TutorialControls}) SetShown(*o, true);
    world.Timers().Stop(kTutorialTimer);
    // The end is timed by a fixed length, not reported by the video, so pausing, resuming and
    // restarting must each adjust this timer by its name.
    world.Timers().Once(kTutorialVideoSeconds, [this] {
        RestoreVideoMusic();
        HideTutorialVid();
        RememberTutorialPlayed();
    }, kTutorialTimer, plane);
}

void UIManager::PauseTutorialVid() {
    engine::VideoSurface* video = VideoOf(TutorialPlane);
    if (!video) return;
    // The timer would run on while the picture stands still and close the tutorial early.
    World().Timers().Stop(kTutorialTimer);
    VideoPauseTimer = video->CurrentTime();
    video->Pause();
}

// Continues after PauseTutorialVid, which must have stored the position that the remaining time is
// worked out from.
void UIManager::ResumeTutorialVid() {
    engine::VideoSurface* video = VideoOf(TutorialPlane);
    // Play while it plays would only stack a second end timer.
    if (!video || !TutorialPlane->Shown() || video->IsPlaying()) return;
    engine::World& world = World();
    world.Timers().Stop(kTutorialTimer);
    // Only the unseen part is left to wait for: paused at 20 seconds, the new timer runs for
    // kTutorialVideoSeconds minus 20.
    world.Timers().Once(kTutorialVideoSeconds - VideoPauseTimer, [this] {
        RestoreVideoMusic();
        HideTutorialVid();
        RememberTutorialPlayed();
    }, kTutorialTimer, TutorialPlane.Get());
    video->Play();
}

// Works from a playing or a paused video. The end timer gets the full length again and ignores
// VideoPauseTimer, because playback starts over.
void UIManager::RestartTutorialVid() {
    engine::VideoSurface* video = VideoOf(TutorialPlane);
    if (!video) return;
    engine::World& world = World();
    world.Timers().Stop(kTutorialTimer);
    world.Timers().Once(kTutorialVideoSeconds, [this] {
        RestoreVideoMusic();
        HideTutorialVid();
        RememberTutorialPlayed();
    }, kTutorialTimer, TutorialPlane.Get());
    video->Stop();
    video->Play();
}

void UIManager::EndTutorialVid() {
    SetShown(EndTutorial, false);
    // A timer left running could fire later and close a tutorial the child has opened again in the
    // meantime.
    World().Timers().Stop(kTutorialTimer);
    RestoreVideoMusic();
    HideTutorialVid();
    RememberTutorialPlayed();
}

}  // namespace Managers
