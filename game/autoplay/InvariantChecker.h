// The promises a game keeps on every frame, checked from outside while automatic play runs:
// ownership only grows and a property has one owner at most; the child's money matches its
// balance label whenever the turn prompt is up; no one's money goes below zero (the loss screen
// marks the child's as -1); at most ten bills lie on the screen; a payment counts each bill once
// and never more than it owes; the child's token stands on the board; the turn prompt is never up
// while the token moves or a turn panel is open; nothing waits in the timer or tween service for
// an object of an unloaded scene. It reads the game through GameAccess; it never changes it. As an
// observer of the frame loop it stops the game at the first broken promise.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "engine/backend/FrameLoop.h"
#include "game/autoplay/GameAccess.h"

namespace engine {
class World;
}

namespace Autoplay {

class InvariantChecker : public engine::FrameObserver {
public:
    static constexpr int kMostBills = 10;

    explicit InvariantChecker(const GameAccess& access) : access_(access) {}

    // Call after every frame, once the access has read it; the first broken promise, in words, or nothing.
    std::optional<std::string> Check(engine::World& world);
    void AfterFrame(engine::FrameLoop& loop) override;
    const std::optional<std::string>& Broken() const { return broken_; }

private:
    void StartBoard();
    std::optional<std::string> Timers(engine::World& world);
    std::optional<std::string> Ownership(const GameView& v);
    std::optional<std::string> Token(const GameView& v);
    std::optional<std::string> Prompt(const GameView& v);
    std::optional<std::string> Money(const GameView& v);
    std::optional<std::string> Bills(engine::World& world, const GameView& v);

    const GameAccess& access_;
    std::optional<std::string> broken_;
    std::string scene_;
    const void* board_ = nullptr;  // the board model the tracked state belongs to
    std::array<std::optional<Managers::PlayerNames>, Managers::kTileCount> owners_{};  // by space
    int amountPaid_ = 0;
    int paymentOwed_ = 0;
    // Ownerless timers waiting after the last frame: after a scene load none may be left.
    std::vector<engine::TimerService::TimerId> ownerless_;
    uint64_t billsVersion_ = 0;  // the world's shape when the bills were last counted
    int bills_ = 0;
};

// How many bills lie on the screen now (shown copies of the bill templates).
int CountBills(engine::World& world);

}  // namespace Autoplay
