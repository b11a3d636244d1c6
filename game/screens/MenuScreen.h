// The main menu: the start button, character selection with the go button's fade to black, the
// mute switch, and the tutorial video with its controls. Bound on every load of "MainMenu"; the
// character picked waits in playerChoice for the board's set-up. Nothing of a game lasts here.
#pragma once

#include <map>

#include "game/core/GameTypes.h"
#include "game/screens/ScreenParts.h"

namespace Managers {

class SceneBinder;
class UIManager;

class MenuScreen {
public:
    static constexpr const char* kTutorialTimer = "TutorialTimer";
    static constexpr float kTutorialVideoSeconds = 95;
    static constexpr const char* kTutorialPlayedKey = "TutorialPlayed";
    // The chosen character's button rises to this height; the others wait lower.
    static constexpr float kChosenY = 200, kWaitingY = 172;

    explicit MenuScreen(UIManager& ui) : ui_(ui) {}
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    // The menu's set-up: the video and its button, then a walk of the shown "StartMenu" for the
    // character buttons, the go button, the fade and the video's controls, attaching their
    // listeners. Forgets the character picked before.
    void Bind(SceneBinder& bind);

    void StartCharacterSelect();
    void SelectCharacter(PlayerAvatarTypes myType);
    void PlayTutorialVid();
    void EndTutorialVid();
    // The video's own controls: "PauseButton", "PlayButton", "RestartButton".
    void PauseTutorialVid();
    void ResumeTutorialVid();
    void RestartTutorialVid();
    // The go button: fades to black, then the root loads the board.
    void StartGame();

    screens::ObjectRef TutorialPlane;
    // Where the video stood when it was paused, in seconds.
    float VideoPauseTimer = 0;
    screens::ObjectRef TutorialControls;
    screens::ObjectRef Dimming1;
    screens::ObjectRef EndTutorial;
    screens::ObjectRef CharacterSelectScreen;
    screens::ObjectRef GoButton;
    screens::ObjectRef BlackOut;
    std::map<PlayerAvatarTypes, screens::ObjectRef> CharacterSelection;
    // The character picked on the menu; Nobody until a pick.
    PlayerAvatarTypes playerChoice = PlayerAvatarTypes::Nobody;

private:
    void BindStartMenu(engine::SceneObject* startMenu, SceneBinder& bind);
    void HideTutorialVid();
    // Gives the music back when the video took it and has not given it back yet.
    void RestoreVideoMusic();
    void RememberTutorialPlayed();

    UIManager& ui_;
    bool videoTookMusic_ = false;
    bool videoStarted_ = false;
    bool startingGame_ = false;
};

}  // namespace Managers
