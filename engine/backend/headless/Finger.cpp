/*
 * Turns gestures into a queue of per-frame touch lists: Tap and Drag append to its end, and Step
 * takes one list off the front and feeds it to the pointer. Gestures queued together therefore
 * play one after another.
 */
#include "engine/backend/headless/Finger.h"

#include <algorithm>

#include "engine/ui/PointerInput.h"

namespace engine {

const char* TouchKindName(Touch::Kind kind) {
    switch (kind) {
        case Touch::Kind::Press: return "press";
        case Touch::Kind::Move: return "move";
        case Touch::Kind::Release: return "release";
    }
    return "?";
}

void Finger::Tap(Vec2 at) {
    frames_.push_back({{Touch::Kind::Press, at}});
    frames_.push_back({{Touch::Kind::Release, at}});
}

void Finger::Drag(Vec2 from, Vec2 to, int frames) {
    // The minimum also keeps the division below from having a zero divisor. A drag from x 0 to 100
    // over 4 frames moves to 25, 50, 75 and 100, then releases at 100: six queued frames in all.
    frames = std::max(2, frames);
    frames_.push_back({{Touch::Kind::Press, from}});
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        frames_.push_back({{Touch::Kind::Move, from + (to - from) * t}});
    }
    frames_.push_back({{Touch::Kind::Release, to}});
}

std::vector<Touch> Finger::Step(PointerInput& pointer) {
    if (frames_.empty()) return {};
    std::vector<Touch> now = std::move(frames_.front());
    frames_.pop_front();
    for (const Touch& t : now) {
        switch (t.kind) {
            case Touch::Kind::Press: pointer.Press(t.at); break;
            case Touch::Kind::Move: pointer.Move(t.at); break;
            case Touch::Kind::Release: pointer.Release(t.at); break;
        }
    }
    return now;
}

}  // namespace engine
