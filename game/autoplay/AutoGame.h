// One whole automatic game, seeded: a new world on the given platform, the first scene, then the
// one frame loop of the program, headless, with observers riding it: the player (the child, the
// monkey or a replay) feeds its touches before each frame; after it the watch writes down what
// changed, the promises and the amounts are checked and the referee says when the game is over.
// The same seed gives the same game: the clock starts at a time that follows from the seed, the
// generator is seeded with it, and the players draw from their own generator seeded with it too.
//
// When nothing can change what the player sees next (the finger is lifted, the die is not
// flying), the loop goes straight on to the next timer, tween end or decision instead of
// stepping 1/60 s at a time; timers and tweens still run their full length.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/autoplay/GameReport.h"
#include "game/autoplay/Replay.h"

namespace engine {
class Platform;
class Resources;
class World;
}  // namespace engine

namespace Autoplay {

struct GameSettings {
    uint32_t seed = 1;
    bool monkey = false;
    bool checks = true;  // the invariants and the amounts checked after every frame
    bool leap = true;    // go straight on to the next event when nothing can change before it
    std::string scene;   // empty: the menu when the game has one, else the board
    float softLockSeconds = 60;  // with nothing to tap or drag this long, the child is stuck
    float stallSeconds = 900;    // with taps but no turn, payment or purchase this long, too
    double mostGameSeconds = 6 * 3600.0;
    size_t logLength = 50;
    // Speak every line as this process first made it (PrepareVoices), so a seed plays the same
    // game anywhere. Off, the lines are made as a child's game makes them, into the voice cache
    // that holds only what the screens need: for measuring what a child's game takes.
    bool sameVoices = true;
    // Called after every frame, after the invariants, with the world: a test's own look at the
    // game as it goes, or a benchmark showing it in a window. It never changes the game.
    std::function<void(engine::World&)> afterFrame;
};

// espeak-ng carries a trace of each line into the next, so a line made on the spot comes out a
// few milliseconds longer or shorter depending on what was said before it, and every timer
// that waits for it with it. Automatic games therefore speak each line as this process first
// made it, all lines made once in one fixed order: the same seed plays the same game whatever
// was played before it and on every build. PlayGame calls it; it is cheap after the first call.
void PrepareVoices(engine::Platform& platform);

// Plays one game. With a replay, its frames and touches are played instead of a player's.
// Every game starts as on a new device: the platform gets empty preferences, its clock and
// generator are set from the seed and the voices are prepared (PrepareVoices, unless
// settings.sameVoices is off).
GameReport PlayGame(engine::Platform& platform, engine::Resources& resources, const GameSettings& settings,
                    const Replay* replay = nullptr);

// The first scene of automatic games: the menu when it exists, else the board.
std::string FirstScene(engine::Resources& resources);

}  // namespace Autoplay
