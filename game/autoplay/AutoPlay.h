// The command-line modes of automatic play: `--autoplay N` and `--monkey N` play N seeded games
// (seeds S, S+1, ...) and print a line for each and a summary; a failing game's replay is
// written to the temporary folder. `--replay FILE` plays a recorded game again and says whether
// it ended the same way. Both return the program's exit status: 0 when every game ended in a
// victory or a loss (or the replay matched), 1 otherwise, 2 for a malformed replay file.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {
class Platform;
class Resources;
}  // namespace engine

namespace Autoplay {

struct RunSettings {
    int games = 1;
    uint32_t firstSeed = 1;
    bool monkey = false;
    bool checks = true;
    bool leap = true;
    std::string scene;  // empty: the menu, or the board without one
};

int RunGames(const RunSettings& settings, engine::Platform& platform, engine::Resources& resources, std::ostream& out,
             std::ostream& err);
int RunReplay(const std::string& file, engine::Platform& platform, engine::Resources& resources, std::ostream& out,
              std::ostream& err);

}  // namespace Autoplay
