#include "game/board/DiceRoller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Camera.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"

using engine::Vec2;

namespace {

// Sign as the flight's bounce needs it: zero counts as positive.
float SignOf(float v) { return v >= 0 ? 1.0f : -1.0f; }

}  // namespace

void DiceRoller::Awake() {
    engine::World& world = GetWorld();
    DiceRollFrames = world.GetResources().List(kFramesPath, engine::Resources::PictureExtensions());
    if (engine::SceneObject* canvas = world.Find("UICanvas")) MainCanvas = canvas->GetComponent<engine::Canvas>();
    myTransform = &Object();
    SpriteRef = Object().GetComponent<engine::Image>();
    Rolling = false;
    CurrentFrame = 0;
    TotalFrames = static_cast<int>(DiceRollFrames.size()) - 1;
    DiceResults.clear();
    for (int face = 1; face <= 6; ++face) DiceResults.push_back(kFacePath + std::to_string(face));
    LastRoll = -1;
}

void DiceRoller::OnPointerDown(engine::PointerEvent& /*e*/) {
    pressedAt_ = GetWorld().Time();
    draggedSincePress_ = false;
}

void DiceRoller::OnBeginDrag(engine::PointerEvent& /*e*/) {
    draggedSincePress_ = true;
    StopIdleCue();
    StartRollPos = Object().AnchoredPosition().xy();
    recentMoves_.clear();
    dragBeganAt_ = std::min(pressedAt_, GetWorld().Time());
    CallHideRollPrompts();
    SetReceivesInput(false);
}

void DiceRoller::OnDrag(engine::PointerEvent& e) {
    const float scale = MainCanvas ? MainCanvas.Get()->ScaleFactor() : 1.0f;
    Object().SetAnchoredPosition(Object().AnchoredPosition().xy() + e.delta * (1.0f / scale));
    const float now = GetWorld().Time();
    recentMoves_.push_back({now, e.delta});
    // Keep one move from before the window: it tells when the oldest move inside it began.
    while (recentMoves_.size() > 1 && recentMoves_[1].time < now - kFlickWindow)
        recentMoves_.erase(recentMoves_.begin());

    // Dragging right or up turns the die forwards, left or down backwards.
    const float s = e.delta.x + e.delta.y;
    if (s > 0.02f) {
        ++CurrentFrame;
        if (CurrentFrame > TotalFrames) CurrentFrame = 0;
        ShowFrame(CurrentFrame);
    } else if (s < -0.02f) {
        --CurrentFrame;
        if (CurrentFrame < 0) CurrentFrame = TotalFrames;
        ShowFrame(CurrentFrame);
    } else {
        // A finger that hardly moves rests the die on face 1 instead of turning it.
        CurrentFrame = 0;
        if (engine::Image* image = SpriteRef.Get()) image->SetSprite(DiceResults[0]);
    }
}

void DiceRoller::OnEndDrag(engine::PointerEvent& /*e*/) {
    engine::SceneObject& die = Object();
    if (CheckBoundary()) {
        // Let go partly off the screen: no throw, the die goes back to where the drag began,
        // blank, so no face reads as a result.
        die.SetAnchoredPosition(StartRollPos);
        SetReceivesInput(true);
        if (engine::Image* image = SpriteRef.Get()) image->SetSprite(kBlankFace);
        return;
    }
    EndRollPos = die.AnchoredPosition().xy() + FlickVelocity(GetWorld().Time()) * kFlickSeconds;
    GetWorld().Tweens().AnchorPos(die, EndRollPos, kFlightSeconds).OnComplete([this] { ThrowEnd(); });
    Rolling = true;
}

