/*
 * Turns a resource path into pixels of an asked size, reading and parsing each file once and
 * reusing the result until Clear. The public calls taking a path start at Find, and the Source it
 * returns decides the route: an SVG is drawn by SDL_image or taken from the disk cache, a PNG is
 * scaled, and a recipe is composed from layers that come back through Find. Rasterize adds a small
 * in-memory list in front of that. RasterizeInBands spreads a large SVG over several calls,
 * carrying its progress in banding_. These stores are plain members without a lock, so calls on
 * one object must not overlap.
 */
#include "engine/backend/sdl/SdlPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetLog.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteRecipe.h"
#include "engine/assets/SvgInfo.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlSurfaces.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/core/Log.h"

namespace engine {

// One looked-up file. The kind says which fields count: text for an SVG or a recipe, png and stamp
// for a PNG, recipe and hasText for a recipe. The kind can still change after loading, because
// RasterizeSvg turns an SVG into Broken when SDL_image refuses it.
struct SdlPictures::Source {
    enum class Kind { Missing, Broken, Svg, Png, Recipe };
    Kind kind = Kind::Missing;
    std::string path, file;
    std::string text;   // the file's own text: an SVG's drawing, or a recipe
    std::string stamp;  // a PNG's size and modification time
    Vec2 size;
    RgbaImage png;
    SpriteRecipe recipe;
    bool hasText = false;
};

namespace {

// The length test comes first because the subtraction would wrap around for a string shorter than
// the ending. Upper and lower case count as different.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Builds the list for the missing-picture report: three entries a, b and c become "a, b or c", and
// a single entry stands alone.
std::string JoinExtensions(const std::vector<std::string>& e) {
    std::string out;
    for (size_t i = 0; i < e.size(); ++i) out += (i ? (i + 1 == e.size() ? " or " : ", ") : "") + e[i];
    return out;
}

}  // namespace

namespace {
// What turns an SVG into the kept pixels: SDL_image's version and our own steps after it.
// Raise kOwnSteps whenever RasterizeSvg's cutting or scaling (or ScaleImage) changes, or how a
// recipe is composed (ComposeRecipe, DrawOver), so pictures kept by an earlier build are not
// shown.
constexpr int kOwnSteps = 1;
// Uses the version of the SDL_image library loaded at run time, not that of the headers, so
// replacing the library changes the string too. It is handed to the disk cache and also begins
// each fingerprint.
std::string Rasteriser() {
    const SDL_version* v = IMG_Linked_Version();
    return "SDL_image " + std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch) +
           ", cut or box-filtered to size, steps " + std::to_string(kOwnSteps);
}
}  // namespace

SdlPictures::SdlPictures(Resources& resources, SdlText& text)
    : SdlPictures(resources, text, PictureCache::DefaultFolder(log::ProgramName())) {}
SdlPictures::SdlPictures(Resources& resources, SdlText& text, const std::filesystem::path& cache)
    : resources_(resources), text_(text), cache_(cache, Rasteriser()) {}
// Defined here because destroying the unique_ptrs in sources_ needs the complete Source type,
// which the header only declares.
SdlPictures::~SdlPictures() = default;

// The kept images have to go together with the sources: their keys hold path, size and perhaps
// language but nothing of the file's contents, so an edited file would still give its old pixels.
// References returned by Find end here.
void SdlPictures::Clear() {
    sources_.clear();
    kept_.clear();
    keptBytes_ = 0;
}

