// The game's own diagnostic lines (a purchase that found no free space, a board scene without a
// space). DebugManager switches them off for the whole game, as a shipped game stays quiet;
// a verbose run (SetVerbose, from --verbose) keeps them on. Never used for player-facing text.
#pragma once

#include <string>

namespace Managers {

class GameLog {
public:
    static void Write(const std::string& line);
    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void SetVerbose(bool verbose);
    static bool Verbose();
};

}  // namespace Managers
