// Animates values from their current value to a target over a duration, in game time.
//
//   world.Tweens().AnchorPos(panel, {0, 0}, 0.5f).SetEase(Ease::InSine).OnComplete([] { ... });
//
// Completion sets the exact end value, then calls back. Endless loops restart from the start
// value, carry the leftover time into the next round and never complete. Stop(object) ends the
// tweens of that object, completing them (end value and callback) or not. Callbacks may start and
// stop tweens while the service updates; tweens started during an update first move next frame.
// A punch kicks a value towards start + amplitude and oscillates back to exactly the start.
// The tweens of widgets (alpha, scroll position, texture rectangle) are the ui folder's:
// engine/ui/TweenService_Widgets.cpp, the only part that knows what a widget is.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Graphic;
class ScrollView;
class TextureImage;

class Tween {
public:
    Tween& SetEase(Ease e) { ease_ = e; return *this; }
    Tween& SetLoops(bool endless) { loop_ = endless; return *this; }
    Tween& OnComplete(std::function<void()> cb) { onComplete_ = std::move(cb); return *this; }
    bool Active() const { return !done_; }
    float Duration() const { return duration_; }

private:
    friend class TweenService;
    enum class Kind { Plain, Punch };
    Ref<SceneObject> target_;
    bool hasTarget_ = false;
    int channel_ = 0;  // what it drives, so a new punch can finish the old one
    Kind kind_ = Kind::Plain;
    int count_ = 1;
    std::array<float, 4> start_{}, end_{};
    std::function<void(const float*)> setter_;
    float duration_ = 0, elapsed_ = 0;
    float vibrato_ = 10, elasticity_ = 1;
    Ease ease_ = Ease::OutQuad;
    bool loop_ = false;
    bool done_ = false;
    std::function<void()> onComplete_;
};

class TweenService {
public:
    // A tween's channel says what it drives (a new punch finishes an old one on the same
    // channel); the widget tweens number theirs from here, the object tweens below.
    static constexpr int kWidgetChannels = 64;

    TweenService();
    ~TweenService();

    // Positions: world position, local position, one axis of either.
    Tween& Move(SceneObject& o, Vec3 to, float duration);
    Tween& MoveX(SceneObject& o, float to, float duration);
    Tween& MoveY(SceneObject& o, float to, float duration);
    Tween& LocalMove(SceneObject& o, Vec3 to, float duration);
    Tween& LocalMoveX(SceneObject& o, float to, float duration);
    Tween& LocalMoveY(SceneObject& o, float to, float duration);
    // Anchored position of a layout rectangle (or one axis).
    Tween& AnchorPos(SceneObject& o, Vec2 to, float duration);
    Tween& AnchorPosX(SceneObject& o, float to, float duration);
    Tween& AnchorPosY(SceneObject& o, float to, float duration);
    Tween& Scale(SceneObject& o, Vec3 to, float duration);
    Tween& Scale(SceneObject& o, float to, float duration) { return Scale(o, Vec3{to, to, to}, duration); }
    Tween& Rotate(SceneObject& o, Vec3 toEuler, float duration);
    // Alpha of an image or label.
    Tween& Alpha(Graphic& g, float to, float duration);
    Tween& ScrollPosition(ScrollView& s, Vec2 to, float duration);
    Tween& ScrollPositionX(ScrollView& s, float to, float duration);
    Tween& TextureRect(TextureImage& t, Rect to, float duration);
    // Any float through a setter; owner (optional) ties the tween to an object for Stop().
    Tween& Float(float from, float to, float duration, std::function<void(float)> setter, SceneObject* owner = nullptr);

    Tween& PunchScale(SceneObject& o, Vec3 amplitude, float duration, int vibrato = 10, float elasticity = 1);
    Tween& PunchPosition(SceneObject& o, Vec3 amplitude, float duration, int vibrato = 10, float elasticity = 1);

    // Ends the tweens of an object; with complete, each jumps to its end and calls back.
    void Stop(SceneObject& o, bool complete = false);
    void StopAll(bool complete = false);
    bool IsTweening(const SceneObject& o) const;
    size_t Count() const;
    // Whether a running tween can change what is on the screen: one on a hidden object cannot
    // (only its end can matter, see NextEnd).
    bool AnyShown() const;
    // Seconds until the next tween that can end does (endless loops never do); a large number
    // when none runs.
    float NextEnd() const;
    // Running tweens whose target object is gone (they are dropped at the next update).
    size_t CountLostTargets() const;

    void Update(float dt);

    // The punch curve: offset factor (multiply by amplitude) at u = t / duration.
    static float PunchCurve(float u, float duration, int vibrato, float elasticity);

private:
    // Tweens one axis (0 x, 1 y) of a position read by `get` and written by `set`, leaving the
    // other axes as they are each frame.
    Tween& Axis(SceneObject& o, int channel, int axis, float to, float duration, Vec3 (*get)(const SceneObject&),
                void (*set)(SceneObject&, Vec3));
    Tween& Add(SceneObject* target, int channel, int count, const float* from, const float* to, float duration,
               std::function<void(const float*)> setter);
    Tween& Punch(SceneObject& o, int channel, Vec3 start, Vec3 amplitude, float duration, int vibrato,
                 float elasticity, std::function<void(const float*)> setter);
    void Apply(Tween& t, float u);
    void Finish(Tween& t, bool callBack);
    std::vector<std::unique_ptr<Tween>> tweens_;
    bool updating_ = false;
};

}  // namespace engine