Vec2 DiceRoller::FlickVelocity(float now) const {
    // Each move stands for the finger's path since the move before it, spread evenly over that
    // time, so a move that began before the window counts for its share inside it.
    const float windowStart = now - kFlickWindow;
    Vec2 moved{};
    float previous = dragBeganAt_;
    for (const Move& m : recentMoves_) {
        const float from = std::max(previous, windowStart);
        if (m.time > windowStart) {
            const float share = m.time > previous ? std::clamp((m.time - from) / (m.time - previous), 0.0f, 1.0f) : 1.0f;
            moved = moved + m.delta * share;
        }
        previous = m.time;
    }
    // A drag younger than the window is timed from its start; never less than one frame.
    const float span = std::clamp(now - dragBeganAt_, 1.0f / 60.0f, kFlickWindow);
    return moved * (1.0f / span);
}

void DiceRoller::Update(float dt) {
    if (!Rolling) return;
    GetWorld().KeepAwake();  // its faces change by the time counted here
    engine::SceneObject& die = Object();
    if (CheckBoundary() && !RollCollision) {
        // Back off the edge on both axes, against the side of the anchor the throw aimed at.
        GetWorld().Tweens().Stop(die, false);
        const Vec2 target = die.AnchoredPosition().xy() +
                            Vec2{-kBounceDistance * SignOf(EndRollPos.x), -kBounceDistance * SignOf(EndRollPos.y)};
        GetWorld().Tweens().AnchorPos(die, target, kFlightSeconds).OnComplete([this] { ThrowEnd(); });
        EndRollPos = target;
        RollCollision = true;
    }
    Timer += dt;
    if (Timer >= FrameRate) {
        Timer -= FrameRate;
        ++CurrentFrame;
        if (CurrentFrame <= TotalFrames) ShowFrame(CurrentFrame);
        else CurrentFrame = 0;
    }
}

void DiceRoller::ThrowEnd() {
    Rolling = false;
    CallPlaySFX("DieRoll1");
    // A landing replaces any turn still pending from an earlier throw.
    GetWorld().Timers().Stop(kRollDelayTimer);
    const int f = ChooseFace();
    if (engine::Image* image = SpriteRef.Get()) image->SetSprite(DiceResults[static_cast<size_t>(f)]);
    RollCollision = false;
    if (CheckBoundary()) GetWorld().Tweens().LocalMove(Object(), {0, 0, 0}, kBackIntoViewSeconds);
    CallPlayCount(f + 1);
    GetWorld().Timers().Once(kTurnDelaySeconds, [this, f] {
        CallGoToMainBoard();
        if (rules) rules->ExecuteTurn(f + 1);
        CallShowRollPrompts();
        Object().SetAnchoredPosition(StartRollPos);
        SetReceivesInput(true);
    }, kRollDelayTimer, &Object());
}

int DiceRoller::ChooseFace() {
    // During the end-game moves the rules choose the face; otherwise the die throws its own.
    const std::optional<int> face = rules ? rules->NextEndGameFace() : std::nullopt;
    return face ? *face - 1 : RandomFace();
}

int DiceRoller::RandomFace() {
    engine::Platform& platform = GetWorld().GetPlatform();
    engine::Random& random = platform.GetRandom();
    random.Seed(static_cast<uint32_t>(static_cast<uint64_t>(platform.GetClock().LocalTicks()) & 0xffffffffu));
    int f = random.Range(0, 5);
    if (LastRoll != -1)
        while (f == LastRoll) f = random.Range(0, 5);
    LastRoll = f;
    return f;
}

void DiceRoller::OnPointerUp(engine::PointerEvent& /*e*/) {
    if (Rolling || draggedSincePress_) return;
    StopIdleCue();
    StartIdleCue();
    engine::SceneObject& die = Object();
    GetWorld().Tweens().Stop(die, false);
    Sway(kTapShakeDegrees, kTapShakeSeconds, false);
}

