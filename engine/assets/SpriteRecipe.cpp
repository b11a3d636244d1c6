/*
 * Turns a parsed recipe document into a checked SpriteRecipe, and paints such a recipe into one
 * picture. ParseRecipe reads the canvas size first and hands it to ParseLayer, whose limits depend
 * on it; a field error in either comes out as an AssetError with the file and the place in it.
 * ComposeRecipe gets a layer's pixel box from PlaceLayer, its pixels from the caller's painter,
 * and fits them with FitInBox before drawing. RecipeText works apart from these, through one
 * process-wide lookup guarded by a mutex, which SetTranslationLookup replaces.
 */
#include "engine/assets/SpriteRecipe.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/core/JsonFields.h"

namespace engine {

namespace jf = json_fields;

namespace {

bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of continuation bytes that must follow; 4 marks a byte
        // that cannot lead, such as a stray continuation byte. For F0 9F 8E B2, n is 3 and i moves
        // on by 4.
        const size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        // Also catches a sequence cut off by the end of the string, so the loop below never reads
        // past it.
        if (n == 4 || i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

RecipeLayer ParseLayer(const nlohmann::json& j, Vec2 canvas) {
    if (!j.is_object()) throw jf::FieldError("a layer must be a JSON object");
    static const char* known[] = {"svg", "png", "emoji", "text", "lang", "fontSize", "bold",
                                  "tint", "offset", "size", "scale", "note"};
    // A misspelt field is reported instead of quietly leaving its default in force. "note" is
    // accepted but not read.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) throw jf::FieldError("unknown layer field \"" + it.key() + "\"");
    }
    RecipeLayer l;
    int contents = 0;
    const std::pair<const char*, RecipeLayer::Kind> kinds[] = {
        {"svg", RecipeLayer::Kind::Svg}, {"png", RecipeLayer::Kind::Png},
        {"emoji", RecipeLayer::Kind::Emoji}, {"text", RecipeLayer::Kind::Text}};
    for (auto& [field, kind] : kinds) {
        if (!j.contains(field)) continue;
        ++contents;
        l.kind = kind;
        jf::Optional(j, field, l.source);
        if (l.source.empty()) throw jf::FieldError(std::string("\"") + field + "\" is empty");
    }
    // Counting catches both no content and two contents; past this point kind and source come from
    // the same single field.
    if (contents != 1) throw jf::FieldError("a layer needs exactly one of \"svg\", \"png\", \"emoji\" or \"text\"");
    if ((l.kind == RecipeLayer::Kind::Svg || l.kind == RecipeLayer::Kind::Png) && !IsSafeResourcePath(l.source))
        throw jf::FieldError("\"" + l.source + "\" is not a resource path inside the assets folder");
    if (l.kind == RecipeLayer::Kind::Emoji && (!ValidUtf8(l.source) || l.source.size() > 64))
        throw jf::FieldError("\"emoji\" must be one emoji in UTF-8");
    // Tests presence, not value: even "bold": false on a picture layer is refused.
    if (l.kind != RecipeLayer::Kind::Text && (j.contains("lang") || j.contains("fontSize") || j.contains("bold")))
        throw jf::FieldError("\"lang\", \"fontSize\" and \"bold\" belong to text layers");
    jf::Optional(j, "lang", l.language);
    if (!l.language.empty() && l.language != "en" && l.language != "fr" && l.language != "de" &&
        l.language != "es" && l.language != "pt")
        throw jf::FieldError("\"lang\" must be en, fr, de, es or pt (or left out for the device's language)");
    jf::Optional(j, "fontSize", l.fontSize);
    if (!(l.fontSize > 0)) throw jf::FieldError("\"fontSize\" must be above 0");
    jf::Optional(j, "bold", l.bold);
    jf::Optional(j, "tint", l.tint);
    jf::Optional(j, "offset", l.offset);
    jf::Optional(j, "size", l.size);
    // Only a size that was given is checked, because the default of 0 stands for the canvas.
    // Afterwards size.x > 0 alone tells whether a layer has its own size.
    if (j.contains("size") && !(l.size.x > 0 && l.size.y > 0)) throw jf::FieldError("a layer's \"size\" must be above 0");
    jf::Optional(j, "scale", l.scale);
    if (!(l.scale > 0)) throw jf::FieldError("\"scale\" must be above 0");
    // Bounded against the canvas, so no output size turns a layer into an impossible picture.
    const Vec2 box = (l.size.x > 0 ? l.size : canvas) * l.scale;
    const std::string span = std::to_string(static_cast<int>(kMaxLayerSpan));
    // On a 256 x 256 canvas the limit is 1024: size 160 at scale 3 gives 480 and passes, while no
    // size at scale 5 gives 1280 and is refused. The negated form makes a NaN fail too.
    if (!(box.x <= canvas.x * kMaxLayerSpan && box.y <= canvas.y * kMaxLayerSpan))
        throw jf::FieldError("the layer's box (\"size\" x \"scale\") must stay within " + span + " times the canvas");
    if (!(std::fabs(l.offset.x) <= canvas.x * kMaxLayerSpan && std::fabs(l.offset.y) <= canvas.y * kMaxLayerSpan))
        throw jf::FieldError("\"offset\" must stay within " + span + " times the canvas");
    // The default of 32 is held to this as well, so a text layer on a canvas 20 units high must
    // give a smaller fontSize.
    if (l.kind == RecipeLayer::Kind::Text && !(l.fontSize <= canvas.y))
        throw jf::FieldError("\"fontSize\" must be at most the canvas's height");
    return l;
}

// Held for each use of the function object behind Lookup(), which may be replaced on one thread
// while another reads it.
std::mutex gLookupMutex;
TranslationLookup& Lookup() {
    static TranslationLookup lookup;
    return lookup;
}

}  // namespace

SpriteRecipe ParseRecipe(const nlohmann::json& doc, const std::string& file) {
    SpriteRecipe r;
    if (!doc.is_object()) throw AssetError(file, "/", "a recipe must be a JSON object with \"size\" and \"layers\"");
    try {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "size" && it.key() != "layers" && it.key() != "note")
                throw jf::FieldError("unknown recipe field \"" + it.key() + "\"");
        if (!doc.contains("size")) throw jf::FieldError("a recipe needs a \"size\": [width, height]");
        r.size = jf::ReadVec2(doc["size"], "size");
        if (!(r.size.x > 0 && r.size.y > 0)) throw jf::FieldError("\"size\" must be above 0");
        if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty())
            throw jf::FieldError("a recipe needs a non-empty \"layers\" list");
    } catch (const jf::FieldError& e) {
        throw AssetError(file, "/", e.what());
    }
    const auto& layers = doc["layers"];
    for (size_t i = 0; i < layers.size(); ++i) {
        try {
            // Layers keep the file's order, which is also the drawing order; the first bad one
            // ends the parse, named by its index from 0.
            r.layers.push_back(ParseLayer(layers[i], r.size));
        } catch (const jf::FieldError& e) {
            throw AssetError(file, "/layers/" + std::to_string(i), e.what());
        } catch (const nlohmann::json::exception& e) {
            throw AssetError(file, "/layers/" + std::to_string(i), e.what());
        }
    }
    return r;
}

