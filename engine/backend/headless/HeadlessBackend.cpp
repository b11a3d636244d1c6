/*
 * Answers the frame loop without a window, keeping only a count of draws.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/world/World.h"

namespace engine {

void HeadlessBackend::Present(World& world, bool force) {
    // The flag is consumed first, so a forced draw clears it too.
    if (world.ConsumeDirty() || force) ++draws_;
}

bool HeadlessBackend::Screenshot(const std::string& pngPath) {
    std::fprintf(stderr, "%s: no screenshot %s without a window (--headless)\n", log::ProgramName(), pngPath.c_str());
    return false;
}

}  // namespace engine
