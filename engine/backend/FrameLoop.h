// The one frame loop of the program, for the window and for headless runs alike: gather input,
// advance the world by the frame's time, draw and present, then wait for the next frame.
//
// Pace::RealTime (the window): game time follows the loop clock, at most 60 frames a second (the
// present blocks on vertical sync where there is one; Xvfb has none, so the loop sleeps out the
// rest of each frame). A stall is not a leap: one step is at most kMaxStep. When nothing changed
// and no tween runs it sleeps until input or the next timer, waking at least every kIdleWake
// seconds, and then redraws even if nothing was marked changed (a field set without marking the
// world dirty still shows).
// Pace::FixedSteps (headless, and --frames for screenshots and benchmarks): steps of 1/60 s back
// to back, the loop clock moved on by each step, so runs are repeatable.
// Pace::Leaps (headless automatic play): a step of 1/60 s while the pointer is held or has input
// waiting, or while an observer holds the loop, else straight on to the next timer or tween end (at most kMostLeap); timers and
// tweens still run their whole length, and the loop clock moves on by each step.
//
// While the backend is still making the last frame's pictures (a scene just loaded, a slice a
// frame), a frame only goes on with them: the world is held, so no time passes, nothing runs
// unseen and input waits in the queue until the frame it meets is on the screen.
//
// Observers play along frame by frame without a loop of their own: automatic play's finger feeds
// its touches before a frame, its watch and checks look after it. A browser that hands each
// frame back calls Step once a frame and leaves the pacing to itself.
#pragma once

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class Backend;
class World;
class Platform;

// Seconds on a monotonic clock, and sleeping on it.
class LoopClock {
public:
    virtual ~LoopClock() = default;
    virtual double Now() = 0;
    virtual void SleepUntil(double seconds) = 0;
    // A fixed step of `seconds` was run: a stepped clock moves on by it; the real one cannot.
    virtual void Stepped(double /*seconds*/) {}
};

class SteadyLoopClock : public LoopClock {
public:
    double Now() override;
    void SleepUntil(double seconds) override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Time that moves only when told: sleeping and stepping move it at once. When given a platform
// whose game clock is a manual one, that follows too, so the time of day the game reads matches.
class ManualLoopClock : public LoopClock {
public:
    explicit ManualLoopClock(Platform* platform = nullptr) : platform_(platform) {}
    double Now() override { return now_; }
    void SleepUntil(double seconds) override;
    void Stepped(double seconds) override { Advance(seconds); }
    void Advance(double seconds);

private:
    double now_ = 0;
    Platform* platform_;
};

class FrameLoop;

// Looks at the world before and after each frame of a loop, in the order observers were added.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // After the backend's input, before the world moves: queue touches of its own and, at leap
    // pace, hold the coming step (LimitStep) or set it (SetStep). Stop() here skips the frame.
    virtual void BeforeFrame(FrameLoop&) {}
    // After the frame was drawn and the loop clock moved on. Stop() ends the run; the observers
    // after the one that stopped are not called for this frame.
    virtual void AfterFrame(FrameLoop&) {}
};

class FrameLoop {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr float kMaxStep = 0.1f;
    static constexpr float kIdleWake = 1.0f;
    static constexpr float kMostLeap = 5.0f;

    enum class Pace { RealTime, FixedSteps, Leaps };

    FrameLoop(World& world, Backend& backend, LoopClock& clock, Pace pace)
        : world_(world), backend_(backend), clock_(clock), pace_(pace) {}

    // One frame: input, the observers' look before it, the world (physics, updates, timers,
    // tweens, destroys), draw (forced for the first two frames and once every kIdleWake seconds),
    // present, the observers' look after it. False once the backend's window was closed or an
    // observer stopped the loop.
    bool Step();
    // What the loop does between frames at real time: sleep out the frame, or, with nothing
    // changing, wait for input until the next timer is due. Does nothing at fixed steps or leaps.
    void Idle();
    // Runs frames, each followed by Idle, until the game asks to quit, the window is closed or an
    // observer stops the loop, or, with a frame count, for that many frames, then writes the
    // screenshot if one is asked for. Returns the exit status: 1 when the screenshot could not be
    // written.
    int Run(int frames = 0, const std::string& screenshot = {});

    // Seconds until something is due to change by itself: 0 while the last frame changed
    // something, a component asked to be kept awake or a tween runs on a shown object, else until the next timer or the end of a
    // tween on a hidden one (a large number when none runs).
    float SecondsUntilDue() const;
    int Frames() const { return frame_; }
    // True while the backend is still making the last frame's pictures (Backend::Preparing): the
    // world is held, and work between frames (speech) had better wait too.
    bool Preparing() const;
    bool LastFrameChanged() const { return changed_; }

    void AddObserver(FrameObserver& observer) { observers_.push_back(&observer); }
    void RemoveObserver(FrameObserver& observer);
    // From BeforeFrame: at leap pace the coming step is at most this long (a frame at the least).
    void LimitStep(double seconds) { stepLimit_ = std::min(stepLimit_, seconds); }
    // From BeforeFrame: the coming step is exactly this long, whatever the pace (a recorded game).
    void SetStep(float seconds) { setStep_ = seconds; }
    // Ends the run: Run returns after this frame and Step runs no more frames.
    void Stop() { stopped_ = true; }
    bool Stopped() const { return stopped_; }
    // The loop clock: before a frame the time it starts at, after it the time it ended at.
    double Now() { return clock_.Now(); }
    // The length of the frame being run, or of the last one.
    float StepSeconds() const { return step_; }
    World& GetWorld() { return world_; }

private:
    float StepLength(double start) const;
    bool Notify(void (FrameObserver::*look)(FrameLoop&));

    World& world_;
    Backend& backend_;
    LoopClock& clock_;
    Pace pace_;
    int frame_ = 0;
    bool slept_ = false;
    bool changed_ = false;
    bool awake_ = false;
    double last_ = 0;
    double lastForced_ = 0;
    double frameStart_ = 0;
    std::vector<FrameObserver*> observers_;
    std::vector<FrameObserver*> notifying_;
    double stepLimit_ = std::numeric_limits<double>::max();
    float setStep_ = 0;
    float step_ = 0;
    bool stopped_ = false;
};

}  // namespace engine