// Needs a recipe size above 0, as ParseRecipe ensures. On a 256 x 256 canvas drawn at 512 x 512, a
// 160 x 160 layer with offset (0, 10) gets left (128 - 80) * 2 = 96, top (256 - 218) * 2 = 76 and
// a 320 x 320 box.
PixelBox PlaceLayer(const SpriteRecipe& recipe, const RecipeLayer& layer, int outWidth, int outHeight) {
    const float ux = static_cast<float>(outWidth) / recipe.size.x;
    const float uy = static_cast<float>(outHeight) / recipe.size.y;
    const Vec2 size = (layer.size.x > 0 ? layer.size : recipe.size) * layer.scale;
    // Centre in recipe units with the origin at the bottom-left, y up.
    const float cx = recipe.size.x * 0.5f + layer.offset.x;
    const float cy = recipe.size.y * 0.5f + layer.offset.y;
    const float left = (cx - size.x * 0.5f) * ux;
    // Flips the axis: the box's upper edge, measured from the canvas bottom, becomes a distance
    // from the top.
    const float top = (recipe.size.y - (cy + size.y * 0.5f)) * uy;
    PixelBox b;
    b.x = static_cast<int>(std::lround(left));
    b.y = static_cast<int>(std::lround(top));
    // Rounds both edges and subtracts, so layers that touch in recipe units share a pixel edge.
    // Left 10.4 and width 5.2 give edges 10 and 16, hence 6 pixels, where rounding the width alone
    // would give 5. A thin layer still gets one pixel.
    b.width = std::max(1, static_cast<int>(std::lround(left + size.x * ux)) - b.x);
    b.height = std::max(1, static_cast<int>(std::lround(top + size.y * uy)) - b.y);
    return b;
}

