// A recorded game played again, as an observer of the frame loop: before each frame it feeds the
// recorded touches into the pointer, writes each down as an event, and sets the frame's recorded
// length; when the recording runs out it stops the loop before another frame.
#pragma once

#include <optional>

#include "engine/backend/FrameLoop.h"
#include "game/autoplay/Replay.h"

namespace Autoplay {

class GameWatch;

class ReplayPlayer : public engine::FrameObserver {
public:
    ReplayPlayer(const Replay& replay, GameWatch& watch) : replay_(replay), watch_(watch) {}
    void BeforeFrame(engine::FrameLoop& loop) override;

private:
    const Replay& replay_;
    GameWatch& watch_;
    Replay::Cursor next_;
};

}  // namespace Autoplay
