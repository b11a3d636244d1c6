// A light check of an SVG file before it is rasterised: well-formed tags, an <svg> root and a
// size. SDL2_image's parser accepts nearly anything and draws nothing, so this is what names a
// broken drawing and the line where it breaks. Also gives the drawing's natural size.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct SvgInfo {
    bool ok = false;
    std::string problem;  // "line 12: <g> is never closed" when not ok
    Vec2 size;            // natural size in pixels (width/height, else the viewBox)
};

SvgInfo InspectSvg(std::string_view text);

}  // namespace engine
