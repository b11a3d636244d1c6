// The child or the monkey at the screen, as an observer of the frame loop: before each frame it
// looks at what is shown when its last gesture is done and its pause is over, gives the finger
// its next gesture, and feeds this frame's touches into the pointer. While a gesture runs or the
// die flies it holds the loop to frames of 1/60 s; otherwise it lets the loop leap, up to the
// moment it means to look again. Every frame's length and touches go into the game's replay.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/FrameLoop.h"
#include "engine/backend/headless/Finger.h"
#include "game/autoplay/Players.h"
#include "game/autoplay/Replay.h"

namespace Autoplay {

class GameAccess;
class GameWatch;

class LivePlayer : public engine::FrameObserver {
public:
    static constexpr float kLookAgain = 0.25f;  // how soon a waiting player looks at the screen again
    static constexpr float kMostWait = 2;       // a waiting player looks again at least this often

    LivePlayer(std::unique_ptr<Player> player, engine::Vec2 screen, GameAccess& access, GameWatch& watch, Replay& record)
        : player_(std::move(player)), screen_(screen), access_(access), watch_(watch), record_(record) {}

    void BeforeFrame(engine::FrameLoop& loop) override;
    void AfterFrame(engine::FrameLoop& loop) override { KeepFrame(loop.StepSeconds()); }
    // Writes this frame into the replay unless it already is (a frame that threw is kept too).
    void KeepFrame(float seconds);

    // Game time at which something that moves the game on was last in reach.
    double LastCanGoOn() const { return lastCanGoOn_; }
    // Game time of the last tap on an ending screen's button; below 0 before one.
    double EndingTapped() const { return endingTapped_; }

private:
    void LookAndDecide(engine::World& world, double now);

    std::unique_ptr<Player> player_;
    engine::Vec2 screen_;
    GameAccess& access_;
    GameWatch& watch_;
    Replay& record_;
    engine::Finger finger_;
    std::vector<engine::Touch> touches_;
    bool kept_ = true;
    double nextLook_ = 0.5;  // the first look once the scene has started
    double lastCanGoOn_ = 0;
    double endingTapped_ = -1;
};

}  // namespace Autoplay
