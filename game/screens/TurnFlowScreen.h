// The screens that frame the child's turn: the opening panel and the plane that drops the first
// die, the turn prompt, the roll panel, the pass-GO panel and the jail panels. The money counted
// on the pass-GO and jail panels is the payments' (PaymentPanels, from the screen manager); the
// rules' requests reach these screens through the screen manager's forwards.
#pragma once

#include <map>
#include <string>

#include "game/core/GameTypes.h"
#include "game/screens/ScreenParts.h"

namespace engine {
class Image;
}

namespace Managers {

class SceneBinder;
class UIManager;

class TurnFlowScreen {
public:
    // Timings of the plane drop, in seconds from its start, and its moves (local positions).
    static constexpr float kPlaneXSeconds = 3.5f;
    static constexpr float kPlaneTargetX = -490;
    static constexpr float kPlaneClimbSeconds = 1.5f;
    static constexpr float kPlaneFirstY = 118;
    static constexpr float kPlaneSecondY = 267;
    static constexpr float kParachuteDelay = 1.3f;
    static constexpr float kParachuteFallSeconds = 2;
    static constexpr float kParachuteTargetY = -40;
    static constexpr const char* kDiceTimer = "DiceTimer";

    explicit TurnFlowScreen(UIManager& ui) : ui_(ui) {}
    TurnFlowScreen(const TurnFlowScreen&) = delete;
    TurnFlowScreen& operator=(const TurnFlowScreen&) = delete;

    // A board's set-up: "GameIntro", "PassGo", "GoToJailUI", "InJail" and "JailBars" under the
    // canvas, the turn prompt, the roll panel, the plane drop and the highlight, the buttons of
    // the opening, jail and turn-prompt panels, and the prompt's two pictures. The picture
    // tables are loaded with the board's other sprites.
    void Bind(SceneBinder& bind, engine::SceneObject* canvas);

    // The opening panel's OK button: first the roll prompt, then the plane drop.
    void IntroButton();
    void RunPlaneDrop();
    // Flips the turn prompt (and, independently, the highlight).
    void ToggleIgnition();
    // The turn prompt tapped: opens the roll panel when a roll is allowed.
    void IgniteTurn();
    void StartPlayerTurn();
    void TurnIgnitionUpdate(int diceNumber);
    // The roll panel's prompts, hidden while the die is dragged.
    void HideRollPrompts();
    void ShowRollPrompts();
    void ExePassGo();
    void PlayerGoToJail();
    void StillInJail(bool isFree);
    void RaiseJailBars();
    // The child is free: the bars go up, then the freed prompt shows and is spoken.
    void AnnounceFreedom();
    // The jail panels' buttons: the go-to-jail panel's, the pay request's and the freed one's.
    void GoToJailClick();
    void JailPayClick();
    void JailFreedClick();

    screens::ObjectRef GameIntro;
    // The opening panel shows its roll prompt: the next OK drops the die.
    bool IntroSequenceStage = false;
    screens::ObjectRef PlaneDrop;
    screens::ObjectRef TurnIgnition;
    engine::Ref<engine::Image> IgnitionText;
    engine::Ref<engine::Image> IgnitionPortrait;
    screens::ObjectRef UIHighlight;
    screens::ObjectRef PlayerTurnIndicator;
    screens::ObjectRef PassGo;
    screens::ObjectRef GoToJail;
    screens::ObjectRef InJail;
    screens::ObjectRef JailBars;
    // The turn prompt's pictures by resource path; an empty path is a picture that does not exist.
    std::map<PlayerAvatarTypes, std::string> TurnText;
    std::map<int, std::string> TurnDiceIcons;

private:
    // The bars image of "JailBars" (its first image).
    engine::SceneObject* JailBarsImage() const;

    UIManager& ui_;
};

}  // namespace Managers
