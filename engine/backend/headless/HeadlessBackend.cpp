#include "engine/backend/headless/HeadlessBackend.h"

#include <cstdio>

#include "engine/scene/World.h"

namespace engine {

void HeadlessBackend::Present(World& world, bool force) {
    if (world.ConsumeDirty() || force) ++draws_;
}

bool HeadlessBackend::Screenshot(const std::string& pngPath) {
    std::fprintf(stderr, "grandset: no screenshot %s without a window (--headless)\n", pngPath.c_str());
    return false;
}

}  // namespace engine