PixelBox FitInBox(const PixelBox& box, int cw, int ch, bool shrinkOnly) {
    if (cw <= 0 || ch <= 0) return {box.x, box.y, 0, 0};
    // The tighter axis decides: 200 x 200 content in a 100 x 50 box gets 0.25, so it becomes 50 x
    // 50 and sits 25 pixels in from the left.
    float s = std::min(static_cast<float>(box.width) / static_cast<float>(cw), static_cast<float>(box.height) / static_cast<float>(ch));
    if (shrinkOnly) s = std::min(s, 1.0f);
    PixelBox r;
    r.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(cw) * s)));
    r.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(ch) * s)));
    r.x = box.x + (box.width - r.width) / 2;
    r.y = box.y + (box.height - r.height) / 2;
    return r;
}

RgbaImage ComposeRecipe(const SpriteRecipe& recipe, int outWidth, int outHeight, const LayerPainter& paint,
                        std::string* problem) {
    RgbaImage out(std::clamp(outWidth, 1, kMaxPictureSide), std::clamp(outHeight, 1, kMaxPictureSide));
    // Taken from the height alone, so font sizes follow the vertical scale when the output is
    // stretched.
    const float pixelsPerUnit = static_cast<float>(out.height) / recipe.size.y;
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        const RecipeLayer& layer = recipe.layers[i];
        const PixelBox box = PlaceLayer(recipe, layer, out.width, out.height);
        // Checked before painting, so the painter is never asked for a box this large. Only the
        // first such layer is described, and the remaining layers are still drawn.
        if (box.width > kMaxPictureSide || box.height > kMaxPictureSide) {
            if (problem && problem->empty())
                *problem = "layer " + std::to_string(i) + " would be " + std::to_string(box.width) + " x " +
                           std::to_string(box.height) + " pixels (at most " + std::to_string(kMaxPictureSide) + ")";
            continue;
        }
        const RgbaImage content = paint(layer, box.width, box.height, pixelsPerUnit);
        if (content.Empty()) continue;
        const PixelBox at = FitInBox(box, content.width, content.height, layer.kind == RecipeLayer::Kind::Text);
        // Content already at its final size is drawn without resampling; text that fits its box
        // takes this way.
        if (at.width == content.width && at.height == content.height) DrawOver(out, content, at.x, at.y, layer.tint);
        else DrawOver(out, ScaleImage(content, at.width, at.height), at.x, at.y, layer.tint);
    }
    return out;
}

void SetTranslationLookup(TranslationLookup lookup) {
    std::lock_guard<std::mutex> lock(gLookupMutex);
    // Passing an empty function brings back the plain keys in RecipeText.
    Lookup() = std::move(lookup);
}

std::string RecipeText(const RecipeLayer& layer, const std::string& deviceLanguage) {
    TranslationLookup lookup;
    {
        std::lock_guard<std::mutex> lock(gLookupMutex);
        // Copied under the lock and called after its release, so a slow lookup holds up nobody,
        // and one that itself calls SetTranslationLookup does not deadlock.
        lookup = Lookup();
    }
    if (!lookup) return layer.source;
    return lookup(layer.source, layer.language.empty() ? deviceLanguage : layer.language);
}

}  // namespace engine
