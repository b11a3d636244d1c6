// Small pieces the renderer's files share: colours in SDL's bytes, and what a placement matrix
// says of scale and turning. Only the SdlRenderer_*.cpp files include it.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine::sdl_drawing {

constexpr int kMaxTiles = 4096;  // texture-image pieces drawn per object at most

inline SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

inline float ColumnLength(const Mat4& m, int column) {
    return std::sqrt(m.m[column * 4] * m.m[column * 4] + m.m[column * 4 + 1] * m.m[column * 4 + 1]);
}

inline bool IsAxisAligned(const Mat4& m) { return std::fabs(m.m[1]) < 1e-5f && std::fabs(m.m[4]) < 1e-5f; }

}  // namespace engine::sdl_drawing
