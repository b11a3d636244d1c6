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

// The same drawing cut to a band of it: the rows from `top` to `top + height` of its natural
// size (in its pixels), as a drawing of that band alone filling exactly `outWidth` x `outHeight`
// pixels (stretched, as a picture drawn at another shape is), so a large picture can be
// rasterised a band at a time. Empty when the root's size is not plain pixels and numbers
// (units, percentages, a viewBox of another shape): such a drawing is rasterised whole.
std::string SvgBand(std::string_view text, double top, double height, int outWidth, int outHeight);

}  // namespace engine
