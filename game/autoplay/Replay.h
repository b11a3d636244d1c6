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
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/Finger.h"

namespace Autoplay {

struct Replay {
    // Ten times what a real game holds (the longest seeded games, monkey ones, are about 50,000
    // frames and half an hour of game time), so a file asking for more is no game of ours.
    static constexpr uint64_t kMostFrames = 500'000;
    static constexpr double kMostSeconds = 4 * 3600;
    static constexpr size_t kMostFileBytes = size_t{16} << 20;

    struct Frame {
        float dt;
        std::vector<engine::Touch> touches;  // fed in before the frame
    };
    // Frames of one length, touches only before the first: kept as a run, not frame by frame.
    struct Run {
        Frame first;
        uint64_t count = 1;
    };
    uint32_t seed = 1;
    std::string mode = "autoplay";
    std::string lang = "en";
    std::string scene;
    std::vector<Run> runs;
    // How the recorded game ended, "outcome ..." as the game's line says it; empty if unknown.
    std::string outcome;

    // Adds a frame, to the last run when it has no touches and the run's length.
    void AddFrame(float dt, std::vector<engine::Touch> touches);
    uint64_t FrameCount() const;
    // Where playing back has got to.
    struct Cursor {
        size_t run = 0;
        uint64_t within = 0;
    };
    // The frame at `at`, moving `at` on; none past the last frame.
    std::optional<Frame> Next(Cursor& at) const;

    void Write(std::ostream& out) const;
    // Null with a message naming the line when the file is malformed or holds more than a game.
    static std::optional<Replay> Read(std::istream& in, const std::string& fileName, std::string& error);
    // The same from a file, which must be a regular file of at most kMostFileBytes.
    static std::optional<Replay> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace Autoplay
