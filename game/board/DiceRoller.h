// The die the child throws with a finger: dragged across the screen (tumbling as it moves),
// released with a flick, it flies, bounces once off a screen edge, lands on a face that is spoken,
// and one second later the turn engine moves the token by that number. It sits on the die's image
// inside the canvas "UICanvas" and wires itself; the screens only decide when it is shown.
// It knows the rules only through DiceRules and the screens and sound only through the links the
// board set-up gives it; without them it still tumbles and lands, and hands its throw to no one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Pointer.h"
#include "game/core/TurnRequests.h"

namespace engine {
class Canvas;
class Image;
class SceneObject;
}  // namespace engine

// A press and release without a drag is a plain tap (heard as the pointer's up, not as a click:
// the die is something to flick, never a button).
class DiceRoller : public engine::ComponentOf<DiceRoller>, public engine::DragHandler, public engine::PointerDownHandler,
                   public engine::PointerUpHandler {
public:
    static constexpr const char* kTypeName = "DiceRoller";

    // Resource folder of the tumbling frames and the prefix of the six faces.
    static constexpr const char* kFramesPath = "Sprites/Dice/DiceProjectile";
    static constexpr const char* kFacePath = "Sprites/Dice/Dice";
    // The flight is the finger's speed over its last kFlickWindow seconds, times kFlickSeconds:
    // twelve frames' worth of movement at 60 frames a second.
    static constexpr float kFlickWindow = 0.1f;
    static constexpr float kFlickSeconds = 0.2f;
    static constexpr float kFlightSeconds = 0.3f;
    static constexpr float kBounceDistance = 200;  // layout units back from the edge
    static constexpr float kBackIntoViewSeconds = 0.75f;
    static constexpr float kTurnDelaySeconds = 1;
    static constexpr const char* kRollDelayTimer = "RollDelay";
    // Shown after a release off the screen: a face there would read as a throw.
    static constexpr const char* kBlankFace = "Sprites/Dice/DiceBlank";
    // The cue that asks for the first throw: a sway of the die and the hint hand on it.
    static constexpr const char* kHintName = "DiceHint";
    static constexpr float kWobbleDegrees = 7;
    static constexpr float kWobbleSeconds = 1.4f;
    static constexpr float kHintTapSeconds = 0.9f;
    static constexpr float kHintTapDistance = 18;  // layout units the hand slides along a flick
    // A tap does not throw: the die shakes harder for a moment, then sways with the hand.
    static constexpr float kTapShakeDegrees = 14;
    static constexpr float kTapShakeSeconds = 0.5f;

    // The die's calls to the screens and the sound, given by the board set-up; an empty one is
    // skipped.
    struct Links {
        std::function<void()> HideRollPrompts, ShowRollPrompts, GoToMainBoard;
        std::function<void(const std::string& effect)> PlaySFX;
        std::function<void(int number)> PlayCount;
    };
    Links links;
    // The rules the throw is handed to (the board's player manager), given by the board set-up.
    Managers::DiceRules* rules = nullptr;

    // --- state, in the order the game describes it ---
    std::vector<std::string> DiceRollFrames;  // tumbling frames, in stored order
    std::vector<std::string> DiceResults;     // the six faces; index 0 is face 1
    engine::Ref<engine::Canvas> MainCanvas;
    engine::Ref<engine::SceneObject> myTransform;
    engine::Ref<engine::Image> SpriteRef;
    int CurrentFrame = 0;
    int TotalFrames = -1;
    float Timer = 0;
    float FrameRate = 0.01f;  // seconds per tumbling frame while flying
    bool RollCollision = false;
    int LastRoll = -1;  // face index (0..5) of the previous random throw
    engine::Vec2 StartRollPos{};
    engine::Vec2 EndRollPos{};
    bool Rolling = false;

    void OnPointerDown(engine::PointerEvent& e) override;
    void OnBeginDrag(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override;
    void OnEndDrag(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;
    // The flight is over: the face is chosen, shown and spoken, and the turn follows in 1 s.
    void ThrowEnd();
    // True when any part of the die lies outside the screen.
    bool CheckBoundary() const;
    // Sways the die gently and shows its hint hand (child "DiceHint") until the drag begins.
    void StartIdleCue();
    void StopIdleCue();
    bool IdleCueRunning() const { return idleCue_; }

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    void Sway(float degrees, float seconds, bool loop);
    int ChooseFace();
    int RandomFace();
    void ShowFrame(int index);
    void SetReceivesInput(bool on);
    void CallHideRollPrompts();
    void CallShowRollPrompts();
    void CallGoToMainBoard();
    void CallPlaySFX(const std::string& effect);
    void CallPlayCount(int number);

    // The drag's recent moves with the game time each came in; a release throws with their
    // speed, so a finger that lets go a frame or two after its last move still flicks.
    struct Move {
        float time;
        engine::Vec2 delta;
    };
    std::vector<Move> recentMoves_;
    float pressedAt_ = 0;    // the drag's first move carries the whole path since the press
    bool draggedSincePress_ = false;  // a release without a drag is a tap
    float dragBeganAt_ = 0;
    bool idleCue_ = false;
    engine::Vec3 hintRestPos_{};

public:
    // Pixels per second of the finger over the last kFlickWindow of the drag, at `now`.
    engine::Vec2 FlickVelocity(float now) const;
};