// The extensions are part of the key, so one path asked for as a whole picture and as an ".svg"
// layer makes two entries. The returned reference survives later insertions, as each Source sits
// on the heap behind its pointer; nested calls for recipe layers rely on that.
SdlPictures::Source& SdlPictures::Find(const std::string& path, const std::vector<std::string>& extensions) {
    std::string key = path;
    for (const auto& e : extensions) key += "|" + e;
    if (auto it = sources_.find(key); it != sources_.end()) return *it->second;
    auto src = std::make_unique<Source>();
    Source& s = *src;
    // Stored before anything is read, so every early return below leaves its Missing or Broken
    // entry behind and the file is not tried again until Clear.
    sources_.emplace(key, std::move(src));
    s.path = path;
    auto broken = [&](const std::string& why) {
        s.kind = Source::Kind::Broken;
        ReportAssetOnce("picture:" + s.file, s.file + ": " + why + "; drawing a placeholder");
    };
    const auto file = resources_.Resolve(path, extensions);
    if (!file) {
        s.kind = Source::Kind::Missing;
        ReportAssetOnce("picture:" + path, "picture " + path + " is missing (no " + JoinExtensions(extensions) + " under " +
                                               resources_.Root().string() + "); drawing a placeholder");
        return s;
    }
    s.file = file->string();
    if (EndsWith(s.file, ".svg")) {
        std::ifstream in(*file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        s.text = ss.str();
        const SvgInfo info = InspectSvg(s.text);
        if (!info.ok) { broken("malformed SVG, " + info.problem); return s; }
        s.kind = Source::Kind::Svg;
        s.size = info.size;
    } else if (EndsWith(s.file, ".png")) {
        std::string error;
        if (!LoadPng(s.file, s.png, &error)) { broken("cannot read the PNG: " + error); return s; }
        s.kind = Source::Kind::Png;
        std::error_code ec;
        // The error_code forms do not throw if the file vanishes after it was decoded. The stamp
        // stands in for the PNG's contents in a fingerprint.
        s.stamp = std::to_string(std::filesystem::file_size(*file, ec)) + ":" +
                  std::to_string(static_cast<long long>(std::filesystem::last_write_time(*file, ec).time_since_epoch().count()));
        s.size = {static_cast<float>(s.png.width), static_cast<float>(s.png.height)};
    } else {
        try {
            s.recipe = ParseRecipe(resources_.Json(*file), s.file);
        } catch (const AssetError& e) {
            s.kind = Source::Kind::Broken;
            ReportAssetOnce("picture:" + s.file, std::string("malformed sprite recipe ") + e.what() + "; drawing a placeholder");
            return s;
        }
        s.kind = Source::Kind::Recipe;
        s.size = s.recipe.size;
        // The file is read a second time as plain text because the fingerprint is made from the
        // recipe's exact bytes, not from its parsed form.
        std::ifstream in(*file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        s.text = ss.str();
        for (const auto& l : s.recipe.layers) s.hasText = s.hasText || l.kind == RecipeLayer::Kind::Text;
    }
    return s;
}

// A size given once can be empty later: a drawing that passes InspectSvg may still fail in
// RasterizeSvg, which marks it Broken.
std::optional<Vec2> SdlPictures::NaturalSize(const std::string& path) {
    Source& s = Find(path, Resources::PictureExtensions());
    if (s.kind == Source::Kind::Missing || s.kind == Source::Kind::Broken) return std::nullopt;
    return s.size;
}

bool SdlPictures::IsPlaceholder(const std::string& path) {
    Source& s = Find(path, Resources::PictureExtensions());
    return s.kind == Source::Kind::Missing || s.kind == Source::Kind::Broken;
}

// Text already gathered is dropped when the picture itself has no fingerprint, so the caller gets
// either a whole one or an empty string.
std::string SdlPictures::Fingerprint(const std::string& path, const std::string& language) {
    std::string out = Rasteriser() + "\n";
    return AddFingerprint(Find(path, Resources::PictureExtensions()), language, out) ? out : std::string();
}

// Appends to out, and adds nothing when it returns false, which lets the recipe branch write its
// placeholder line instead. Each text is preceded by its length, so two neighbouring texts cannot
// be mistaken for the same characters split elsewhere. Layers are looked up only as ".svg" or
// ".png", so the recursion goes one level deep.
bool SdlPictures::AddFingerprint(Source& s, const std::string& language, std::string& out) {
    switch (s.kind) {
        case Source::Kind::Missing:
        case Source::Kind::Broken: return false;
        case Source::Kind::Svg: out += "svg " + std::to_string(s.text.size()) + "\n" + s.text; return true;
        case Source::Kind::Png: out += "png " + s.file + " " + s.stamp + "\n"; return true;
        case Source::Kind::Recipe: break;
    }
    out += "recipe " + std::to_string(s.text.size()) + "\n" + s.text;
    for (const RecipeLayer& layer : s.recipe.layers) {
        switch (layer.kind) {
            case RecipeLayer::Kind::Svg:
            case RecipeLayer::Kind::Png: {
                Source& part = Find(layer.source, {layer.kind == RecipeLayer::Kind::Svg ? ".svg" : ".png"});
                // A missing layer is a placeholder, which is drawn the same every time.
                if (!AddFingerprint(part, language, out)) out += "placeholder " + layer.source + "\n";
                break;
            }
            // Only the font is named, since the emoji itself already stands in the recipe's text
            // above.
            case RecipeLayer::Kind::Emoji: out += "emoji " + text_.FontIdentity() + "\n"; break;
            case RecipeLayer::Kind::Text: out += "text " + text_.FontIdentity() + "\n" + RecipeText(layer, language) + "\n"; break;
        }
    }
    return true;
}

bool SdlPictures::DependsOnLanguage(const std::string& path) { return Find(path, Resources::PictureExtensions()).hasText; }

// Placeholders and PNGs skip the in-memory list, a PNG's decoded pixels being held by its Source
// already. The language joins the key only for a recipe with texts, so other pictures are shared
// between languages.
RgbaImage SdlPictures::Rasterize(const std::string& path, int width, int height, const std::string& language, bool keepOnDisk) {
    Source& s = Find(path, Resources::PictureExtensions());
    if (s.kind == Source::Kind::Missing || s.kind == Source::Kind::Broken || s.kind == Source::Kind::Png)
        return RasterizeSource(s, width, height, language, keepOnDisk);
    const std::string key = path + "|" + std::to_string(width) + "x" + std::to_string(height) + (s.hasText ? "|" + language : "");
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->key == key) {
            // Moves the hit to the back: asking for A in A, B, C leaves B, C, A. The front is
            // therefore the entry unused for longest, the one dropped first below.
            std::rotate(it, it + 1, kept_.end());
            return kept_.back().image;
        }
    RgbaImage image = RasterizeSource(s, width, height, language, keepOnDisk);
    // Pictures too large to keep several of (the sky, the ground) are drawn once anyway.
    if (image.Bytes() > kKeptBytes / 4) return image;
    kept_.push_back({key, image});
    keptBytes_ += image.Bytes();
    // The picture just added is at most a quarter of the limit (512 KiB of 2 MiB), so the loop
    // ends before it reaches that one.
    while (keptBytes_ > kKeptBytes) {
        keptBytes_ -= kept_.front().image.Bytes();
        kept_.erase(kept_.begin());
    }
    return image;
}

// Changing how the rasteriser's picture becomes the asked size means raising kOwnSteps above.
bool SdlPictures::SvgDrawnSize(Source& s, int width, int height, int& rw, int& rh) {
    // Rasterise at the larger of the two scales, then reduce the other axis, so a stretched
    // drawing is never blown up from too few pixels.
    const double scale = std::max(width / static_cast<double>(s.size.x), height / static_cast<double>(s.size.y));
    // The hundredth taken off keeps rounding noise from adding a pixel. For an 820 x 440 drawing
    // in 840 x 450 the scale is 840 / 820, about 1.0244; the width stays 840, while the height of
    // 450.73 becomes 451.
    const double dw = std::ceil(s.size.x * scale - 0.01), dh = std::ceil(s.size.y * scale - 0.01);
    // A drawing of extreme proportions (1 x 1,000,000) would need an impossible picture to fill
    // the asked size; the rasteriser crashes on those.
    if (!(dw <= kMaxPictureSide && dh <= kMaxPictureSide)) {
        // The condition is written as a negation so that a NaN, which fails every comparison, also
        // ends here and does not reach the integer casts below.
        ReportAssetOnce("picture:" + s.file + ":size",
                        s.file + ": cannot be drawn at " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels: its proportions (" + std::to_string(std::lround(s.size.x)) + " x " +
                            std::to_string(std::lround(s.size.y)) + ") would need a picture over " +
                            std::to_string(kMaxPictureSide) + " pixels on a side; drawing a placeholder");
        return false;
    }
    rw = std::max(1, static_cast<int>(dw));
    rh = std::max(1, static_cast<int>(dh));
    return true;
}

// Expects a size already clamped to at least 1. The proportions are checked before the cache is
// asked, and the cache before anything is drawn.
RgbaImage SdlPictures::RasterizeSvg(Source& s, int width, int height, bool keepOnDisk) {
    int rw = 0, rh = 0;
    if (!SvgDrawnSize(s, width, height, rw, rh)) return MakePlaceholder(width, height);
    // Looked up by the drawing's text, not its path, so an edited file does not match its earlier
    // pixels.
    if (auto kept = cache_.Find(s.text, width, height)) return std::move(*kept);
    // The stream reads straight from s.text without a copy, so the text must stay untouched until
    // the close. IMG_LoadSizedSVG_RW leaves the stream open, which is why it is closed here
    // whether or not a surface came back.
    SDL_RWops* source = SDL_RWFromConstMem(s.text.data(), static_cast<int>(s.text.size()));
    SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, rw, rh) : nullptr;
    if (source) SDL_RWclose(source);
    if (!surface) {
        // Later calls for this file go straight to the placeholder instead of failing in SDL_image
        // again.
        s.kind = Source::Kind::Broken;
        ReportAssetOnce("picture:" + s.file, s.file + ": SDL_image cannot draw it (" + IMG_GetError() + "); drawing a placeholder");
        return MakePlaceholder(width, height);
    }
    RgbaImage img = SurfaceToRgba(surface);
    SDL_FreeSurface(surface);
    return FinishSvg(s, std::move(img), width, height, keepOnDisk);
}

RgbaImage SdlPictures::FinishSvg(Source& s, RgbaImage img, int width, int height, bool keepOnDisk) {
    if (img.width == width || img.height == height) {
        // Proportions a sliver off the box's (an 820 x 440 card in an 840 x 450 box comes out
        // 840 x 451) lose that sliver off the far edge; resampling by one row would soften the
        // whole picture, and cost more than drawing it.
        const int extraX = img.width - width, extraY = img.height - height;
        // Cuts only when one side matches and the other is a single pixel over. An 840 x 460
        // result for 840 x 450 is ten rows over and is scaled below instead.
        if (extraX >= 0 && extraY >= 0 && extraX <= 1 && extraY <= 1 && extraX + extraY > 0) img = CropImage(img, width, height);
    }
    if (img.width != width || img.height != height) img = ScaleImage(img, width, height);
    // Stored after cutting or scaling, because RasterizeSvg asks the cache for the final size.
    if (keepOnDisk) cache_.Store(s.text, img);
    return img;
}

std::optional<RgbaImage> SdlPictures::RasterizeInBands(const std::string& path, int width, int height,
                                                       const std::string& language, bool keepOnDisk,
                                                       const std::function<bool()>& more) {
    // Anything up to twice kBandPixels, 524,288 pixels, is made whole: 1024 x 512 still is, 1024 x
    // 513 goes in bands. The kind is tested first, so SvgDrawnSize sees only SVGs, and a drawing
    // it refuses gets its placeholder through Rasterize.
    Source& s = Find(path, Resources::PictureExtensions());
    width = std::clamp(width, 1, kMaxPictureSide);
    height = std::clamp(height, 1, kMaxPictureSide);
    int rw = 0, rh = 0;
    if (s.kind != Source::Kind::Svg || !SvgDrawnSize(s, width, height, rw, rh) ||
        int64_t{width} * height <= int64_t{2} * kBandPixels)
        return Rasterize(path, width, height, language, keepOnDisk);
    const std::string key = path + "|" + std::to_string(width) + "x" + std::to_string(height);
    // There is room for one unfinished picture: asking for another path or size discards the rows
    // made so far. The disk cache is consulted only at such a start, not on each continuation.
    if (banding_.key != key) {
        if (auto kept = cache_.Find(s.text, width, height)) return std::move(*kept);
        banding_ = {key, RgbaImage(width, height), 0};
    }
    // Each band is drawn straight at the asked size, rows of the drawing's height in proportion.
    const double perRow = static_cast<double>(s.size.y) / height;
    // At 1920 x 1080 a band has 262144 / 1920 = 136 rows, so seven full bands and a last one of
    // 128 make the picture.
    const int bandRows = std::max(8, kBandPixels / width);
    do {
        const int rows = std::min(bandRows, height - banding_.rows);
        const std::string band = SvgBand(s.text, banding_.rows * perRow, rows * perRow, width, rows);
        SDL_RWops* source = band.empty() ? nullptr : SDL_RWFromConstMem(band.data(), static_cast<int>(band.size()));
        SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, width, rows) : nullptr;
        if (source) SDL_RWclose(source);
        RgbaImage part;
        if (surface) {
            part = SurfaceToRgba(surface);
            SDL_FreeSurface(surface);
        }
        // Also taken when the band or its surface could not be made. The fallback draws everything
        // in this call without asking more(). A part taller than asked is accepted, and its extra
        // rows are not copied.
        if (part.width != width || part.height < rows) {
            // A root a band cannot be cut from: the drawing is made whole.
            banding_ = {};
            return RasterizeSvg(s, width, height, keepOnDisk);
        }
        for (int y = 0; y < rows; ++y)
            std::copy_n(part.At(0, y), static_cast<size_t>(width) * 4, banding_.image.At(0, banding_.rows + y));
        banding_.rows += rows;
    } while (banding_.rows < height && more());
    // The rows stay in banding_, where the next call with the same key picks them up.
    if (banding_.rows < height) return std::nullopt;
    RgbaImage img = std::move(banding_.image);
    // Without this reset the same key would match next time, and the loop would write into an
    // image that has been moved away.
    banding_ = {};
    if (keepOnDisk) cache_.Store(s.text, img);
    return img;
}

