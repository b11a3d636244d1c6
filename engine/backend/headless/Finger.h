// A finger on the screen for automatic play: a tap or a drag becomes raw presses, moves and
// releases spread over frames the way a hand makes them. The caller feeds one frame's touches
// into the pointer before each frame, so whoever drives the world keeps control of every frame.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PointerInput;

struct Touch {
    enum class Kind { Press, Move, Release };
    Kind kind;
    Vec2 at;  // screen pixels, origin bottom left
};

const char* TouchKindName(Touch::Kind kind);

class Finger {
public:
    // Press in this frame, release in the next.
    void Tap(Vec2 at);
    // Press, then `frames` moves in even steps to `to`, released there in the frame after the
    // last move: the finger is still moving when it lets go, so a fast drag is a flick.
    void Drag(Vec2 from, Vec2 to, int frames);
    bool Busy() const { return !frames_.empty(); }
    void Clear() { frames_.clear(); }
    // Queues this frame's touches into the pointer and returns them.
    std::vector<Touch> Step(PointerInput& pointer);

private:
    std::deque<std::vector<Touch>> frames_;
};

}  // namespace engine
