// Runs callbacks after a delay or periodically, in game time. Timers may carry a name (so a
// whole group can be stopped at once) and an owner object: a timer whose owner is gone never
// fires, so a callback never reaches into an unloaded scene. Callbacks may start or stop timers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class TimerService {
public:
    using Callback = std::function<void()>;
    using TimerId = uint64_t;

    TimerId Once(float delaySeconds, Callback callback, std::string name = {}, SceneObject* owner = nullptr);
    TimerId Every(float periodSeconds, Callback callback, std::string name = {}, SceneObject* owner = nullptr);
    // Stops every timer of that name; returns how many were stopped.
    int Stop(const std::string& name);
    void Stop(TimerId id);
    void StopAll();
    bool IsRunning(const std::string& name) const;
    size_t Count() const;

    // Advances the clock and fires what is due, in due order (ties in creation order).
    void Advance(float dt);
    // Seconds until the next timer fires (a large number when none runs).
    float NextDue() const;
    float Now() const { return now_; }

    // What is waiting to fire, for checks that nothing outlives its scene. A timer whose owner is
    // gone is dropped at the end of the frame, so a pending one with a lost owner is a fault.
    struct PendingTimer {
        TimerId id;
        std::string name;
        bool owned;
        bool ownerAlive;
        float dueIn;
    };
    std::vector<PendingTimer> Pending() const;
    // The id the next timer will get: every timer started from now on has this id or a later one.
    TimerId NextId() const { return nextId_; }

private:
    struct Timer {
        TimerId id;
        double due;
        float period;  // 0: once
        std::string name;
        Ref<SceneObject> owner;
        bool hasOwner;
        bool stopped;
        Callback callback;
    };
    TimerId Add(float delay, float period, Callback cb, std::string name, SceneObject* owner);
    std::vector<Timer> timers_;
    double now_ = 0;
    TimerId nextId_ = 1;
};

}  // namespace engine
