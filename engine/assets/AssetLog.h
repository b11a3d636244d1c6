// Reports a bad or missing asset on stderr once per key, so a placeholder drawn every frame
// logs its path a single time. Safe to call from any thread.
#pragma once

#include <string>

namespace engine {

// Prints "<program>: <message>" the first time `key` is reported; true when it printed.
bool ReportAssetOnce(const std::string& key, const std::string& message);
// Forgets what was reported (tests).
void ResetAssetReports();

}  // namespace engine
