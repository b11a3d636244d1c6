#include "game/autoplay/LivePlayer.h"

#include <algorithm>

#include "engine/anim/TimerService.h"
#include "engine/anim/TweenService.h"
#include "engine/world/World.h"
#include "game/autoplay/GameAccess.h"
#include "game/autoplay/GameWatch.h"
#include "game/autoplay/ScreenLook.h"

namespace Autoplay {

void LivePlayer::LookAndDecide(engine::World& world, double now) {
    const ScreenLook look = Look(world);
    if (look.CanGoOn()) lastCanGoOn_ = now;
    std::string what;
    if (player_->Decide(look, screen_, finger_, what)) {
        watch_.Event(now, what);
        if (what.find("tap ") == 0)
            for (const Target* t : look.All(Role::Ending))
                if (what.find(" " + t->name + " ") != std::string::npos) endingTapped_ = now;
        nextLook_ = now + player_->Pause();
        return;
    }
    // Nothing to do: what shows changes next when a timer fires or a tween ends, so look again
    // then (soon after, at the earliest; never much later).
    const double change = std::min(world.Timers().NextDue(), world.Tweens().NextEnd());
    nextLook_ = now + std::clamp(change, static_cast<double>(kLookAgain), static_cast<double>(kMostWait));
}

void LivePlayer::BeforeFrame(engine::FrameLoop& loop) {
    engine::World& world = loop.GetWorld();
    const double now = loop.Now();
    if (!finger_.Busy() && now >= nextLook_) LookAndDecide(world, now);
    touches_ = finger_.Step(world.Pointer());
    kept_ = false;
    // The loop itself keeps every frame while touches wait or the finger is down.
    if (finger_.Busy() || access_.DieFlying(world)) loop.LimitStep(0);
    else loop.LimitStep(nextLook_ - now);
}

void LivePlayer::KeepFrame(float seconds) {
    if (kept_) return;
    record_.AddFrame(seconds, std::move(touches_));
    touches_.clear();
    kept_ = true;
}

}  // namespace Autoplay
