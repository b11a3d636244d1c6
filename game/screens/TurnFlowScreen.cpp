// The screens that frame the child's turn: the opening panel and the plane that drops the first
// die, the turn prompt, the roll panel, the pass-GO panel and the jail panels.
#include "game/screens/TurnFlowScreen.h"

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
#include "game/screens/SceneBinder.h"
#include "game/screens/UIManager.h"

namespace Managers {

namespace {

constexpr float kIgnitionScrollSpeed = 0.4f;
constexpr float kIgnitionPunch = 0.5f;
constexpr float kIgnitionPunchSeconds = 0.5f;
constexpr float kBarsDownY = 40;
constexpr float kBarsDownSeconds = 1.7f;
constexpr float kBarsUpY = 465;
// Also the wait before the freed prompt in AnnounceFreedom, so a change here keeps the prompt in
// step with the bars.
constexpr float kBarsUpSeconds = 0.3f;
constexpr float kJailDoorDelay = 1;
// Used twice in JailPayClick: as the least the child must hold and as the number of bills to lay
// out. The two must agree.
constexpr int kJailFee = 2;
constexpr int kSalary = 2;

using screens::ButtonOn;
using screens::FirstButtonIn;
using screens::Flip;
using screens::Listen;
using screens::ObjectRef;
using screens::SetShown;

// Takes a localization key, not the text to show. A null label is ignored, so callers can pass the
// result of a failed search.
void SetLabelKey(engine::Label* label, const char* key) {
    if (label) label->SetText(Localization::ResolveStringValue(key));
}

}  // namespace

void TurnFlowScreen::Bind(SceneBinder& bind, engine::SceneObject* canvas) {
    // A board left between the two OK taps would otherwise start the next one at the plane drop.
    IntroSequenceStage = false;
    // These fields must be filled before the Listen calls below, which search for their buttons
    // under InJail, GoToJail and GameIntro.
    bind.RequireEach(canvas, {{"GameIntro", &GameIntro}, {"PassGo", &PassGo}, {"GoToJailUI", &GoToJail},
                              {"InJail", &InJail}, {"JailBars", &JailBars}});
    PlayerTurnIndicator = bind.Require("PlayerTurnIndicator");
    TurnIgnition = bind.Require("TurnIgnition");
    PlaneDrop = bind.Require("PlaneDrop");
    UIHighlight = bind.Require("UIHighlight");

    Listen(FirstButtonIn(bind.Require(InJail.Get(), "Intro")), [this] { JailPayClick(); });
    Listen(FirstButtonIn(bind.Require(InJail.Get(), "Freed")), [this] { JailFreedClick(); });
    Listen(FirstButtonIn(GoToJail.Get()), [this] { GoToJailClick(); });
    Listen(ButtonOn(bind.Require(GameIntro.Get(), "OKButton")), [this] { IntroButton(); });
    Listen(ButtonOn(bind.Require(TurnIgnition.Get(), "IgnitionBackground")), [this] { IgniteTurn(); });
    auto image = [&bind](engine::SceneObject* panel, const char* name) -> engine::Image* {
        engine::SceneObject* o = bind.Require(panel, name);
        return o ? o->GetComponent<engine::Image>() : nullptr;
    };
    IgnitionText = image(TurnIgnition.Get(), "IgnitionPrompt");
    IgnitionPortrait = image(TurnIgnition.Get(), "PlayerPortrait");
}

// --- the opening panel and the plane drop ---

void TurnFlowScreen::IntroButton() {
    ui_.Sound().PlaySFX("UISelect2");
    engine::SceneObject* intro = GameIntro.Get();
    // The same button serves two taps. The first swaps the start prompt for the roll prompt and
    // returns; the second clears the flag and goes on to the plane.
    if (!IntroSequenceStage) {
        SetShown(ui_.FindNamedComponent(intro, "RollPrompt"), true);
        SetShown(ui_.FindNamedComponent(intro, "StartPrompt"), false);
        ui_.Sound().StopSound();
        ui_.Sound().PlayEventVO(SoundManager::VOEvents::RollPrompt);
        IntroSequenceStage = true;
        return;
    }
    IntroSequenceStage = false;
    // Has to come before PlaneDrop is shown, because OnlyDimming hides PlaneDrop along with the
    // other panels.
    ui_.OnlyDimming();
    ui_.Sound().StopSound();
    SetShown(PlaneDrop.Get(), true);
    RunPlaneDrop();
}

// Two movements overlap here. The plane crosses in 3.5 s while its height goes to 118 by 1.5 s and
// to 267 by about 3 s. The parachute appears at 1.3 s and hangs at -40 from about 3.3 s, when the
// die is released.
void TurnFlowScreen::RunPlaneDrop() {
    engine::SceneObject* drop = PlaneDrop.Get();
    if (!drop) return;
    engine::Image* planeImage = drop->FindComponent<engine::Image>();
    engine::TweenService& tweens = ui_.World().Tweens();
    ui_.Sound().PlaySFX("Airplane");
    if (planeImage) {
        engine::SceneObject& plane = planeImage->Object();
        tweens.LocalMoveX(plane, kPlaneTargetX, kPlaneXSeconds);
        // The second climb starts 1.5 s later, so the handler holds a reference and asks it again,
        // doing nothing if the plane is gone.
        ObjectRef planeRef(&plane);
        tweens.LocalMoveY(plane, kPlaneFirstY, kPlaneClimbSeconds).OnComplete([planeRef] {
            if (engine::SceneObject* p = planeRef.Get())
                p->GetWorld()->Tweens().LocalMoveY(*p, kPlaneSecondY, kPlaneClimbSeconds);
        });
    }
    ui_.World().Timers().Once(kParachuteDelay, [this] {
        // Looked up when the timer fires and not before, so a parachute or panel that is missing
        // by then just ends the sequence.
        engine::SceneObject* chute = ui_.FindNamedComponent(PlaneDrop.Get(), "DiceParachute");
        if (!chute) return;
        chute->SetActive(true);
        ui_.Sound().PlaySFX("ParachuteDie");
        ui_.World().Tweens().LocalMoveY(*chute, kParachuteTargetY, kParachuteFallSeconds).OnComplete([this] {
            engine::SceneObject* dropNow = PlaneDrop.Get();
            engine::SceneObject* die = ui_.FindNamedComponent(dropNow, "RollingDice");
            if (!dropNow || !die) return;
            // The die lets go of the parachute where it hangs and stays there to be thrown.
            die->SetParent(dropNow, true);
            die->SetActive(true);
            // Hidden only once the die has its new parent: a die still under the parachute would
            // vanish with it.
            SetShown(ui_.FindNamedComponent(dropNow, "DiceParachute"), false);
            // Nothing else on the screen says what to do with it: it sways and a hand points.
            if (auto* roller = die->GetComponent<DiceRoller>()) roller->StartIdleCue();
        });
    }, kDiceTimer, drop);
}

// --- the turn prompt and the roll panel ---

void TurnFlowScreen::ToggleIgnition() {
    engine::SceneObject* prompt = TurnIgnition.Get();
    // After an ending no turn starts: the prompt stays off under the victory or the loss.
    if (ui_.Endings().isEndGame) {
        SetShown(prompt, false);
        return;
    }
    // Each object flips from its own state, so this is no "show" call: a second call hides the
    // prompt again. Callers must know which state it is in.
    Flip(prompt);
    Flip(UIHighlight.Get());
    // What follows belongs to a prompt that has just appeared. A flip that hid it stops here.
    if (!prompt || !prompt->ActiveSelf()) return;
    if (ui_.View() && ui_.HasBoard()) ui_.View()->GoToTile(ui_.Players().Active().CurrentLocation, false, kIgnitionScrollSpeed, false);
    ui_.World().Tweens().PunchScale(*prompt, {kIgnitionPunch, kIgnitionPunch, kIgnitionPunch}, kIgnitionPunchSeconds, 10, 1);
}

void TurnFlowScreen::IgniteTurn() {
    // Tested before the flip below, since a refused tap would otherwise hide the prompt without
    // opening the roll panel, leaving the child nothing to tap.
    if (!ui_.HasBoard() || !ui_.Players().canRoll || ui_.Endings().isEndGame) return;
    ui_.ToggleIgnition();
    StartPlayerTurn();
}

void TurnFlowScreen::StartPlayerTurn() {
    SetShown(ui_.Dimming.Get(), true);
    engine::SceneObject* panel = PlayerTurnIndicator.Get();
    SetShown(panel, true);
    PlayerManager::Reseed(ui_.World().GetPlatform());
    const int variation = ui_.World().GetPlatform().GetRandom().Range(2, 3);
    SetLabelKey(panel ? panel->FindComponent<engine::Label>() : nullptr,
                variation == 3 ? "GRAB-THE-DIE," : "ROLL-THE-DIE!");
    ui_.Sound().PlayDiceRoll(variation);
}

void TurnFlowScreen::TurnIgnitionUpdate(int diceNumber) {
    // Indexing the map adds an empty path for a missing key instead of throwing, and the same goes
    // for the dice icons below.
    if (engine::Image* caption = IgnitionText.Get()) caption->SetSprite(TurnText[PlayerAvatarTypes::Player]);
    // The child sees the face it threw, a 6 included.
    const int face = std::clamp(diceNumber, 1, 6);
    // The clamp keeps the key within the six faces: 0 gives 1, 4 stays 4 and 9 gives 6.
    if (engine::Image* icon = IgnitionPortrait.Get()) icon->SetSprite(TurnDiceIcons[face]);
}

void TurnFlowScreen::HideRollPrompts() {
    for (const char* name : {"Prompt", "MMan"}) SetShown(SceneBinder::Find(PlayerTurnIndicator.Get(), name), false);
}

void TurnFlowScreen::ShowRollPrompts() {
    for (const char* name : {"Prompt", "MMan"}) SetShown(SceneBinder::Find(PlayerTurnIndicator.Get(), name), true);
}

// --- passing GO ---

void TurnFlowScreen::ExePassGo() {
    SetShown(ui_.Dimming.Get(), true);
    engine::SceneObject* panel = PassGo.Get();
    SetShown(panel, true);
    const int variation = ui_.World().GetPlatform().GetRandom().Range(1, 3);
    engine::SceneObject* prompt = ui_.FindNamedComponent(panel, "PassGoPrompt");
    static const char* const kPassGoKeys[] = {"YOU-PASSED-GO!-WHAT", "YOU-PASSED-GO!", "COLLECT-$2-AS"};
    // The draw counts from 1 and the table from 0: variation 2 reads entry 1, "YOU-PASSED-GO!". A
    // new caption needs a wider range above and a matching spoken line in PlayPassGo.
    SetLabelKey(prompt ? prompt->FindComponent<engine::Label>() : nullptr, kPassGoKeys[variation - 1]);
    ui_.Sound().PlayPassGo(variation);
    ui_.Payments().CreatePaymentMoney(ui_.FindNamedComponent(panel, "MoneyGroup"), kSalary);
}

// --- jail ---

engine::SceneObject* TurnFlowScreen::JailBarsImage() const {
    // The tweens move the image's object, while JailBars itself is only switched on and off. Null
    // when either is missing, and then no bars move.
    engine::SceneObject* bars = JailBars.Get();
    engine::Image* image = bars ? bars->FindComponent<engine::Image>() : nullptr;
    return image ? &image->Object() : nullptr;
}

void TurnFlowScreen::PlayerGoToJail() {
    SetShown(ui_.Dimming.Get(), true);
    SetShown(GoToJail.Get(), true);
    SetShown(JailBars.Get(), true);
    if (engine::SceneObject* bars = JailBarsImage()) ui_.World().Tweens().LocalMoveY(*bars, kBarsDownY, kBarsDownSeconds);
    // The door sounds at 1 s, while the bars are still on their 1.7 s way down.
    ui_.World().Timers().Once(kJailDoorDelay, [this] { ui_.Sound().PlaySFX("JailDoor"); }, "JailDoorSFX", JailBars.Get());
    ui_.Sound().PlayEventVO(SoundManager::VOEvents::GoToJail);
}

void TurnFlowScreen::GoToJailClick() {
    engine::SceneObject* jail = InJail.Get();
    // Each part of the jail panel is set outright, because the panel is reused and its children
    // keep the state an earlier visit left them in.
    SetShown(GoToJail.Get(), false);
    SetShown(jail, true);
    SetShown(ui_.FindNamedComponent(jail, "Intro"), true);
    // The held prompt, even after an earlier visit ended on the freed one.
    SetShown(ui_.FindNamedComponent(jail, "InJailPrompt"), true);
    SetShown(ui_.FindNamedComponent(jail, "FreedPrompt"), false);
    ui_.Sound().PlayJailVO("A");
    SetShown(ui_.FindNamedComponent(jail, "Payment"), false);
    SetShown(ui_.FindNamedComponent(jail, "Freed"), false);
}

void TurnFlowScreen::JailPayClick() {
    // With 1 bill the child cannot pay and loses; with exactly 2 the payment opens. GoToMainBoard
    // must run before MoneyLoss because it hides the out-of-money panel and would close one
    // already opened.
    if (ui_.Players().Money.MoneyCount(PlayerNames::PlayerOne) < kJailFee) {
        ui_.GoToMainBoard();
        ui_.MoneyLoss(PlayerNames::PlayerOne);
        return;
    }
    engine::SceneObject* jail = InJail.Get();
    SetShown(ui_.FindNamedComponent(jail, "Intro"), false);
    // One prompt at a time: the payment's own replaces the one that asked for it.
    SetShown(ui_.FindNamedComponent(jail, "InJailPrompt"), false);
    SetShown(ui_.FindNamedComponent(jail, "Payment"), true);
    ui_.Payments().CreatePaymentMoney(ui_.FindNamedComponent(jail, "MoneyGroup"), kJailFee);
}

void TurnFlowScreen::JailFreedClick() {
    ui_.RaiseJailBars();
    // Runs before the prompt is flipped because it may declare a sell-out win, and ToggleIgnition
    // checks for an ending before it shows anything.
    ui_.GoToMainBoard();
    ui_.ToggleIgnition();
}

void TurnFlowScreen::RaiseJailBars() {
    engine::SceneObject* bars = JailBarsImage();
    if (!bars) return;
    // JailBars is switched off when the move ends, not at once, or the bars would vanish instead
    // of rising.
    ui_.World().Tweens().LocalMoveY(*bars, kBarsUpY, kBarsUpSeconds).OnComplete([this] {
        if (engine::SceneObject* o = JailBars.Get()) o->SetActive(false);
    });
}

void TurnFlowScreen::AnnounceFreedom() {
    engine::SceneObject* jail = InJail.Get();
    engine::SceneObject* prompt = ui_.FindNamedComponent(jail, "FreedPrompt");
    SetShown(prompt, false);
    ui_.RaiseJailBars();
    // "Free" is said and shown once the bars are up, not while they still hold the child.
    ObjectRef promptRef(prompt);
    ui_.World().Timers().Once(kBarsUpSeconds, [this, promptRef] {
        SetShown(promptRef.Get(), true);
        ui_.Sound().PlayJailVO("B");
    }, {}, jail);
}

void TurnFlowScreen::StillInJail(bool isFree) {
    engine::SceneObject* jail = InJail.Get();
    SetShown(ui_.Dimming.Get(), true);
    SetShown(jail, true);
    // The panel opens on the button that fits: the freed one, or the pay request.
    SetShown(ui_.FindNamedComponent(jail, "Intro"), !isFree);
    SetShown(ui_.FindNamedComponent(jail, "Payment"), false);
    SetShown(ui_.FindNamedComponent(jail, "Freed"), isFree);
    if (isFree) {
        // Only the held prompt is handled here: AnnounceFreedom hides the freed prompt and brings
        // it back after the bars have risen. The other branch has no such delay and sets both
        // itself.
        SetShown(ui_.FindNamedComponent(jail, "InJailPrompt"), false);
        AnnounceFreedom();
    } else {
        ui_.Sound().PlayJailVO("A");
        SetShown(ui_.FindNamedComponent(jail, "InJailPrompt"), true);
        SetShown(ui_.FindNamedComponent(jail, "FreedPrompt"), false);
    }
}

}  // namespace Managers
