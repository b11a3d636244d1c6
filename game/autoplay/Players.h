// The two ways automatic play touches the screen. The child plays the game as meant: it taps
// the prompts, throws the die with a drag and a flick, drags each bill onto the bank, taps the
// options and confirms, and now and then opens the board view or the pause menu and closes it
// again. The monkey taps, drags and flicks at random, mostly at things that take input, now
// and then anywhere at all. Both decide only from what the screen shows (ScreenLook) and act
// only through the finger; neither calls into the rules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/headless/Finger.h"
#include "game/autoplay/ScreenLook.h"

namespace Autoplay {

// A small generator of its own, so the players' choices never disturb the game's draws and
// come out the same on every build.
class PlayRandom {
public:
    explicit PlayRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next();
    int Range(int lo, int hi);  // both ends included
    float Range(float lo, float hi);
    bool Chance(float p) { return Range(0.0f, 1.0f) < p; }

private:
    uint64_t state_;
};

class Player {
public:
    virtual ~Player() = default;
    // One decision from what is shown: gives the finger a gesture and says what it did, or
    // returns false to wait and look again.
    virtual bool Decide(const ScreenLook& look, engine::Vec2 screen, engine::Finger& finger, std::string& what) = 0;
    // Seconds to wait after a gesture before looking again (a child's reaction).
    virtual float Pause() = 0;
};

std::unique_ptr<Player> MakeChild(uint64_t seed);
std::unique_ptr<Player> MakeMonkey(uint64_t seed);

}  // namespace Autoplay
