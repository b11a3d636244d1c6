// What one automatic game came to: its outcome, its figures and the trace of every event, written
// by the observers that watch the game and printed as one line by the command line.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "game/autoplay/Replay.h"

namespace Autoplay {

enum class Outcome { Victory, Loss, SoftLock, Broken, NoEnding, Error };
const char* OutcomeName(Outcome o);

struct GameReport {
    uint32_t seed = 0;
    std::string mode;
    Outcome outcome = Outcome::Error;
    std::string problem;  // what went wrong, for every outcome but a victory or a loss
    int turns = 0;        // throws of the die that the turn engine took
    int paid = 0, received = 0;
    std::array<int, 4> owned{};  // properties of the child and the three friends
    double gameSeconds = 0, wallMs = 0;
    uint64_t frames = 0, events = 0;
    // Payments held to their rule and changes of anyone's money checked, when the checks are on.
    int paymentsChecked = 0, moneyChecked = 0;
    // A fingerprint of every event with its game time: two runs played the same game, event for
    // event, when their traces agree (across processes and builds too).
    uint64_t trace = 0xcbf29ce484222325ull;
    std::deque<std::string> lastEvents;
    Replay replay;

    bool Failed() const { return outcome != Outcome::Victory && outcome != Outcome::Loss; }
    void Finish(Outcome o, std::string why) {
        outcome = o;
        problem = std::move(why);
    }
    // One line: seed, outcome, turns, money, properties per owner, game and wall time, frames,
    // events and the trace.
    std::string Line() const;
    // The words after "outcome" in a replay: what a replay must reproduce.
    std::string OutcomeWords() const;
};

// Seconds as the report prints them: fixed, two decimals.
std::string Seconds(double t);

}  // namespace Autoplay
