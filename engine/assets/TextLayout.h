// Line breaking for labels and recipe texts, independent of the font library: the caller
// measures, this decides where lines break. Lines break only at ordinary spaces (U+0020) and at
// explicit newlines; a no-break space (U+00A0) keeps its two words together, as French
// punctuation needs (« Lance le dé ! »), and is drawn as an ordinary space.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Width of one line of text, as drawn, in whatever unit maxWidth uses.
using TextMeasure = std::function<float(std::string_view line)>;

// Greedy wrapping: as many words on a line as fit in maxWidth (no wrapping when maxWidth <= 0).
// A word wider than the line keeps a line of its own rather than being cut. Returns the lines
// ready to draw: no-break spaces turned into spaces, the spaces at a break dropped.
std::vector<std::string> WrapText(std::string_view text, float maxWidth, const TextMeasure& measure);

// The text as drawn: every no-break space becomes an ordinary space.
std::string SpacesForDrawing(std::string_view text);

}  // namespace engine
