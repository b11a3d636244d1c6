/*
 * Changes values over time. A factory such as Move, Float or PunchScale fixes the start value at
 * once, and Add stores it in tweens_ with the end value and a setter. Update advances the running
 * tweens, Apply turns the elapsed share into values for the setter, and Finish writes the end
 * value and calls back. Ending a tween only sets done_; Update removes it later, so the queries
 * skip finished entries. Callbacks may come back into the service, so Update and Stop loop by
 * index.
 */
#include "engine/anim/TweenService.h"

#include "engine/assets/AssetLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Punch compares channels to find the punch it must finish first, and AnyShown looks for kFloat. A
// Move does not end an earlier Move: while both run, the one added later writes last in each
// frame.
enum Channel { kPosition = 1, kLocalPosition, kAnchored, kScale, kRotation, kFloat, kPunchScale, kPunchPosition };
// Checks only the last enumerator (8 < 64), so a channel added after kPunchPosition must take its
// place here.
static_assert(kPunchPosition < TweenService::kWidgetChannels);
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

TweenService::TweenService() = default;
TweenService::~TweenService() = default;

// The start and end values are copied, so callers may pass arrays on their stack; count must not
// exceed 4, the size of start_ and end_. The returned reference points at a heap object and stays
// valid when tweens_ grows.
Tween& TweenService::Add(SceneObject* target, int channel, int count, const float* from, const float* to,
                         float duration, std::function<void(const float*)> setter) {
    auto t = std::make_unique<Tween>();
    t->target_ = target;
    // Remembers that there was a target, so that a lost one can be told from none at all.
    t->hasTarget_ = target != nullptr;
    t->channel_ = channel;
    t->count_ = count;
    for (int i = 0; i < count; ++i) { t->start_[static_cast<size_t>(i)] = from[i]; t->end_[static_cast<size_t>(i)] = to[i]; }
    t->duration_ = std::max(0.0f, duration);
    t->setter_ = std::move(setter);
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& TweenService::Axis(SceneObject& o, int channel, int axis, float to, float d, Vec3 (*get)(const SceneObject&),
                          void (*set)(SceneObject&, Vec3)) {
    const Vec3 from = get(o);
    const float a = axis == 0 ? from.x : from.y;
    Ref<SceneObject> r(&o);
    return Add(&o, channel, 1, &a, &to, d, [r, axis, get, set](const float* v) {
        if (auto* x = r.Get()) {
            // Read again in each frame, so MoveX and MoveY can run on one object together; a
            // stored position would undo the other axis.
            Vec3 p = get(*x);
            (axis == 0 ? p.x : p.y) = v[0];
            set(*x, p);
        }
    });
}

Tween& TweenService::Move(SceneObject& o, Vec3 to, float d) {
    const Vec3 f = o.WorldPosition();
    const float a[3] = {f.x, f.y, f.z}, b[3] = {to.x, to.y, to.z};
    Ref<SceneObject> r(&o);
    return Add(&o, kPosition, 3, a, b, d, [r](const float* v) { if (auto* x = r.Get()) x->SetWorldPosition({v[0], v[1], v[2]}); });
}

Tween& TweenService::MoveX(SceneObject& o, float to, float d) {
    return Axis(o, kPosition, 0, to, d, [](const SceneObject& x) { return x.WorldPosition(); },
                [](SceneObject& x, Vec3 p) { x.SetWorldPosition(p); });
}

Tween& TweenService::MoveY(SceneObject& o, float to, float d) {
    return Axis(o, kPosition, 1, to, d, [](const SceneObject& x) { return x.WorldPosition(); },
                [](SceneObject& x, Vec3 p) { x.SetWorldPosition(p); });
}

Tween& TweenService::LocalMove(SceneObject& o, Vec3 to, float d) {
    const Vec3 f = o.LocalPosition();
    const float a[3] = {f.x, f.y, f.z}, b[3] = {to.x, to.y, to.z};
    Ref<SceneObject> r(&o);
    return Add(&o, kLocalPosition, 3, a, b, d, [r](const float* v) { if (auto* x = r.Get()) x->SetLocalPosition({v[0], v[1], v[2]}); });
}

Tween& TweenService::LocalMoveX(SceneObject& o, float to, float d) {
    return Axis(o, kLocalPosition, 0, to, d, [](const SceneObject& x) { return x.LocalPosition(); },
                [](SceneObject& x, Vec3 p) { x.SetLocalPosition(p); });
}

Tween& TweenService::LocalMoveY(SceneObject& o, float to, float d) {
    return Axis(o, kLocalPosition, 1, to, d, [](const SceneObject& x) { return x.LocalPosition(); },
                [](SceneObject& x, Vec3 p) { x.SetLocalPosition(p); });
}

Tween& TweenService::AnchorPos(SceneObject& o, Vec2 to, float d) {
    const Vec3 f = o.AnchoredPosition();
    const float a[2] = {f.x, f.y}, b[2] = {to.x, to.y};
    Ref<SceneObject> r(&o);
    return Add(&o, kAnchored, 2, a, b, d, [r](const float* v) { if (auto* x = r.Get()) x->SetAnchoredPosition(Vec2{v[0], v[1]}); });
}

Tween& TweenService::AnchorPosX(SceneObject& o, float to, float d) {
    return Axis(o, kAnchored, 0, to, d, [](const SceneObject& x) { return x.AnchoredPosition(); },
                [](SceneObject& x, Vec3 p) { x.SetAnchoredPosition(p); });
}

Tween& TweenService::AnchorPosY(SceneObject& o, float to, float d) {
    return Axis(o, kAnchored, 1, to, d, [](const SceneObject& x) { return x.AnchoredPosition(); },
                [](SceneObject& x, Vec3 p) { x.SetAnchoredPosition(p); });
}

Tween& TweenService::Scale(SceneObject& o, Vec3 to, float d) {
    const Vec3 f = o.LocalScale();
    const float a[3] = {f.x, f.y, f.z}, b[3] = {to.x, to.y, to.z};
    Ref<SceneObject> r(&o);
    return Add(&o, kScale, 3, a, b, d, [r](const float* v) { if (auto* x = r.Get()) x->SetLocalScale({v[0], v[1], v[2]}); });
}

// Each angle is interpolated as a plain number, not along the shorter way round: from 350 to 10 it
// passes 180 at the halfway point.
Tween& TweenService::Rotate(SceneObject& o, Vec3 to, float d) {
    const Vec3 f = o.LocalEuler();
    const float a[3] = {f.x, f.y, f.z}, b[3] = {to.x, to.y, to.z};
    Ref<SceneObject> r(&o);
    return Add(&o, kRotation, 3, a, b, d, [r](const float* v) { if (auto* x = r.Get()) x->SetLocalEuler({v[0], v[1], v[2]}); });
}

// Without an owner, Stop and IsTweening pass the tween over; it runs to its end or until StopAll.
Tween& TweenService::Float(float from, float to, float d, std::function<void(float)> setter, SceneObject* owner) {
    return Add(owner, kFloat, 1, &from, &to, d, [setter = std::move(setter)](const float* v) { setter(v[0]); });
}

float TweenService::PunchCurve(float u, float duration, int vibrato, float elasticity) {
    // Brings a punch back to exactly its start, also for a V so small that the envelope below
    // never falls.
    if (u >= 1) return 0;
    const float V = static_cast<float>(vibrato) * duration / 2;
    if (V <= 0) return 0;
    const float e = std::clamp(elasticity, 0.0f, 1.0f);
    // The first peak of the sine. With vibrato 10 and duration 0.5, V is 2.5 and u1 is 0.1: the
    // factor reaches 1 at u = 0.1 and about -0.78 times e at u = 0.3.
    const float u1 = 1 / (4 * V);
    const float envelope = u <= u1 ? 1 : (1 - u) / (1 - u1);
    // The division is reached only when u1 < u < 1, so its divisor is above zero.
    const float s = std::sin(2 * kPi * V * u);
    const float lobe = s >= 0 ? s : e * s;
    return envelope * lobe;
}

Tween& TweenService::Punch(SceneObject& o, int channel, Vec3 start, Vec3 amp, float d, int vibrato, float elasticity,
                           std::function<void(const float*)> setter) {
    // A punch on top of a running punch would start from a kicked value and drift.
    for (auto& t : tweens_)
        if (!t->done_ && t->hasTarget_ && t->target_.Get() == &o && t->channel_ == channel) Finish(*t, true);
    // Read after the loop, because finishing a running punch has just put the object back at its
    // rest value. The value the caller read may still be a kicked one.
    if (channel == kPunchScale) start = o.LocalScale();
    else start = o.LocalPosition();
    const float a[3] = {start.x, start.y, start.z}, b[3] = {amp.x, amp.y, amp.z};
    Tween& t = Add(&o, channel, 3, a, b, d, std::move(setter));
    t.kind_ = Tween::Kind::Punch;
    t.vibrato_ = static_cast<float>(vibrato);
    t.elasticity_ = elasticity;
    return t;
}

Tween& TweenService::PunchScale(SceneObject& o, Vec3 amp, float d, int vibrato, float elasticity) {
    Ref<SceneObject> r(&o);
    return Punch(o, kPunchScale, o.LocalScale(), amp, d, vibrato, elasticity,
                 [r](const float* v) { if (auto* x = r.Get()) x->SetLocalScale({v[0], v[1], v[2]}); });
}

Tween& TweenService::PunchPosition(SceneObject& o, Vec3 amp, float d, int vibrato, float elasticity) {
    Ref<SceneObject> r(&o);
    return Punch(o, kPunchPosition, o.LocalPosition(), amp, d, vibrato, elasticity,
                 [r](const float* v) { if (auto* x = r.Get()) x->SetLocalPosition({v[0], v[1], v[2]}); });
}

void TweenService::Apply(Tween& t, float u) {
    float v[4];
    if (t.kind_ == Tween::Kind::Punch) {
        const float k = PunchCurve(u, t.duration_, static_cast<int>(t.vibrato_), t.elasticity_);
        // For a punch end_ holds the amplitude, not a destination: start 1, amplitude 0.2 and k
        // 0.5 give 1.1.
        for (int i = 0; i < t.count_; ++i) v[i] = t.start_[static_cast<size_t>(i)] + t.end_[static_cast<size_t>(i)] * k;
    } else {
        // At the end neither the easing nor Lerp is used, so rounding cannot leave the value
        // beside its target.
        const float k = u >= 1 ? 1 : Evaluate(t.ease_, u);
        for (int i = 0; i < t.count_; ++i)
            v[i] = u >= 1 ? t.end_[static_cast<size_t>(i)] : Lerp(t.start_[static_cast<size_t>(i)], t.end_[static_cast<size_t>(i)], k);
    }
    t.setter_(v);
}

void TweenService::Finish(Tween& t, bool callBack) {
    if (t.done_) return;
    // Set before the setter and the callback run, so a callback that stops the same object does
    // not finish this tween twice.
    t.done_ = true;
    if (!callBack) return;
    Apply(t, 1);
    if (t.onComplete_) {
        // Moved into a local, so what the callback captured is released once it has run, not when
        // the tween is removed.
        auto cb = std::move(t.onComplete_);
        SkipOnAssetFault(cb);
    }
}

void TweenService::Update(float dt) {
    const size_t n = tweens_.size();  // tweens started by callbacks wait for the next frame
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        // Points at the tween itself, not at its slot, because a callback that starts a tween may
        // make the vector move its slots.
        Tween* t = tweens_[i].get();
        if (t->done_) continue;
        // A tween whose object is gone ends without its setter or its completion callback.
        if (t->hasTarget_ && !t->target_) { t->done_ = true; continue; }
        t->elapsed_ += dt;
        if (t->duration_ <= 0 || t->elapsed_ >= t->duration_) {
            // A loop of zero length has no remainder to carry on with, so it finishes like a plain
            // tween.
            if (t->loop_ && t->duration_ > 0) {
                // With duration 0.5 and elapsed 1.25, 0.25 remains and the loop goes on at u =
                // 0.5, however many rounds the frame skipped.
                t->elapsed_ = std::fmod(t->elapsed_, t->duration_);
                Apply(*t, t->elapsed_ / t->duration_);
                continue;
            }
            Finish(*t, true);
            continue;
        }
        Apply(*t, t->elapsed_ / t->duration_);
    }
    if (!updating_) {
        // Finished tweens are freed here, so a Tween reference must not be used after the update
        // that removes it.
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->done_; }), tweens_.end());
    }
}

