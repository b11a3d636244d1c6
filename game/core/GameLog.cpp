/*
 * Writes diagnostic lines to stderr behind one process-wide flag; the verbose flag is only stored
 * for callers to read, and Write does not consult it.
 */
#include "game/core/GameLog.h"

#include <cstdio>

namespace Managers {

namespace {
bool gEnabled = true;
bool gVerbose = false;
}  // namespace

void GameLog::Write(const std::string& line) {
    if (gEnabled) std::fprintf(stderr, "grandset: %s\n", line.c_str());
}

void GameLog::SetEnabled(bool enabled) { gEnabled = enabled; }
bool GameLog::Enabled() { return gEnabled; }
void GameLog::SetVerbose(bool verbose) { gVerbose = verbose; }
bool GameLog::Verbose() { return gVerbose; }

}  // namespace Managers
