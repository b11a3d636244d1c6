// Reports a bad or missing asset on stderr once per key, so a placeholder drawn every frame
// logs its path a single time. Safe to call from any thread.
#pragma once

#include <string>

#include "engine/assets/AssetError.h"

namespace engine {

// Prints "<program>: <message>" the first time `key` is reported; true when it printed.
bool ReportAssetOnce(const std::string& key, const std::string& message);
// Forgets what was reported (tests).
void ResetAssetReports();

// Runs f; an AssetError escaping it (a template or picture that cannot be loaded while the game
// runs) is reported once and goes no further. The frame calls every callback through this, so a
// broken asset costs the one thing that needed it, never the running game.
template <class F>
void SkipOnAssetFault(F&& f) {
    try {
        f();
    } catch (const AssetError& e) {
        ReportAssetOnce(std::string("fault:") + e.what(), std::string(e.what()) + "; going on without it");
    }
}

}  // namespace engine
