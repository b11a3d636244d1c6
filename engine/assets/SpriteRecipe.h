// Sprite recipes: small JSON files ("Name.recipe.json") that compose one picture from layers, so
// one drawing serves many colours and one card serves many languages. Parsing and composition
// live here, without a window; the backend supplies the pixels of each layer (LayerPainter).
//
//   {"size": [256, 256],                    the canvas, in recipe units (any scale)
//    "layers": [                            drawn first to last
//      {"svg": "Sprites/Gallery/Badge", "tint": "#FF8FB1"},
//      {"emoji": "🎲", "size": [160, 160], "offset": [0, 10]},
//      {"text": "Gallery.Hello", "lang": "fr", "fontSize": 30, "size": [220, 50], "offset": [0, -90]}],
//    "note": "free text for people"}
//
// Each layer has exactly one content field:
//   "svg" / "png"  resource path of a picture file (without extension)
//   "emoji"        one colour emoji (a codepoint or a sequence) from the system's emoji font
//   "text"         a translation key, looked up in "lang" (en, fr, de, es, pt; default: the
//                  device's language); "fontSize" in recipe units (default 32), "bold"
// and may place it:
//   "size": [w, h]  the layer's box (default: the whole canvas)
//   "offset": [x, y] the box centre relative to the canvas centre, y up (default [0, 0])
//   "scale": s      grows the box about its centre (default 1)
//   "tint": colour  "#RRGGBB", "#RRGGBBAA" or [r, g, b, a]; multiplies the layer (default white)
// Pictures and emoji are fitted into their box keeping their proportions and centred; text is
// wrapped to the box width at its font size and centred in the box (shrunk only if too big).
// A layer's box (size x scale) and its offset stay within kMaxLayerSpan canvases on each axis,
// and a font is at most the canvas's height: anything more is a broken recipe.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/RgbaImage.h"
#include "engine/core/Math.h"

namespace engine {

struct RecipeLayer {
    enum class Kind { Svg, Png, Emoji, Text };
    Kind kind = Kind::Svg;
    std::string source;    // resource path, emoji text or translation key
    std::string language;  // text layers: empty for the device's language
    float fontSize = 32;   // text layers, recipe units
    bool bold = false;
    Color tint{1, 1, 1, 1};
    Vec2 offset{0, 0};
    Vec2 size{0, 0};  // 0: the canvas
    float scale = 1;
};

struct SpriteRecipe {
    Vec2 size{0, 0};
    std::vector<RecipeLayer> layers;
};

constexpr float kMaxLayerSpan = 4;

// Reads a parsed recipe file. Throws AssetError naming the file, the layer and what is wrong.
SpriteRecipe ParseRecipe(const nlohmann::json& doc, const std::string& file);

// A layer's box in an output picture of outWidth x outHeight pixels (top-left origin, y down).
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};
PixelBox PlaceLayer(const SpriteRecipe& recipe, const RecipeLayer& layer, int outWidth, int outHeight);
// Where content of that size lands in the box: scaled to fit keeping proportions and centred;
// with shrinkOnly, content smaller than the box keeps its size.
PixelBox FitInBox(const PixelBox& box, int contentWidth, int contentHeight, bool shrinkOnly = false);

// Draws one layer's content for a box of that many pixels; pixelsPerUnit converts recipe units
// (a text layer's font size) to pixels. An empty image draws nothing.
using LayerPainter = std::function<RgbaImage(const RecipeLayer& layer, int boxWidth, int boxHeight, float pixelsPerUnit)>;
// A layer whose box would be more than kMaxPictureSide pixels on a side is left out, and
// `problem` (when given) says which.
RgbaImage ComposeRecipe(const SpriteRecipe& recipe, int outWidth, int outHeight, const LayerPainter& paint,
                        std::string* problem = nullptr);

// The text a text layer shows. Until a translation table is installed this is the key itself.
using TranslationLookup = std::function<std::string(const std::string& key, const std::string& language)>;
void SetTranslationLookup(TranslationLookup lookup);
std::string RecipeText(const RecipeLayer& layer, const std::string& deviceLanguage);

}  // namespace engine
