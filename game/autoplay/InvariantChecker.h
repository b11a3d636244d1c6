// The promises a game keeps on every frame, checked from outside while automatic play runs:
// ownership only grows and a property has one owner at most; the child's money matches its
// balance label whenever the turn prompt is up; its money goes below zero only by counting out a
// doubled rent, and no friend's ever does; at most ten bills lie on the screen; a payment
// counts each bill once and never more than it owes; the child's token stands on the board;
// the turn prompt is never up while the token moves or a turn panel is open; nothing waits in
// the timer or tween service for an object of an unloaded scene. It reads the game; it never
// changes it. Switch it on in a test by calling AfterFrame after each frame.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/TimerService.h"
#include "game/autoplay/BoardTiles.h"
#include "game/core/GameTypes.h"

namespace engine {
class World;
}

namespace Autoplay {

class InvariantChecker {
public:
    static constexpr int kMostBills = 10;

    // Call after every frame; the first broken promise, in words, or nothing.
    std::optional<std::string> AfterFrame(engine::World& world);

private:
    void StartBoard();

    std::string scene_;
    const void* board_ = nullptr;  // the board model the tracked state belongs to
    std::array<std::optional<Managers::PlayerNames>, Managers::kTileCount> owners_{};  // by space
    int amountPaid_ = 0;
    int paymentOwed_ = 0;
    int lastMoney_ = 0;  // the child's money after the last frame
    // Ownerless timers waiting after the last frame: after a scene load none may be left.
    std::vector<engine::TimerService::TimerId> ownerless_;
    uint64_t billsVersion_ = 0;  // the world's shape when the bills were last counted
    int bills_ = 0;
    BoardTiles tiles_;
};

// How many bills lie on the screen now (shown copies of the bill templates).
int CountBills(engine::World& world);

}  // namespace Autoplay
