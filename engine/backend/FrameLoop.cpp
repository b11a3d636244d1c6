/*
 * Runs the program frame by frame. Run repeats Step and Idle; Step takes input, lets the observers
 * look, picks a length with StepLength, moves the world by it and presents. The flags Step leaves
 * behind tell Idle whether to sleep out the frame or wait for input, and Idle's slept_ in turn
 * tells the next StepLength whether a long gap was a wanted wait.
 */
#include "engine/backend/FrameLoop.h"

#include <algorithm>
#include <cstdint>
#include <thread>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/backend/Backend.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"

namespace engine {

double SteadyLoopClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SteadyLoopClock::SleepUntil(double seconds) {
    std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(seconds)));
}

void ManualLoopClock::SleepUntil(double seconds) {
    // A time already passed changes nothing, so sleeping cannot turn the clock back.
    if (seconds > now_) Advance(seconds - now_);
}

void ManualLoopClock::Advance(double seconds) {
    now_ += seconds;
    if (!platform_) return;
    if (auto* game = dynamic_cast<ManualClock*>(&platform_->GetClock())) game->AdvanceSeconds(seconds);
}

void FrameLoop::RemoveObserver(FrameObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

bool FrameLoop::Notify(void (FrameObserver::*look)(FrameLoop&)) {
    // Over a copy (kept, so no frame allocates one): an observer may add or remove observers.
    notifying_.assign(observers_.begin(), observers_.end());
    for (FrameObserver* o : notifying_) {
        (o->*look)(*this);
        if (stopped_) return false;
    }
    return true;
}

float FrameLoop::StepLength(double start) const {
    if (setStep_ > 0) return setStep_;
    switch (pace_) {
        case Pace::RealTime: {
            // No earlier frame to measure from yet: last_ is still 0.
            if (frame_ == 0) return kFrameSeconds;
            const float dt = static_cast<float>(start - last_);
            // After a wait in Idle of 0.8 s the world moves the whole 0.8 s; the same gap without
            // a wait is a stall and counts as 0.1 s.
            return slept_ ? dt : std::min(dt, kMaxStep);
        }
        case Pace::FixedSteps: return kFrameSeconds;
        case Pace::Leaps: {
            // A finger on the screen, or input waiting to be dispatched: every frame of it counts.
            if (world_.Pointer().IsDown() || world_.Pointer().HasQueued()) return kFrameSeconds;
            // With a timer due in 2.5 s and a tween ending in 0.4 s the step is 0.4 s; with
            // neither and no limit it is 5 s; a timer due in 0.001 s still gets a full 1/60 s.
            const double until = std::min({stepLimit_, static_cast<double>(world_.Timers().NextDue()),
                                           static_cast<double>(world_.Tweens().NextEnd()), static_cast<double>(kMostLeap)});
            return std::max(kFrameSeconds, static_cast<float>(until));
        }
    }
    return kFrameSeconds;
}

bool FrameLoop::Step() {
    if (stopped_ || !backend_.PumpEvents(world_)) return false;
    if (backend_.Preparing()) {
        // The world waits for its frame: the next step starts from now, not from before the wait.
        const double start = clock_.Now();
        backend_.Present(world_, true);
        last_ = start;
        frameStart_ = start;
        return true;
    }
    // Cleared before the observers run, so a limit or set length from BeforeFrame lasts for one
    // step.
    stepLimit_ = std::numeric_limits<double>::max();
    setStep_ = 0;
    if (!Notify(&FrameObserver::BeforeFrame)) return false;
    const double start = clock_.Now();
    const float dt = StepLength(start);
    step_ = dt;
    last_ = start;
    frameStart_ = start;
    world_.Frame(dt);
    // Peek at the change flag: the backend consumes it when it draws.
    changed_ = world_.ConsumeDirty();
    if (changed_) world_.MarkDirty();
    awake_ = world_.ConsumeAwake();
    const bool force = frame_ < 2 || start - lastForced_ >= kIdleWake;
    if (force) lastForced_ = start;
    backend_.Present(world_, force);
    world_.RunAfterPresent();
    ++frame_;
    // Moved before AfterFrame, so observers there read the time the frame ended at.
    if (pace_ != Pace::RealTime) clock_.Stepped(dt);
    return Notify(&FrameObserver::AfterFrame);
}

bool FrameLoop::Preparing() const { return backend_.Preparing(); }

float FrameLoop::SecondsUntilDue() const {
    if (changed_ || awake_ || world_.Tweens().AnyShown()) return 0;
    // Tweens of hidden objects only need their end to come on time.
    return std::min(world_.Timers().NextDue(), world_.Tweens().NextEnd());
}

void FrameLoop::Idle() {
    if (pace_ != Pace::RealTime) return;
    const float due = SecondsUntilDue();
    slept_ = due > 0;
    // The sleep counts from the frame's start, so 5 ms of work leaves about 11.7 ms to sleep.
    if (slept_) backend_.WaitForInput(std::min(due, kIdleWake));
    else clock_.SleepUntil(frameStart_ + kFrameSeconds);
}

int FrameLoop::Run(int frames, const std::string& screenshot) {
    while (!world_.GetPlatform().QuitRequested()) {
        if (!Step()) break;
        // Steps that only went on with the backend's pictures do not raise frame_, so they use up
        // none of the count.
        if (frames > 0 && frame_ >= frames) {
            if (!screenshot.empty() && !backend_.Screenshot(screenshot)) return 1;
            break;
        }
        Idle();
    }
    return 0;
}

}  // namespace engine
