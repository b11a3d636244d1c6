// Rasterises pictures by resource path at the pixel size they are drawn: SVG through
// SDL2_image, PNG, and sprite recipes composed from their layers (SpriteRecipe). CPU only, so it
// works without a window. A missing picture, a broken SVG or a malformed recipe gives the
// placeholder and is reported once on stderr with its file and what is wrong; nothing throws.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/PictureCache.h"
#include "engine/assets/RgbaImage.h"
#include "engine/core/Math.h"

namespace engine {

class Resources;
class SdlText;

class SdlPictures {
public:
    // SVG pictures rasterised before are read from `cache` (by default the program's folder of
    // kept pictures; see PictureCache) instead of being rasterised again.
    SdlPictures(Resources& resources, SdlText& text);
    SdlPictures(Resources& resources, SdlText& text, const std::filesystem::path& cache);
    ~SdlPictures();

    // The picture's own size: an SVG's width and height, a PNG's pixels, a recipe's canvas.
    // Empty when the picture is missing or broken.
    std::optional<Vec2> NaturalSize(const std::string& path);
    // The picture stretched to exactly width x height pixels. Recipe texts without a language of
    // their own use `language`. The last few pictures are kept, so one drawn in several tints is
    // rasterised once and each tint is a copy.
    // keepOnDisk false: the caller keeps what it makes of the picture itself (the renderer
    // keeps its textures), so the SVG's pixels are not written to the kept pictures too.
    RgbaImage Rasterize(const std::string& path, int width, int height, const std::string& language, bool keepOnDisk = true);
    // The same, a band of rows at a time while `more()` says there is time (at least one band a
    // call): empty while unfinished; asked again for the same picture and size, it goes on where
    // it stopped. Only large SVG drawings are cut into bands; anything else is made at once.
    std::optional<RgbaImage> RasterizeInBands(const std::string& path, int width, int height, const std::string& language,
                                              bool keepOnDisk, const std::function<bool()>& more);
    // Pixels of one band: a frame's slice of a large drawing.
    static constexpr int kBandPixels = 1 << 18;
    static constexpr size_t kKeptBytes = size_t{2} << 20;
    // Everything the picture's pixels follow from, in the device's `language`: the drawings'
    // texts, a recipe's own text and its fonts, the rasteriser. Two pictures with the same
    // fingerprint drawn at one size are the same pixels, so their textures may be kept between
    // runs. Empty for a missing or broken picture.
    std::string Fingerprint(const std::string& path, const std::string& language);
    // True when the path gives the placeholder (missing or broken).
    bool IsPlaceholder(const std::string& path);
    // Whether drawing this picture depends on the device's language (a recipe with texts).
    bool DependsOnLanguage(const std::string& path);
    // Forgets parsed files, so edited assets load again.
    void Clear();
    // The window's size and the game time of a drawn frame: rasterised pictures are kept on disk
    // only for a size that lasts (PictureCache::NoteDrawnSize).
    void NoteDrawnSize(int width, int height, double now) { cache_.NoteDrawnSize(width, height, now); }

private:
    struct Source;
    Source& Find(const std::string& path, const std::vector<std::string>& extensions);
    RgbaImage RasterizeSource(Source& s, int width, int height, const std::string& language, bool keepOnDisk = true);
    RgbaImage RasterizeSvg(Source& s, int width, int height, bool keepOnDisk);
    // What RasterizeSvg does to the rasteriser's picture (rw x rh, from the drawing's scale) to
    // make it width x height, and keeping it.
    RgbaImage FinishSvg(Source& s, RgbaImage img, int width, int height, bool keepOnDisk);
    // The size the drawing is rasterised at for width x height (at its own proportions); false,
    // reported, when it cannot be drawn at that size (the placeholder instead).
    bool SvgDrawnSize(Source& s, int width, int height, int& rw, int& rh);
    bool AddFingerprint(Source& s, const std::string& language, std::string& out);

    Resources& resources_;
    SdlText& text_;
    std::map<std::string, std::unique_ptr<Source>> sources_;
    PictureCache cache_;
    struct Kept {
        std::string key;
        RgbaImage image;
    };
    std::vector<Kept> kept_;  // most recently asked last
    size_t keptBytes_ = 0;
    struct Banding {
        std::string key;  // path and size being made
        RgbaImage image;
        int rows = 0;     // rows made so far
    };
    Banding banding_;
};

}  // namespace engine