void TweenService::Stop(SceneObject& o, bool complete) {
    // The size is read again in each round: a tween that a completion callback starts on the same
    // object is reached and ended too.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (!t->done_ && t->hasTarget_ && t->target_.Get() == &o) Finish(*t, complete);
    }
}

void TweenService::StopAll(bool complete) {
    for (size_t i = 0; i < tweens_.size(); ++i) Finish(*tweens_[i], complete);
}

bool TweenService::IsTweening(const SceneObject& o) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& t) { return !t->done_ && t->hasTarget_ && t->target_.Get() == &o; });
}

size_t TweenService::Count() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->done_; }));
}

float TweenService::NextEnd() const {
    float best = std::numeric_limits<float>::max();
    for (auto& t : tweens_)
        if (!t->done_ && !t->loop_) best = std::min(best, std::max(0.0f, t->duration_ - t->elapsed_));
    return best;
}

bool TweenService::AnyShown() const {
    // A float tween's setter may reach anything, so it always counts.
    return std::any_of(tweens_.begin(), tweens_.end(), [](auto& t) {
        // target_ is tested before Shown(), so a tween whose object is gone counts as not shown.
        return !t->done_ && (!t->hasTarget_ || t->channel_ == kFloat || (t->target_ && t->target_->Shown()));
    });
}

size_t TweenService::CountLostTargets() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->done_ && t->hasTarget_ && !t->target_; }));
}

}  // namespace engine
