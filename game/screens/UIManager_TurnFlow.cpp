// The screens that frame the child's turn: the opening panel and the plane that drops the first
// die, the turn prompt, the roll panel, the pass-GO panel and the jail panels.
#include <algorithm>
#include <string>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"
#include "game/board/BoardManager.h"
#include "game/board/DiceRoller.h"
#include "game/core/PlayerManager.h"
#include "game/i18n/Localization.h"
#include "game/screens/PaymentPanels.h"
#include "game/screens/UIManager.h"
#include "game/screens/ScreenParts.h"

namespace Managers {

namespace {

constexpr float kIgnitionScrollSpeed = 0.4f;
constexpr float kIgnitionPunch = 0.5f;
constexpr float kIgnitionPunchSeconds = 0.5f;
// The bars travel between heights 40 and 465. Over that distance of 425 units they fall at 250
// units a second on average and rise at over 1400, so the jailing is slow and the release quick.
constexpr float kBarsDownY = 40;
constexpr float kBarsDownSeconds = 1.7f;
constexpr float kBarsUpY = 465;
constexpr float kBarsUpSeconds = 0.3f;
// Shorter than the fall of the bars, so the door sounds about 0.7 seconds before they come to
// rest.
constexpr float kJailDoorDelay = 1;
// Both the least the child must own to pay and the amount then owed; JailPayClick relies on the
// two being equal.
constexpr int kJailFee = 2;
// The prompt key "COLLECT-$2-AS" names this sum too, so a change here needs new wording.
constexpr int kSalary = 2;



using screens::SetShown;
using screens::Flip;
void SetLabelKey(engine::Label* label, const char* key) {
    if (label) label->SetText(Localization::ResolveStringValue(key));
}

}  // namespace

// --- the opening panel and the plane drop ---

void UIManager::IntroButton() {
    // One button serves two taps, told apart by IntroSequenceStage. The first swaps the start
    // prompt for the roll prompt, the second clears the stage again and sends the plane.
    Sound().PlaySFX("UISelect2");
    engine::SceneObject* intro = GameIntro.Get();
    if (!IntroSequenceStage) {
        SetShown(FindNamedComponent(intro, "RollPrompt"), true);
        SetShown(FindNamedComponent(intro, "StartPrompt"), false);
        // Silences the start prompt if it is still being spoken, so that the two voices do not
        // overlap.
        Sound().StopSound();
        Sound().PlayEventVO(SoundManager::VOEvents::RollPrompt);
        IntroSequenceStage = true;
        return;
    }
    IntroSequenceStage = false;
    OnlyDimming();
    Sound().StopSound();
    SetShown(PlaneDrop.Get(), true);
    RunPlaneDrop();
}

void UIManager::RunPlaneDrop() {
    engine::SceneObject* drop = PlaneDrop.Get();
    if (!drop) return;
    engine::Image* planeImage = drop->FindComponent<engine::Image>();
    engine::TweenService& tweens = World().Tweens();
    Sound().PlaySFX("Airplane");
    if (planeImage) {
        engine::SceneObject& plane = planeImage->Object();
        tweens.LocalMoveX(plane, kPlaneTargetX, kPlaneXSeconds);
        ObjectRef planeRef(&plane);
        tweens.LocalMoveY(plane, kPlaneFirstY, kPlaneClimbSeconds).OnComplete([planeRef] {
            if (engine::SceneObject* p = planeRef.Get())
                p->GetWorld()->Tweens().LocalMoveY(*p, kPlaneSecondY, kPlaneClimbSeconds);
        });
    }
    World().Timers().Once(kParachuteDelay, [this] {
        engine::SceneObject* chute = FindNamedComponent(PlaneDrop.Get(), "DiceParachute");
        if (!chute) return;
        chute->SetActive(true);
        Sound().PlaySFX("ParachuteDie");
        World().Tweens().LocalMoveY(*chute, kParachuteTargetY, kParachuteFallSeconds).OnComplete([this] {
            engine::SceneObject* dropNow = PlaneDrop.Get();
            engine::SceneObject* die = FindNamedComponent(dropNow, "RollingDice");
            if (!dropNow || !die) return;
            // The die lets go of the parachute where it hangs and stays there to be thrown.
            die->SetParent(dropNow, true);
            die->SetActive(true);
            SetShown(FindNamedComponent(dropNow, "DiceParachute"), false);
            // Nothing else on the screen says what to do with it: it sways and a hand points.
            if (auto* roller = die->GetComponent<DiceRoller>()) roller->StartIdleCue();
        });
    }, kDiceTimer, drop);
}

// --- the turn prompt and the roll panel ---

void UIManager::ToggleIgnition() {
    engine::SceneObject* prompt = TurnIgnition.Get();
    // After an ending no turn starts: the prompt stays off under the victory or the loss.
    if (endings_.isEndGame) {
        SetShown(prompt, false);
        return;
    }
    Flip(prompt);
    Flip(UIHighlight.Get());
    if (!prompt || !prompt->ActiveSelf()) return;
    if (View() && HasBoard()) View()->GoToTile(Players().Active().CurrentLocation, false, kIgnitionScrollSpeed, false);
    World().Tweens().PunchScale(*prompt, {kIgnitionPunch, kIgnitionPunch, kIgnitionPunch}, kIgnitionPunchSeconds, 10, 1);
}

void UIManager::IgniteTurn() {
    if (!HasBoard() || !Players().canRoll || endings_.isEndGame) return;
    ToggleIgnition();
    StartPlayerTurn();
}

void UIManager::StartPlayerTurn() {
    SetShown(Dimming.Get(), true);
    engine::SceneObject* panel = PlayerTurnIndicator.Get();
    SetShown(panel, true);
    PlayerManager::Reseed(World().GetPlatform());
    const int variation = World().GetPlatform().GetRandom().Range(2, 3);
    SetLabelKey(panel ? panel->FindComponent<engine::Label>() : nullptr,
                variation == 3 ? "GRAB-THE-DIE," : "ROLL-THE-DIE!");
    Sound().PlayDiceRoll(variation);
}

void UIManager::TurnIgnitionUpdate(int diceNumber) {
    if (engine::Image* caption = IgnitionText.Get()) caption->SetSprite(TurnText[PlayerAvatarTypes::Player]);
    // The child sees the face it threw, a 6 included.
    const int face = std::clamp(diceNumber, 1, 6);
    if (engine::Image* icon = IgnitionPortrait.Get()) icon->SetSprite(TurnDiceIcons[face]);
}

// --- passing GO ---

void UIManager::ExePassGo() {
    SetShown(Dimming.Get(), true);
    engine::SceneObject* panel = PassGo.Get();
    SetShown(panel, true);
    const int variation = World().GetPlatform().GetRandom().Range(1, 3);
    engine::SceneObject* prompt = FindNamedComponent(panel, "PassGoPrompt");
    static const char* const kPassGoKeys[] = {"YOU-PASSED-GO!-WHAT", "YOU-PASSED-GO!", "COLLECT-$2-AS"};
    SetLabelKey(prompt ? prompt->FindComponent<engine::Label>() : nullptr, kPassGoKeys[variation - 1]);
    Sound().PlayPassGo(variation);
    Payments().CreatePaymentMoney(FindNamedComponent(panel, "MoneyGroup"), kSalary);
}

// --- jail ---

engine::SceneObject* UIManager::JailBarsImage() const {
    engine::SceneObject* bars = JailBars.Get();
    engine::Image* image = bars ? bars->FindComponent<engine::Image>() : nullptr;
    return image ? &image->Object() : nullptr;
}

void UIManager::PlayerGoToJail() {
    SetShown(Dimming.Get(), true);
    SetShown(GoToJail.Get(), true);
    SetShown(JailBars.Get(), true);
    if (engine::SceneObject* bars = JailBarsImage()) World().Tweens().LocalMoveY(*bars, kBarsDownY, kBarsDownSeconds);
    World().Timers().Once(kJailDoorDelay, [this] { Sound().PlaySFX("JailDoor"); }, "JailDoorSFX", JailBars.Get());
    Sound().PlayEventVO(SoundManager::VOEvents::GoToJail);
}

// Sets each part of the jail panel outright, because an earlier visit may have left the payment or
// the freed button showing.
void UIManager::GoToJailClick() {
    engine::SceneObject* jail = InJail.Get();
    SetShown(GoToJail.Get(), false);
    SetShown(jail, true);
    SetShown(FindNamedComponent(jail, "Intro"), true);
    // The held prompt, even after an earlier visit ended on the freed one.
    SetShown(FindNamedComponent(jail, "InJailPrompt"), true);
    SetShown(FindNamedComponent(jail, "FreedPrompt"), false);
    Sound().PlayJailVO("A");
    SetShown(FindNamedComponent(jail, "Payment"), false);
    SetShown(FindNamedComponent(jail, "Freed"), false);
}

void UIManager::JailPayClick() {
    if (Players().Money.MoneyCount(PlayerNames::PlayerOne) < kJailFee) {
        GoToMainBoard();
        MoneyLoss(PlayerNames::PlayerOne);
        return;
    }
    engine::SceneObject* jail = InJail.Get();
    SetShown(FindNamedComponent(jail, "Intro"), false);
    // One prompt at a time: the payment's own replaces the one that asked for it.
    SetShown(FindNamedComponent(jail, "InJailPrompt"), false);
    SetShown(FindNamedComponent(jail, "Payment"), true);
    Payments().CreatePaymentMoney(FindNamedComponent(jail, "MoneyGroup"), kJailFee);
}

// ToggleIgnition comes last and only flips, so the turn prompt has to be hidden by then for this
// to bring it up.
void UIManager::JailFreedClick() {
    RaiseJailBars();
    GoToMainBoard();
    ToggleIgnition();
}

void UIManager::RaiseJailBars() {
    engine::SceneObject* bars = JailBarsImage();
    if (!bars) return;
    // JailBars is switched off only when the slide ends; doing it sooner would hide the bars
    // before they were seen to rise.
    World().Tweens().LocalMoveY(*bars, kBarsUpY, kBarsUpSeconds).OnComplete([this] {
        if (engine::SceneObject* o = JailBars.Get()) o->SetActive(false);
    });
}

void UIManager::AnnounceFreedom() {
    engine::SceneObject* jail = InJail.Get();
    engine::SceneObject* prompt = FindNamedComponent(jail, "FreedPrompt");
    SetShown(prompt, false);
    RaiseJailBars();
    // "Free" is said and shown once the bars are up, not while they still hold the child.
    ObjectRef promptRef(prompt);
    World().Timers().Once(kBarsUpSeconds, [this, promptRef] {
        SetShown(promptRef.Get(), true);
        Sound().PlayJailVO("B");
    }, {}, jail);
}

void UIManager::StillInJail(bool isFree) {
    engine::SceneObject* jail = InJail.Get();
    SetShown(Dimming.Get(), true);
    SetShown(jail, true);
    // The panel opens on the button that fits: the freed one, or the pay request.
    SetShown(FindNamedComponent(jail, "Intro"), !isFree);
    SetShown(FindNamedComponent(jail, "Payment"), false);
    SetShown(FindNamedComponent(jail, "Freed"), isFree);
    if (isFree) {
        SetShown(FindNamedComponent(jail, "InJailPrompt"), false);
        AnnounceFreedom();
    } else {
        Sound().PlayJailVO("A");
        SetShown(FindNamedComponent(jail, "InJailPrompt"), true);
        SetShown(FindNamedComponent(jail, "FreedPrompt"), false);
    }
}

}  // namespace Managers
