#include "engine/backend/FrameLoop.h"

#include <algorithm>
#include <cstdint>
#include <thread>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/backend/Backend.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"

namespace engine {

double SteadyLoopClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SteadyLoopClock::SleepUntil(double seconds) {
    std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(seconds)));
}

void ManualLoopClock::SleepUntil(double seconds) {
    if (seconds > now_) Advance(seconds - now_);
}

void ManualLoopClock::Advance(double seconds) {
    now_ += seconds;
    if (!platform_) return;
    if (auto* game = dynamic_cast<ManualClock*>(&platform_->GetClock())) game->AdvanceSeconds(seconds);
}

bool FrameLoop::Step() {
    if (!backend_.PumpEvents(world_)) return false;
    const double start = clock_.Now();
    float dt = kFrameSeconds;
    if (pace_ == Pace::RealTime && frame_ > 0) {
        dt = static_cast<float>(start - last_);
        if (!slept_) dt = std::min(dt, kMaxStep);
    }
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
    if (pace_ == Pace::FixedSteps) clock_.Stepped(dt);
    return true;
}

float FrameLoop::SecondsUntilDue() const {
    if (changed_ || awake_ || world_.Tweens().AnyShown()) return 0;
    // Tweens of hidden objects only need their end to come on time.
    return std::min(world_.Timers().NextDue(), world_.Tweens().NextEnd());
}

void FrameLoop::Idle() {
    if (pace_ == Pace::FixedSteps) return;
    const float due = SecondsUntilDue();
    slept_ = due > 0;
    if (slept_) backend_.WaitForInput(std::min(due, kIdleWake));
    else clock_.SleepUntil(frameStart_ + kFrameSeconds);
}

int FrameLoop::Run(int frames, const std::string& screenshot) {
    while (!world_.GetPlatform().QuitRequested()) {
        if (!Step()) break;
        if (frames > 0 && frame_ >= frames) {
            if (!screenshot.empty() && !backend_.Screenshot(screenshot)) return 1;
            break;
        }
        Idle();
    }
    return 0;
}

}  // namespace engine
