#include "engine/anim/TimerService.h"

#include <algorithm>
#include <limits>

#include "engine/assets/AssetLog.h"

namespace engine {

TimerService::TimerId TimerService::Add(float delay, float period, Callback cb, std::string name, SceneObject* owner) {
    Timer t{nextId_++, now_ + std::max(0.0f, delay), period, std::move(name), Ref<SceneObject>(owner),
            owner != nullptr, false, std::move(cb)};
    timers_.push_back(std::move(t));
    return timers_.back().id;
}

TimerService::TimerId TimerService::Once(float delay, Callback cb, std::string name, SceneObject* owner) {
    return Add(delay, 0, std::move(cb), std::move(name), owner);
}

TimerService::TimerId TimerService::Every(float period, Callback cb, std::string name, SceneObject* owner) {
    // A zero period would fire forever within one frame.
    return Add(period, std::max(period, 1e-3f), std::move(cb), std::move(name), owner);
}

int TimerService::Stop(const std::string& name) {
    int n = 0;
    for (auto& t : timers_)
        if (!t.stopped && t.name == name) { t.stopped = true; ++n; }
    return n;
}

void TimerService::Stop(TimerId id) {
    for (auto& t : timers_)
        if (t.id == id) t.stopped = true;
}

void TimerService::StopAll() {
    for (auto& t : timers_) t.stopped = true;
}

bool TimerService::IsRunning(const std::string& name) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return !t.stopped && t.name == name; });
}

size_t TimerService::Count() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.stopped; }));
}

float TimerService::NextDue() const {
    double best = std::numeric_limits<double>::max();
    for (const auto& t : timers_)
        if (!t.stopped) best = std::min(best, t.due);
    return best == std::numeric_limits<double>::max() ? std::numeric_limits<float>::max()
                                                       : static_cast<float>(std::max(0.0, best - now_));
}

void TimerService::Advance(float dt) {
    const double target = now_ + dt;
    // Fire due timers one at a time, earliest first; callbacks may add or stop timers, so look
    // the list up again after each call. While a timer fires the clock reads its due time, so a
    // chain of timers keeps its spacing however long the frame was.
    for (;;) {
        size_t best = timers_.size();
        for (size_t i = 0; i < timers_.size(); ++i) {
            const Timer& t = timers_[i];
            if (t.stopped || t.due > target + 1e-9) continue;
            if (best == timers_.size() || t.due < timers_[best].due) best = i;
        }
        if (best == timers_.size()) break;
        Timer& t = timers_[best];
        if (t.hasOwner && !t.owner) { t.stopped = true; continue; }
        Callback cb = t.callback;  // the vector may grow during the call
        now_ = std::max(now_, t.due);
        if (t.period > 0) t.due += t.period;
        else t.stopped = true;
        SkipOnAssetFault(cb);
    }
    now_ = target;
    // A timer whose owner went (its scene was unloaded) would never fire: drop it now, not when due.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const Timer& t) { return t.stopped || (t.hasOwner && !t.owner); }),
                  timers_.end());
}

std::vector<TimerService::PendingTimer> TimerService::Pending() const {
    std::vector<PendingTimer> out;
    for (const auto& t : timers_)
        if (!t.stopped)
            out.push_back({t.id, t.name, t.hasOwner, t.owner.Get() != nullptr, static_cast<float>(std::max(0.0, t.due - now_))});
    return out;
}

}  // namespace engine
