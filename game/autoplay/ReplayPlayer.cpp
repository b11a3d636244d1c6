/*
 * Takes one recorded frame from the replay before each frame of the loop; the cursor next_ moves
 * on with each call, so BeforeFrame must run exactly once a frame to keep touches and lengths in
 * step.
 */
#include "game/autoplay/ReplayPlayer.h"

#include <cmath>
#include <string>

#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"
#include "game/autoplay/GameWatch.h"

namespace Autoplay {

void ReplayPlayer::BeforeFrame(engine::FrameLoop& loop) {
    const std::optional<Replay::Frame> next = replay_.Next(next_);
    if (!next) {
        loop.Stop();
        return;
    }
    const Replay::Frame& f = *next;
    engine::PointerInput& pointer = loop.GetWorld().Pointer();
    const double now = loop.Now();
    for (const engine::Touch& t : f.touches) {
        switch (t.kind) {
            case engine::Touch::Kind::Press: pointer.Press(t.at); break;
            case engine::Touch::Kind::Move: pointer.Move(t.at); break;
            case engine::Touch::Kind::Release: pointer.Release(t.at); break;
        }
        // Only the event text is rounded, 667.4 to 667; the pointer gets the recorded value.
        watch_.Event(now, std::string(engine::TouchKindName(t.kind)) + " (" + std::to_string(std::lround(t.at.x)) + "," +
                              std::to_string(std::lround(t.at.y)) + ")");
    }
    loop.SetStep(f.dt);
}

}  // namespace Autoplay
