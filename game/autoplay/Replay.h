// A game as it was played: its seed, language and first scene, then every frame's length and
// the touches fed in before it. Written for a failing game and read back by `--replay FILE`,
// it plays the same frames with the same touches, so the failure happens again, event for event.
//
//   grandset-replay 1
//   seed 42
//   mode autoplay
//   lang en
//   scene Main
//   frames 0.0166666675 120      (120 frames of that length, no touches)
//   press 667 375                (touches fed before the next frame)
//   frames 0.0166666675 1
//   outcome soft-lock turns 1 paid 0 received 0
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/Finger.h"

namespace Autoplay {

struct Replay {
    struct Frame {
        float dt;
        std::vector<engine::Touch> touches;
    };
    uint32_t seed = 1;
    std::string mode = "autoplay";
    std::string lang = "en";
    std::string scene;
    std::vector<Frame> frames;
    // How the recorded game ended, "outcome ..." as the game's line says it; empty if unknown.
    std::string outcome;

    void Write(std::ostream& out) const;
    // Null with a message naming the line when the file is malformed.
    static std::optional<Replay> Read(std::istream& in, const std::string& fileName, std::string& error);
};

}  // namespace Autoplay
