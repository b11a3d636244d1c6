// The renderer's textures: pictures prepared (cut, edges bled, converted) and kept on disk and
// in memory within a budget, the least recently drawn dropped first.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/backend/sdl/SdlDrawing.h"
#include "engine/backend/sdl/SdlPictures.h"
#include "engine/core/Log.h"

namespace engine {

using namespace sdl_drawing;

namespace {

// A large fully opaque rectangle inside a picture, grown from a few points (the middle, and the
// middles of its halves, for a ground whose top half is sky) along a row and then up and down,
// and along a column and then sideways; a rounded card's is all of it but its corners' rows or
// columns. Empty when it is too small to be worth a copy of its own.
PixelRect OpaqueCore(const RgbaImage& img) {
    const int w = img.width, h = img.height;
    if (w < 32 || h < 32) return {};
    auto opaque = [&](int x, int y) { return img.At(x, y)[3] == 255; };
    auto rowRun = [&](int y, int l, int r) {
        for (int x = l; x < r; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    auto columnRun = [&](int x, int t, int b) {
        for (int y = t; y < b; ++y)
            if (!opaque(x, y)) return false;
        return true;
    };
    PixelRect best;
    const int seeds[5][2] = {{w / 2, h / 2}, {w / 2, h / 4}, {w / 2, 3 * h / 4}, {w / 4, h / 2}, {3 * w / 4, h / 2}};
    for (const auto& seed : seeds) {
        const int cx = seed[0], cy = seed[1];
        if (!opaque(cx, cy)) continue;
        int l = cx, r = cx + 1;
        while (l > 0 && opaque(l - 1, cy)) --l;
        while (r < w && opaque(r, cy)) ++r;
        int t = cy, b = cy + 1;
        while (t > 0 && rowRun(t - 1, l, r)) --t;
        while (b < h && rowRun(b, l, r)) ++b;
        if (int64_t{r - l} * (b - t) > best.Area()) best = {l, t, r - l, b - t};
        t = cy, b = cy + 1;
        while (t > 0 && opaque(cx, t - 1)) --t;
        while (b < h && opaque(cx, b)) ++b;
        l = cx, r = cx + 1;
        while (l > 0 && columnRun(l - 1, t, b)) --l;
        while (r < w && columnRun(r, t, b)) ++r;
        if (int64_t{r - l} * (b - t) > best.Area()) best = {l, t, r - l, b - t};
    }
    return best.Area() * 4 >= int64_t{w} * h && best.Area() >= 1024 ? best : PixelRect{};
}

}  // namespace

void SdlRenderer::ClearCaches() {
    for (auto& [k, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    lookups_.clear();
    labels_.clear();
    ++generation_;
    bytes_ = 0;
    if (video_.texture) SDL_DestroyTexture(video_.texture);
    video_ = {};
    shownValid_ = false;
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    layerDraws_ = 0;
}

void SdlRenderer::ToTextureFormat(RgbaImage& image, Uint32 format) {
    // In place where it is a swap of two bytes, so a picture on its way to a texture is not
    // held twice.
    constexpr bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    if (format == SDL_PIXELFORMAT_RGBA32 || (little && format == SDL_PIXELFORMAT_XBGR8888)) return;  // RGBA bytes already
    if (little && (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888)) {
        uint8_t* p = image.pixels.data();
        for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) std::swap(p[i], p[i + 2]);
        return;
    }
    std::vector<uint8_t> converted(image.pixels.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4, format,
                      converted.data(), image.width * 4);
    image.pixels.swap(converted);
}

int SdlRenderer::SizeStep(float pixels, bool exact) {
    if (!(pixels > 0)) return 1;
    if (exact) return std::max(1, static_cast<int>(std::lround(pixels)));
    if (pixels <= 16) return std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    // Eight steps per doubling above 16 pixels.
    const float k = std::ceil(8 * std::log2(pixels / 16) - 0.001f);
    return static_cast<int>(std::ceil(16 * std::exp2(k / 8) - 0.01f));
}

SdlRenderer::Prepared SdlRenderer::Prepare(RgbaImage image, bool crop) const {
    Prepared p;
    p.fullWidth = image.width;
    p.fullHeight = image.height;
    if (crop && !image.Empty()) {
        int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.At(x, y)[3] != 0) { x0 = std::min(x0, x); x1 = std::max(x1, x); y0 = std::min(y0, y); y1 = std::max(y1, y); }
        if (x1 < 0) {
            image = RgbaImage();  // nothing visible at all
        } else if ((x1 - x0 + 1) * (y1 - y0 + 1) < image.width * image.height * 9 / 10) {
            // Keep a pixel of margin so linear filtering still fades the edges out.
            x0 = std::max(0, x0 - 1); y0 = std::max(0, y0 - 1);
            x1 = std::min(image.width - 1, x1 + 1); y1 = std::min(image.height - 1, y1 + 1);
            RgbaImage cut(x1 - x0 + 1, y1 - y0 + 1);
            for (int y = 0; y < cut.height; ++y)
                std::copy_n(image.At(x0, y0 + y), static_cast<size_t>(cut.width) * 4, cut.At(0, y));
            p.cutX = x0;
            p.cutY = y0;
            image = std::move(cut);
        }
    }
    if (!image.Empty()) {
        p.opaque = true;
        for (size_t i = 3; i < image.pixels.size() && p.opaque; i += 4) p.opaque = image.pixels[i] == 255;
        if (!p.opaque) BleedEdges(image);
        // ARGB8888 is what the software renderer blends fastest; the GPU renderers swizzle.
        p.format = p.opaque ? opaqueFormat_ : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
        ToTextureFormat(image, p.format);
    }
    p.pixels = std::move(image);
    return p;
}

std::string SdlRenderer::Prepared::Note() const {
    return std::to_string(format) + " " + (opaque ? "1" : "0") + " " + std::to_string(cutX) + " " + std::to_string(cutY) +
           " " + std::to_string(fullWidth) + " " + std::to_string(fullHeight);
}

std::optional<SdlRenderer::Prepared> SdlRenderer::Prepared::FromNote(RgbaImage pixels, const std::string& note) {
    Prepared p;
    int opaque = 0;
    std::istringstream in(note);
    if (!(in >> p.format >> opaque >> p.cutX >> p.cutY >> p.fullWidth >> p.fullHeight) || p.cutX < 0 || p.cutY < 0 ||
        p.cutX + pixels.width > p.fullWidth || p.cutY + pixels.height > p.fullHeight)
        return std::nullopt;
    p.opaque = opaque != 0;
    p.pixels = std::move(pixels);
    return p;
}

const SdlRenderer::Texture* SdlRenderer::Upload(const std::string& key, RgbaImage image, bool crop) {
    return Create(key, Prepare(std::move(image), crop));
}

const SdlRenderer::Texture* SdlRenderer::Create(const std::string& key, Prepared p) {
    madeSome_ = true;
    Texture t;
    t.lastUse = frame_;
    t.id = ++nextTextureId_;
    const RgbaImage& image = p.pixels;
    if (image.width != p.fullWidth || image.height != p.fullHeight) {
        const float w = static_cast<float>(p.fullWidth), h = static_cast<float>(p.fullHeight);
        t.part = {static_cast<float>(p.cutX) / w, static_cast<float>(p.cutY) / h, static_cast<float>(image.width) / w,
                  static_cast<float>(image.height) / h};
    }
    if (!image.Empty()) {
        t.opaque = p.opaque;
        // The software renderer copies an opaque middle many times faster than it blends it.
        // Blended pictures are ARGB8888 here, whose alpha is each pixel's fourth byte on this
        // byte order, as in RGBA: the same test finds the middle of a kept texture.
        if (!t.opaque && software_ && p.format == SDL_PIXELFORMAT_ARGB8888 && SDL_BYTEORDER == SDL_LIL_ENDIAN)
            t.core = OpaqueCore(image);
        MakeRoom(image.pixels.size());
        // The software renderer's streaming textures are its plain pictures, which our own
        // drawing of turned quads reads (DrawQuadInto); elsewhere static ones live on the GPU.
        SDL_Texture* tex = SDL_CreateTexture(renderer_, p.format, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
        if (tex) {
            SDL_UpdateTexture(tex, nullptr, image.pixels.data(), image.width * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            t.texture = tex;
            t.width = image.width;
            t.height = image.height;
            t.bytes = image.pixels.size();
        }
    }
    bytes_ += t.bytes;
    return &(textures_[key] = t);
}

void SdlRenderer::Trim() {
    if (bytes_ > kTextureBudgetBytes) Evict(kTextureBudgetBytes / 5 * 4);
}

void SdlRenderer::MakeRoom(size_t adding) {
    // Before the new texture exists, so the budget holds at every moment of a frame and not
    // only after it: a screen that replaces another reuses the memory of the one it hides.
    if (bytes_ + adding > kTextureBudgetBytes) Evict(kTextureBudgetBytes - std::min(adding, kTextureBudgetBytes));
}

void SdlRenderer::Evict(size_t keep) {
    // Only what this frame has not drawn: its draws are still to be issued.
    std::vector<std::pair<uint64_t, std::string>> old;
    for (auto& [k, t] : textures_)
        if (t.lastUse < frame_) old.emplace_back(t.lastUse, k);
    std::sort(old.begin(), old.end());
    for (auto& [use, k] : old) {
        if (bytes_ <= keep) break;
        auto it = textures_.find(k);
        ++generation_;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        textures_.erase(it);
    }
}

const SdlRenderer::Texture* SdlRenderer::Picture(const void* who, const std::string& path, float pw, float ph, Color tint, bool crop) {
    const int w = std::min(SizeStep(std::fabs(pw), software_), maxTextureSize_);
    const int h = std::min(SizeStep(std::fabs(ph), software_), maxTextureSize_);
    const bool baked = BakesTint(tint);
    const SDL_Color c = ToSdl(tint);
    const uint32_t tintKey = baked ? (uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b) : 0xFFFFFFFFu;
    // Whoever asked for the same picture at the same size last frame gets it without the key.
    if (lookups_.size() > 8192) lookups_.clear();
    Lookup& last = lookups_[{who, crop}];
    if (last.texture && last.generation == generation_ && last.width == w && last.height == h && last.tint == tintKey &&
        last.path == path && (!last.byLanguage || last.language == language_)) {
        last.texture->lastUse = frame_;
        return last.texture;
    }
    const bool byLanguage = pictures_->DependsOnLanguage(path);
    auto remember = [&](const Texture* t) {
        last = {path, language_, w, h, tintKey, byLanguage, generation_, const_cast<Texture*>(t)};
        return t;
    };
    std::string key = std::string(crop ? "C|" : "P|") + path + "|" + std::to_string(w) + "x" + std::to_string(h);
    if (byLanguage) key += "|" + language_;
    if (baked) key += "|t" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUse = frame_;
        return remember(&it->second);
    }
    if (OutOfTime()) return &none_;
    // Room first: a large picture's rasterising needs several copies of it for a moment.
    MakeRoom(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The texture as a run before made it, read back instead of rasterised, cut and converted.
    std::string print = pictures_->Fingerprint(path, language_);
    if (!print.empty()) {
        print += std::string("\n") + (crop ? "cut" : "whole") + " tint " + std::to_string(tintKey) + " opaque as " +
                 std::to_string(opaqueFormat_);
        if (pending_.key != key)
            if (auto kept = keptTextures_.FindNoted(print, w, h))
                if (auto p = Prepared::FromNote(std::move(kept->image), kept->note)) return remember(Create(key, std::move(*p)));
    }
    RgbaImage img;
    if (pending_.key == key) {
        img = std::move(pending_.image);
        pending_ = {};
    } else if (deadline_ > 0) {
        auto made = pictures_->RasterizeInBands(path, w, h, language_, print.empty(), [this] { return SteadySeconds() < deadline_; });
        madeSome_ = true;
        if (!made) {
            unfinished_ = true;
            return &none_;
        }
        img = std::move(*made);
        // Cutting, converting and uploading a large picture is a slice of its own.
        if (OutOfTime()) {
            pending_ = {key, std::move(img)};
            return &none_;
        }
    } else {
        img = pictures_->Rasterize(path, w, h, language_, print.empty());
    }
    if (baked) {
        const float m[3] = {std::clamp(tint.r, 0.0f, 1.0f), std::clamp(tint.g, 0.0f, 1.0f), std::clamp(tint.b, 0.0f, 1.0f)};
        for (size_t i = 0; i + 3 < img.pixels.size(); i += 4)
            for (int k = 0; k < 3; ++k) img.pixels[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(img.pixels[i + static_cast<size_t>(k)] * m[k]));
    }
    Prepared p = Prepare(std::move(img), crop);
    if (!print.empty()) keptTextures_.StoreNoted(print, w, h, p.pixels, p.Note());
    return remember(Create(key, std::move(p)));
}

}  // namespace engine