void DiceRoller::Sway(float degrees, float seconds, bool loop) {
    engine::SceneObject& die = Object();
    engine::Ref<engine::SceneObject> dieRef(&die);
    // The looping sway swings once a cycle; the tap's shake twice, dying away.
    engine::Tween& sway = GetWorld().Tweens().Float(0, 1, seconds, [dieRef, degrees, loop](float u) {
        const float swing = loop ? std::sin(u * 2 * 3.14159265f) : std::sin(u * 4 * 3.14159265f) * (1 - u);
        if (engine::SceneObject* d = dieRef.Get()) d->SetLocalEuler({0, 0, degrees * swing});
    }, &die).SetEase(engine::Ease::Linear);
    if (loop) sway.SetLoops(true);
    else sway.OnComplete([this] {
        if (idleCue_) Sway(kWobbleDegrees, kWobbleSeconds, true);
    });
}

void DiceRoller::StartIdleCue() {
    engine::SceneObject& die = Object();
    engine::TweenService& tweens = GetWorld().Tweens();
    idleCue_ = true;
    Sway(kWobbleDegrees, kWobbleSeconds, true);
    engine::SceneObject* hint = die.FindChild(kHintName);
    if (!hint) return;
    hint->SetActive(true);
    hintRestPos_ = hint->LocalPosition();
    // The hand slides up and right and back, the way a flick goes.
    engine::Ref<engine::SceneObject> hintRef(hint);
    const engine::Vec3 rest = hintRestPos_;
    tweens.Float(0, 1, kHintTapSeconds, [hintRef, rest](float u) {
        const float out = kHintTapDistance * std::sin(u * 3.14159265f);
        if (engine::SceneObject* h = hintRef.Get()) h->SetLocalPosition({rest.x + out, rest.y + out, rest.z});
    }, hint).SetEase(engine::Ease::Linear).SetLoops(true);
}

void DiceRoller::StopIdleCue() {
    if (!idleCue_) return;
    idleCue_ = false;
    engine::SceneObject& die = Object();
    GetWorld().Tweens().Stop(die, false);
    die.SetLocalEuler({0, 0, 0});
    if (engine::SceneObject* hint = die.FindChild(kHintName)) {
        GetWorld().Tweens().Stop(*hint, false);
        hint->SetLocalPosition(hintRestPos_);
        hint->SetActive(false);
    }
}

bool DiceRoller::CheckBoundary() const {
    engine::Vec3 corners[4];
    Object().WorldCorners(corners);
    const engine::Camera* camera = engine::Camera::Main();
    auto toScreen = [camera](engine::Vec3 w) { return camera ? camera->WorldToScreen(w) : w.xy(); };
    const Vec2 bottomLeft = toScreen(corners[0]);
    const Vec2 topRight = toScreen(corners[2]);
    const Vec2 screen = GetWorld().GetPlatform().GetDevice().screenSize;
    return bottomLeft.x < 0 || bottomLeft.y < 0 || topRight.x > screen.x || topRight.y > screen.y;
}

void DiceRoller::ShowFrame(int index) {
    if (index < 0 || index >= static_cast<int>(DiceRollFrames.size())) return;
    if (engine::Image* image = SpriteRef.Get()) image->SetSprite(DiceRollFrames[static_cast<size_t>(index)]);
}

void DiceRoller::SetReceivesInput(bool on) {
    if (engine::Image* image = SpriteRef.Get()) image->raycastTarget = on;
}

// --- the calls to the screens and the sound ---

void DiceRoller::CallHideRollPrompts() {
    if (links.HideRollPrompts) links.HideRollPrompts();
}

void DiceRoller::CallShowRollPrompts() {
    if (links.ShowRollPrompts) links.ShowRollPrompts();
}

void DiceRoller::CallGoToMainBoard() {
    if (links.GoToMainBoard) links.GoToMainBoard();
}

void DiceRoller::CallPlaySFX(const std::string& effect) {
    if (links.PlaySFX) links.PlaySFX(effect);
}

void DiceRoller::CallPlayCount(int number) {
    if (links.PlayCount) links.PlayCount(number);
}
