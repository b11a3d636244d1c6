// Where a label's text lands on the screen as the renderer draws it: wrapped to its rectangle,
// fitted when it shrinks to fit, and aligned inside the rectangle. Used by checks that the texts
// of one panel never run into each other, in any language. Assumes an unrotated label.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Label;
class SdlText;

// The text's block in screen pixels (bottom-left origin); empty for an empty text.
Rect LabelTextRect(SdlText& text, const Label& label);

}  // namespace engine
