/*
 * Computes where a label's text block ends up on screen: the label's box is taken through its
 * world matrix, the font is scaled and perhaps shrunk to match, and the wrapped text's measured
 * size is then aligned inside the box.
 */
#include "engine/backend/sdl/SdlLabelBox.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace engine {

Rect LabelTextRect(SdlText& text, const Label& label) {
    if (label.text.empty()) return {};
    const SceneObject& o = label.Object();
    const Mat4 m = o.WorldMatrix();
    const Rect r = o.LocalRect();
    // Two opposite corners are enough without rotation; the min and fabs below keep the box
    // positive when a negative scale swaps them.
    const Vec3 a = m.TransformPoint({r.x, r.y, 0}), b = m.TransformPoint({r.x + r.width, r.y + r.height, 0});
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float boxWf = std::fabs(b.x - a.x), boxHf = std::fabs(b.y - a.y);
    const float sy = r.height > 0 ? boxHf / r.height : 1;
    // The same sizes the renderer takes: font scaled with the label, wrapped at the box's width.
    const int basePx = std::max(1, static_cast<int>(std::lround(label.fontSize * sy)));
    const int boxW = std::max(1, static_cast<int>(std::lround(boxWf)));
    const int boxH = std::max(1, static_cast<int>(std::lround(boxHf)));
    const int wrapW = label.wrap ? boxW : 0;
    const int px = label.autoSize ? text.FitSize(label.text, label.bold, basePx,
                                                 static_cast<int>(std::lround(label.minFontSize * sy)), wrapW, boxW, boxH)
                                  : basePx;
    const Vec2 size = text.Measure(text.Wrap(label.text, px, label.bold, wrapW), px, label.bold);
    // The alignment counts row by row from the top left: 5 gives h = 1 and v = 0, the right edge
    // at middle height. Y grows upwards, so the top row subtracts the text's height.
    const int i = static_cast<int>(label.alignment);
    const int h = i % 3 - 1, v = 1 - i / 3;
    const float x = h < 0 ? x0 : h > 0 ? x0 + boxWf - size.x : x0 + (boxWf - size.x) / 2;
    const float y = v > 0 ? y0 + boxHf - size.y : v < 0 ? y0 : y0 + (boxHf - size.y) / 2;
    return {x, y, size.x, size.y};
}

}  // namespace engine