// Makes the pixels without touching the in-memory list; recipe layers come through here too. A
// width or height of zero or less becomes 1.
RgbaImage SdlPictures::RasterizeSource(Source& s, int width, int height, const std::string& language, bool keepOnDisk) {
    width = std::clamp(width, 1, kMaxPictureSide);
    height = std::clamp(height, 1, kMaxPictureSide);
    switch (s.kind) {
        case Source::Kind::Missing:
        case Source::Kind::Broken: return MakePlaceholder(width, height);
        case Source::Kind::Svg: return RasterizeSvg(s, width, height, keepOnDisk);
        case Source::Kind::Png: return ScaleImage(s.png, width, height);
        case Source::Kind::Recipe: break;
    }
    const std::string recipeFile = s.file;
    std::string problem;
    RgbaImage composed = ComposeRecipe(s.recipe, width, height, [&](const RecipeLayer& layer, int bw, int bh, float ppu) -> RgbaImage {
        switch (layer.kind) {
            case RecipeLayer::Kind::Svg:
            case RecipeLayer::Kind::Png: {
                Source& part = Find(layer.source, {layer.kind == RecipeLayer::Kind::Svg ? ".svg" : ".png"});
                // With no size to take proportions from, the placeholder fills the layer's whole
                // box.
                if (part.kind == Source::Kind::Missing || part.kind == Source::Kind::Broken) return MakePlaceholder(bw, bh);
                // FitInBox takes whole numbers, so the size is passed in sixteenths to keep
                // fractions: 24.5 x 10 goes in as 392 x 160, where plain rounding would make it 25
                // x 10.
                const PixelBox fit = FitInBox({0, 0, bw, bh}, static_cast<int>(std::lround(part.size.x * 16)),
                                              static_cast<int>(std::lround(part.size.y * 16)));
                return RasterizeSource(part, fit.width, fit.height, language);
            }
            case RecipeLayer::Kind::Emoji: {
                RgbaImage e = text_.Emoji(layer.source);
                // Reported only when an emoji font exists; without one the empty image goes back
                // with no report from here.
                if (e.Empty() && text_.HasEmojiFont())
                    ReportAssetOnce("emoji:" + recipeFile + layer.source, recipeFile + ": the emoji \"" + layer.source + "\" cannot be drawn");
                return e;
            }
            case RecipeLayer::Kind::Text: {
                TextStyle style;
                // A font size of 12 at 2.5 pixels per unit gives 30 pixels; tiny pictures stop at
                // 1.
                style.pixelSize = std::max(1, static_cast<int>(std::lround(layer.fontSize * ppu)));
                style.bold = layer.bold;
                return text_.Render(RecipeText(layer, language), style, bw).image;
            }
        }
        return {};
    }, &problem);
    // The report's key has no size in it, so a recipe with trouble at several sizes is reported
    // for the first one only.
    if (!problem.empty())
        ReportAssetOnce("picture:" + recipeFile + ":size", recipeFile + ": at " + std::to_string(width) + " x " +
                                                               std::to_string(height) + " pixels " + problem +
                                                               "; leaving it out");
    return composed;
}

}  // namespace engine
