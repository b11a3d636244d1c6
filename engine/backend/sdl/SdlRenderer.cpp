#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <typeinfo>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/backend/sdl/SdlPictures.h"
#include "engine/backend/sdl/SdlQuads.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Camera.h"
#include "engine/video/TheoraVideo.h"
#include "engine/platform/Platform.h"
#include "engine/world/World.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldSprite.h"

namespace engine {

namespace {

constexpr float kHighlightStrength = 0.35f;  // alpha of the additive glow pass
constexpr float kMaxWorldTexture = 512;         // pixels per side of a world picture's texture
constexpr int kMaxTiles = 4096;              // texture-image pieces drawn per object at most

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

float ColumnLength(const Mat4& m, int column) {
    return std::sqrt(m.m[column * 4] * m.m[column * 4] + m.m[column * 4 + 1] * m.m[column * 4 + 1]);
}

bool IsAxisAligned(const Mat4& m) { return std::fabs(m.m[1]) < 1e-5f && std::fabs(m.m[4]) < 1e-5f; }

// Horizontal (-1, 0, 1) and vertical (1 top, 0 middle, -1 bottom) parts of an alignment.
void SplitAlignment(TextAlign a, int& h, int& v) {
    const int i = static_cast<int>(a);
    h = i % 3 - 1;
    v = 1 - i / 3;
}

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

SdlRenderer::Groundwork::Groundwork(Resources& resources, const std::string& firstFrame)
    : text(std::make_unique<SdlText>(resources.Root().string())),
      keptTextures(PictureCache::DefaultFolder(log::ProgramName()),
                   "textures: cut, edges bled, converted, steps " + std::to_string(kPrepareSteps)) {
    if (firstFrame.empty()) return;
    keptTextures.ReadAhead(firstFrame);
    keptTextures.NoteReads(firstFrame);
}

SdlRenderer::Groundwork::Groundwork(Groundwork&&) noexcept = default;
SdlRenderer::Groundwork::~Groundwork() = default;

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Resources& resources, Platform& platform)
    : SdlRenderer(renderer, resources, platform, Groundwork(resources)) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Resources& resources, Platform& platform, Groundwork groundwork)
    : renderer_(renderer), resources_(resources), platform_(platform),
      text_(std::move(groundwork.text)),
      pictures_(std::make_unique<SdlPictures>(resources, *text_)),
      keptTextures_(std::move(groundwork.keptTextures)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0)
            maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height > 0 ? info.max_texture_height : info.max_texture_width);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || SDL_strcasecmp(info.name, "software") == 0;
    }
    opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;
    if (software_) {
        // Opaque pictures in the window's own format are plain memory copies for the software
        // renderer.
        const Uint32 f = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
        if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_BGR888 || f == SDL_PIXELFORMAT_ARGB8888) opaqueFormat_ = f;
    }
}

SdlRenderer::~SdlRenderer() { ClearCaches(); }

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
    // Room first: a large picture's rasterising needs several copies of it for a moment.
    MakeRoom(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The texture as a run before made it, read back instead of rasterised, cut and converted.
    std::string print = pictures_->Fingerprint(path, language_);
    if (!print.empty()) {
        print += std::string("\n") + (crop ? "cut" : "whole") + " tint " + std::to_string(tintKey) + " opaque as " +
                 std::to_string(opaqueFormat_);
        if (auto kept = keptTextures_.FindNoted(print, w, h))
            if (auto p = Prepared::FromNote(std::move(kept->image), kept->note)) return remember(Create(key, std::move(*p)));
    }
    RgbaImage img = pictures_->Rasterize(path, w, h, language_, print.empty());
    if (baked) {
        const float m[3] = {std::clamp(tint.r, 0.0f, 1.0f), std::clamp(tint.g, 0.0f, 1.0f), std::clamp(tint.b, 0.0f, 1.0f)};
        for (size_t i = 0; i + 3 < img.pixels.size(); i += 4)
            for (int k = 0; k < 3; ++k) img.pixels[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(img.pixels[i + static_cast<size_t>(k)] * m[k]));
    }
    Prepared p = Prepare(std::move(img), crop);
    if (!print.empty()) keptTextures_.StoreNoted(print, w, h, p.pixels, p.Note());
    return remember(Create(key, std::move(p)));
}

const std::vector<PixelRect>& SdlRenderer::Draw(World& world, bool everything) {
    ++frame_;
    language_ = platform_.GetDevice().language;
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);

    std::vector<std::pair<int, SceneObject*>> canvases;
    for (SceneObject* r : world.Roots())
        if (r->Shown())
            if (auto* c = r->GetComponent<Canvas>(); c && c->IsActive()) canvases.emplace_back(c->sortingOrder, r);
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });

    camera_ = nullptr;
    for (SceneObject* r : world.Roots())
        if (r->Shown() && (camera_ = FindIsometricCamera(*r))) break;
    ops_.clear();
    if (!FirstDrawCoversOutput(canvases.empty() ? nullptr : canvases.front().second)) {
        owner_ = this;
        pieces_ = 0;
        Op clear;
        clear.kind = Op::Kind::Fill;
        clear.blend = SDL_BLENDMODE_NONE;
        clear.color = {0, 0, 0, 255};
        clear.target = {0, 0, static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)};
        Record(clear);
    }
    DrawWorldSprites(world);
    viewports_.clear();
    clips_.clear();
    for (auto& [order, root] : canvases) DrawNode(*root, Mat4::Identity());

    // What differs from the screen: everything after a loss or a resize, else the changed draws.
    region_.SetOutput(outputWidth_, outputHeight_);
    region_.Clear();
    if (everything || !shownValid_) region_.AddAll();
    else region_.AddChanges(shown_, ops_, [](const Op& a, const Op& b) { return a.Same(b); });
    // A resampled copy is drawn whole or not at all: cut by a rectangle, SDL would sample it
    // from another starting point and leave a seam against the pixels around it.
    for (bool grew = true; grew && !region_.Empty();) {
        const int64_t area = region_.Area();
        const size_t count = region_.Rects().size();
        for (const Op& op : ops_)
            if (op.scaled) region_.Swallow(op.bounds);
        grew = region_.Area() != area || region_.Rects().size() != count;
    }
    // Past about half the screen one rectangle is cheaper to draw and present than many. A GPU's
    // back buffer holds nothing worth keeping after a present.
    if (!region_.Empty() && (!software_ || region_.Area() * 2 > int64_t{outputWidth_} * outputHeight_)) region_.AddAll();
    drawn_ = region_.Rects();
    // A whole redraw is drawn from the pieces alone, so it can stand as the reference.
    if (everything || (layerDraws_ > 0 && (layerWidth_ != outputWidth_ || layerHeight_ != outputHeight_))) {
        layerDraws_ = 0;
        stableRun_ = 0;
    }
    if (!region_.Empty() && !everything) UpdateLayer();
    Replay(drawn_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    shown_.swap(ops_);
    shownValid_ = true;
    for (Op& op : shown_) op.texture = nullptr;  // may be evicted below
    Trim();
    if (video_.texture && video_.lastUse != frame_) {
        // The video's screen has closed: its frame (2 MB in software) goes with it.
        SDL_DestroyTexture(video_.texture);
        video_ = {};
    }
    return drawn_;
}

bool SdlRenderer::Op::Same(const Op& o) const {
    auto sameRect = [](const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    auto sameColor = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    if (kind != o.kind || blend != o.blend || textureId != o.textureId || !sameColor(color, o.color) || flip != o.flip ||
        clipped != o.clipped || wholeSource != o.wholeSource)
        return false;
    if (clipped && !sameRect(clip, o.clip)) return false;
    if (!wholeSource && !sameRect(source, o.source)) return false;
    if (kind == Kind::Geometry) {
        for (int i = 0; i < 4; ++i) {
            const SDL_Vertex &a = corners[i], &b = o.corners[i];
            if (a.position.x != b.position.x || a.position.y != b.position.y || a.tex_coord.x != b.tex_coord.x ||
                a.tex_coord.y != b.tex_coord.y || !sameColor(a.color, b.color))
                return false;
        }
        return true;
    }
    return target.x == o.target.x && target.y == o.target.y && target.w == o.target.w && target.h == o.target.h;
}

void SdlRenderer::Record(Op op) {
    op.key = {owner_, pieces_++};
    float x0, y0, x1, y1;
    if (op.kind == Op::Kind::Geometry) {
        x0 = x1 = op.corners[0].position.x;
        y0 = y1 = op.corners[0].position.y;
        for (const SDL_Vertex& v : op.corners) {
            x0 = std::min(x0, v.position.x); x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y); y1 = std::max(y1, v.position.y);
        }
    } else {
        x0 = op.target.x; y0 = op.target.y;
        x1 = op.target.x + op.target.w; y1 = op.target.y + op.target.h;
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
    // A pixel of margin on every side: filtering and SDL's own rounding reach that far.
    const auto clampI = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    const int ix0 = clampI(std::floor(x0)) - 1, iy0 = clampI(std::floor(y0)) - 1;
    const int ix1 = clampI(std::ceil(x1)) + 1, iy1 = clampI(std::ceil(y1)) + 1;
    op.bounds = PixelRect{ix0, iy0, ix1 - ix0, iy1 - iy0}.Intersection({0, 0, outputWidth_, outputHeight_});
    if (!clips_.empty()) {
        const ClipRect& c = clips_.back();
        op.clipped = true;
        op.clip = {c.x, c.y, std::max(0, c.w), std::max(0, c.h)};
        op.bounds = op.bounds.Intersection({op.clip.x, op.clip.y, op.clip.w, op.clip.h});
    }
    if (op.bounds.Empty()) return;
    ops_.push_back(op);
}

void SdlRenderer::RecordCopy(const Op& op, const Texture& tex) {
    const SDL_Rect s = op.wholeSource ? SDL_Rect{0, 0, tex.width, tex.height} : op.source;
    const PixelRect source{s.x, s.y, s.w, s.h};
    const PixelRect core = tex.core.Intersection(source);
    if (core.Empty() || op.blend != SDL_BLENDMODE_BLEND || op.color.a != 255 || op.flip != 0 || op.scaled ||
        op.target.w != static_cast<float>(s.w) || op.target.h != static_cast<float>(s.h)) {
        Record(op);
        return;
    }
    // Copied pixel for pixel: the opaque middle is copied, only the edges around it are blended,
    // and a blend of an opaque pixel is that pixel, so nothing looks different.
    const PixelRect& k = core;
    const PixelRect parts[5] = {k,
                                {s.x, s.y, s.w, k.y - s.y},
                                {s.x, k.y + k.h, s.w, s.y + s.h - k.y - k.h},
                                {s.x, k.y, k.x - s.x, k.h},
                                {k.x + k.w, k.y, s.x + s.w - k.x - k.w, k.h}};
    for (int i = 0; i < 5; ++i) {
        const PixelRect& part = parts[i];
        if (part.Empty()) continue;
        Op piece = op;
        piece.blend = i == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        piece.wholeSource = false;
        piece.source = {part.x, part.y, part.w, part.h};
        piece.target = {op.target.x + static_cast<float>(part.x - s.x), op.target.y + static_cast<float>(part.y - s.y),
                        static_cast<float>(part.w), static_cast<float>(part.h)};
        Record(piece);
    }
}

void SdlRenderer::Issue(const Op& op, const PixelRect& clip) {
    ++drawCalls_;
    switch (op.kind) {
        case Op::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(renderer_, &op.target);
            break;
        case Op::Kind::Copy:
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            SDL_RenderCopyExF(renderer_, op.texture, op.wholeSource ? nullptr : &op.source, &op.target, 0, nullptr,
                              static_cast<SDL_RendererFlip>(op.flip));
            break;
        case Op::Kind::Geometry: {
            if (op.texture) {
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            }
            if (software_ && op.texture && !SDL_GetRenderTarget(renderer_)) {
                // Drawn by us into the window's pixels, after whatever SDL still has queued.
                SDL_RenderFlush(renderer_);
                SDL_Window* window = SDL_RenderGetWindow(renderer_);
                const SDL_Rect sr{clip.x, clip.y, clip.w, clip.h};
                if (window && DrawQuadInto(SDL_GetWindowSurface(window), sr, op.texture, op.opaqueTexels, op.corners, op.blend)) break;
            }
            RenderQuad(renderer_, op.texture, op.corners, software_);
            break;
        }
    }
}

void SdlRenderer::Replay(const std::vector<PixelRect>& rects) {
    drawCalls_ = 0;
    const PixelRect output{0, 0, outputWidth_, outputHeight_};
    PixelRect current{-1, -1, -1, -1};
    auto clipTo = [&](const PixelRect& clip) {
        if (clip == current) return;
        current = clip;
        if (clip == output) {
            SDL_RenderSetClipRect(renderer_, nullptr);
        } else {
            const SDL_Rect sr{clip.x, clip.y, clip.w, clip.h};
            SDL_RenderSetClipRect(renderer_, &sr);
        }
    };
    for (const PixelRect& r : rects) {
        size_t first = 0;
        if (layerDraws_ > 0) {
            // The layers that stand still come back in one copy.
            clipTo(r);
            const SDL_Rect sr{r.x, r.y, r.w, r.h};
            SDL_RenderCopy(renderer_, layer_, &sr, &sr);
            ++drawCalls_;
            first = layerDraws_;
        }
        for (size_t i = first; i < ops_.size(); ++i) {
            const Op& op = ops_[i];
            if (!op.bounds.Intersects(r)) continue;
            PixelRect clip = r;
            if (op.clipped) clip = clip.Intersection({op.clip.x, op.clip.y, op.clip.w, op.clip.h});
            if (clip.Empty()) continue;
            clipTo(clip);
            Issue(op, clip);
        }
    }
}

void SdlRenderer::UpdateLayer() {
    // How many draws from the bottom are the same as on the screen. Turned pictures are drawn
    // by us into the window alone (Issue), so the layers stop below the first: they would come
    // out of SDL's filler in the picture, with other pixels than on the screen around them.
    size_t stable = 0;
    if (shownValid_)
        while (stable < ops_.size() && stable < shown_.size() && ops_[stable].key == shown_[stable].key &&
               ops_[stable].bounds == shown_[stable].bounds && ops_[stable].Same(shown_[stable]) &&
               !(software_ && ops_[stable].kind == Op::Kind::Geometry && ops_[stable].texture))
            ++stable;
    if (layerDraws_ > 0 && stable < layerDraws_) {
        layerDraws_ = 0;  // something in it changed: wait to see what stands still now
        stableRun_ = 0;
        return;
    }
    stableRun_ = stable >= kMinLayerDraws && stable < ops_.size() ? stableRun_ + 1 : 0;
    if (!software_ || layerDraws_ > 0 || stableRun_ < kFramesBeforeLayer) return;
    // Something above moves while the layers below stand still: draw those once into a picture
    // of the screen's own format, so moving things are drawn over a copy of it.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen) return;
    if (layer_ && (layerWidth_ != outputWidth_ || layerHeight_ != outputHeight_)) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    if (!layer_) {
        layer_ = SDL_CreateTexture(renderer_, screen->format->format, SDL_TEXTUREACCESS_TARGET, outputWidth_, outputHeight_);
        if (!layer_) return;
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        layerWidth_ = outputWidth_;
        layerHeight_ = outputHeight_;
    }
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) return;
    std::vector<Op> all = std::move(ops_);
    ops_.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(stable));
    Replay({PixelRect{0, 0, outputWidth_, outputHeight_}});
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    ops_ = std::move(all);
    layerDraws_ = stable;
}

Camera* SdlRenderer::FindIsometricCamera(SceneObject& o) {
    for (auto& c : o.Components())
        if (typeid(*c) == typeid(Camera) && c->IsActive())
            if (auto& camera = static_cast<Camera&>(*c); camera.projection == Camera::Projection::Isometric) return &camera;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (SceneObject* child = o.Child(i); child->Shown())
            if (Camera* found = FindIsometricCamera(*child)) return found;
    return nullptr;
}

bool SdlRenderer::FirstDrawCoversOutput(SceneObject* canvas) {
    if (!canvas) return false;
    if (camera_) return false;
    // The first graphic drawn, depth-first.
    const Graphic* first = nullptr;
    canvas->Walk([&](SceneObject& o) {
        for (auto& c : o.Components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->IsActive()) { first = g; return false; }
        return true;
    }, true);
    // An opaque picture, or an opaque picture repeated (the sky), over all of the output.
    auto* image = dynamic_cast<const Image*>(first);
    auto* repeated = dynamic_cast<const TextureImage*>(first);
    if (image && (image->sprite.empty() || image->preserveAspect || image->color.a < 0.999f)) return false;
    if (repeated && (repeated->texture.empty() || repeated->color.a < 0.999f || !(repeated->uvRect.width > 0) ||
                     !(repeated->uvRect.height > 0)))
        return false;
    if (!image && !repeated) return false;
    const SceneObject& o = first->Object();
    // Inside a scroll view it may be clipped to less than the screen.
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (auto* sv = p->GetComponent<ScrollView>(); sv && sv->IsActive()) return false;
    const Mat4 m = o.WorldMatrix();
    if (!IsAxisAligned(m)) return false;
    Vec3 c[4];
    o.WorldCorners(c);
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    if (x0 > 0.5f || y0 > 0.5f || x1 < static_cast<float>(outputWidth_) - 0.5f || y1 < static_cast<float>(outputHeight_) - 0.5f) return false;
    const Rect r = o.LocalRect();
    const float sx = ColumnLength(m, 0), sy = ColumnLength(m, 1);
    if (image) {
        const Texture* tex = Picture(image, image->sprite, r.width * sx, r.height * sy, image->color, true);
        return tex->texture && tex->opaque && tex->part == Rect{0, 0, 1, 1};
    }
    // The copies of a repeated picture fill its rectangle; asked for as DrawTextureImage asks.
    Rect uv = repeated->uvRect;
    if (repeated->preserveAspect && r.height > 0)
        if (auto natural = pictures_->NaturalSize(repeated->texture); natural && natural->x > 0 && natural->y > 0)
            uv.width = r.width / (r.height / uv.height * natural->x / natural->y);
    if (!(uv.width > 0) || static_cast<long>(std::ceil(uv.x + uv.width) - std::floor(uv.x)) *
                                   static_cast<long>(std::ceil(uv.y + uv.height) - std::floor(uv.y)) > kMaxTiles)
        return false;
    const Texture* tex = Picture(repeated, repeated->texture, r.width / uv.width * sx, r.height / uv.height * sy, repeated->color, false);
    return tex->texture && tex->opaque;
}

void SdlRenderer::DrawNode(SceneObject& o, const Mat4& parentWorld) {
    if (!o.Shown()) return;
    // The world matrix built on the way down: asking each object for its own walks its parents.
    const Mat4 m = parentWorld * o.LocalMatrix();
    // Exact types: the drawn components are final, and a type compare is several times cheaper
    // than a cast, on every component of every shown object, every frame.
    for (auto& c : o.Components())
        if (typeid(*c) == typeid(ScrollView) && c->IsActive())
            if (SceneObject* v = static_cast<ScrollView&>(*c).Viewport()) viewports_.push_back(v);
    const bool clipped = std::find(viewports_.begin(), viewports_.end(), &o) != viewports_.end();
    if (clipped) PushClip(o);
    for (auto& c : o.Components()) {
        if (!c->IsActive()) continue;
        owner_ = c.get();
        pieces_ = 0;
        const std::type_info& type = typeid(*c);
        if (type == typeid(Image)) DrawImage(static_cast<const Image&>(*c), m);
        else if (type == typeid(Label)) DrawLabel(static_cast<const Label&>(*c), m);
        else if (type == typeid(TextureImage)) DrawTextureImage(static_cast<const TextureImage&>(*c), m);
        else if (type == typeid(VideoSurface)) DrawVideo(static_cast<VideoSurface&>(*c), m);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) DrawNode(*o.Child(i), m);
    if (clipped) PopClip();
}

void SdlRenderer::PushClip(const SceneObject& viewport) {
    Vec3 c[4];
    viewport.WorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    ClipRect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(static_cast<float>(outputHeight_) - y1)), 0, 0};
    r.w = static_cast<int>(std::ceil(x1)) - r.x;
    r.h = static_cast<int>(std::ceil(static_cast<float>(outputHeight_) - y0)) - r.y;
    if (!clips_.empty()) {  // nested viewports: the intersection
        const ClipRect& p = clips_.back();
        const int nx0 = std::max(r.x, p.x), ny0 = std::max(r.y, p.y);
        const int nx1 = std::min(r.x + r.w, p.x + p.w), ny1 = std::min(r.y + r.h, p.y + p.h);
        r = {nx0, ny0, std::max(0, nx1 - nx0), std::max(0, ny1 - ny0)};
    }
    clips_.push_back(r);
}

void SdlRenderer::PopClip() { clips_.pop_back(); }

void SdlRenderer::OutputCorners(const Mat4& m, const Rect& r, Vec2 p[4]) const {
    const Vec3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 w = m.TransformPoint(local[i]);
        p[i] = {w.x, static_cast<float>(outputHeight_) - w.y};
    }
}

bool SdlRenderer::OutOfSight(const Mat4& m, const Rect& r) const {
    Vec2 p[4];
    OutputCorners(m, r, p);
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const float x = p[i].x, y = p[i].y;
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        x0 = i == 0 ? x : std::min(x0, x); x1 = i == 0 ? x : std::max(x1, x);
        y0 = i == 0 ? y : std::min(y0, y); y1 = i == 0 ? y : std::max(y1, y);
    }
    // A draw's bounds reach a pixel past its rectangle, and snapping moves it by up to one more.
    constexpr float kSlack = 4;
    PixelRect sight{0, 0, outputWidth_, outputHeight_};
    if (!clips_.empty()) sight = sight.Intersection({clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h});
    return sight.Empty() || x1 + kSlack < static_cast<float>(sight.x) || x0 - kSlack > static_cast<float>(sight.x + sight.w) ||
           y1 + kSlack < static_cast<float>(sight.y) || y0 - kSlack > static_cast<float>(sight.y + sight.h);
}

void SdlRenderer::DrawCorners(const Texture* tex, const Vec2 p[4], Rect uv, Color color, SDL_BlendMode blend) {
    const SDL_Color c = ToSdl(color);
    // Texture coordinates of bottom-left, top-left, top-right, bottom-right (v from the top).
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    Op op;
    op.kind = Op::Kind::Geometry;
    op.corners[0] = {{p[0].x, p[0].y}, c, {u0, v1}};
    op.corners[1] = {{p[1].x, p[1].y}, c, {u0, v0}};
    op.corners[2] = {{p[2].x, p[2].y}, c, {u1, v0}};
    op.corners[3] = {{p[3].x, p[3].y}, c, {u1, v1}};
    op.texture = tex ? tex->texture : nullptr;
    op.textureId = op.texture ? tex->id : 0;
    op.opaqueTexels = op.texture && tex->opaque;
    op.blend = blend;
    Record(op);
}

void SdlRenderer::DrawQuad(const Texture* tex, const Mat4& m, Rect r, Rect uv, Color color, bool additive, bool snap) {
    if (color.a <= 0.002f) return;
    if (tex && !tex->texture) return;
    if (tex) {
        // A cropped picture covers only its kept part of the rectangle (y up here, down there).
        const Rect& f = tex->part;
        r = {r.x + r.width * f.x, r.y + r.height * (1 - f.y - f.height), r.width * f.width, r.height * f.height};
    }
    Vec2 p[4];
    OutputCorners(m, r, p);
    SDL_Texture* t = tex ? tex->texture : nullptr;
    const bool wholeTexture = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
    const SDL_Color c = ToSdl(color);
    // Opaque pictures and plain colours are copied, not blended.
    const bool opaque = c.a == 255 && !additive && (!t || tex->opaque);
    const SDL_BlendMode blend = additive ? SDL_BLENDMODE_ADD : opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (IsAxisAligned(m) && (wholeTexture || !t)) {
        SDL_FRect dst{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::fabs(p[2].x - p[0].x), std::fabs(p[2].y - p[0].y)};
        if (snap) { dst.x = std::round(dst.x); dst.y = std::round(dst.y); }
        // A texture rasterised at the drawn size is copied pixel for pixel, never resampled.
        if (t && std::fabs(dst.w - static_cast<float>(tex->width)) <= 1 && std::fabs(dst.h - static_cast<float>(tex->height)) <= 1) {
            dst = {std::round(dst.x + (dst.w - static_cast<float>(tex->width)) / 2), std::round(dst.y + (dst.h - static_cast<float>(tex->height)) / 2),
                   static_cast<float>(tex->width), static_cast<float>(tex->height)};
        }
        Op op;
        op.kind = t ? Op::Kind::Copy : Op::Kind::Fill;
        op.blend = blend;
        op.color = c;
        op.target = dst;
        if (t) {
            op.texture = t;
            op.textureId = tex->id;
            op.flip = (m.m[0] < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.m[5] < 0 ? SDL_FLIP_VERTICAL : 0);
            op.scaled = op.flip == 0 && (dst.w != static_cast<float>(tex->width) || dst.h != static_cast<float>(tex->height));
        }
        if (t) RecordCopy(op, *tex);
        else Record(op);
    } else {
        DrawCorners(tex, p, uv, color, t ? blend : opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::DrawVideo(VideoSurface& surface, const Mat4& m) {
    const VideoFrame* frame = surface.CurrentFrame();
    if (!frame || frame->width <= 0 || frame->height <= 0) return;
    // One streaming texture, refilled only when the surface or its picture changes.
    if (!video_.texture || video_.width != frame->width || video_.height != frame->height) {
        if (video_.texture) SDL_DestroyTexture(video_.texture);
        video_ = {};
        video_.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, frame->width,
                                           frame->height);
        if (!video_.texture) return;
        SDL_SetTextureScaleMode(video_.texture, SDL_ScaleModeLinear);
        video_.width = frame->width;
        video_.height = frame->height;
    }
    if (video_.surface != &surface || video_.number != frame->number) {
        SDL_UpdateYUVTexture(video_.texture, nullptr, frame->y.data(), frame->width, frame->u.data(), frame->width / 2,
                             frame->v.data(), frame->width / 2);
        video_.surface = &surface;
        video_.number = frame->number;
        video_.id = ++nextTextureId_;
    }
    video_.lastUse = frame_;
    const SceneObject& o = surface.Object();
    Texture tex;
    tex.texture = video_.texture;
    tex.id = video_.id;
    tex.width = frame->width;
    tex.height = frame->height;
    tex.opaque = true;
    // The picture keeps its shape inside the surface's rectangle.
    Rect r = o.LocalRect();
    const float s = std::min(r.width / static_cast<float>(frame->width), r.height / static_cast<float>(frame->height));
    const float w = static_cast<float>(frame->width) * s, h = static_cast<float>(frame->height) * s;
    r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    DrawQuad(&tex, m, r, {0, 0, 1, 1}, {1, 1, 1, 1});
}

void SdlRenderer::DrawImage(const Image& image, const Mat4& m) {
    const SceneObject& o = image.Object();
    const float sx = ColumnLength(m, 0), sy = ColumnLength(m, 1);
    Rect r = o.LocalRect();
    if (r.width * sx < 0.5f || r.height * sy < 0.5f) return;
    if (image.sprite.empty()) {
        DrawQuad(nullptr, m, r, {0, 0, 1, 1}, image.color);
        return;
    }
    if (image.preserveAspect) {
        if (auto natural = pictures_->NaturalSize(image.sprite); natural && natural->x > 0 && natural->y > 0) {
            const float s = std::min(r.width / natural->x, r.height / natural->y);
            const float w = natural->x * s, h = natural->y * s;
            r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
    }
    if (OutOfSight(m, r)) return;
    const bool baked = BakesTint(image.color);
    const Texture* tex = Picture(&image, image.sprite, r.width * sx, r.height * sy, image.color, true);
    const Color color = baked ? Color{1, 1, 1, image.color.a} : image.color;
    DrawQuad(tex, m, r, {0, 0, 1, 1}, color);
    if (image.Highlighted()) {
        Color glow = color;
        glow.a *= kHighlightStrength;
        DrawQuad(tex, m, r, {0, 0, 1, 1}, glow, true);
    }
}

namespace {

// One copy of a repeated picture, cut by the texture rectangle: its span in texture units
// (ua..ub across, va..vb up) and the part of the picture it shows (y down the picture).
struct TilePiece {
    float ua, ub, va, vb;
    Rect inTile;
};

// Calls `draw` for each whole or cut copy of the picture that the texture rectangle covers.
template <class Draw>
void ForEachTilePiece(const Rect& uv, Draw draw) {
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    const int i0 = static_cast<int>(std::floor(u0)), i1 = static_cast<int>(std::ceil(u1));
    const int j0 = static_cast<int>(std::floor(v0)), j1 = static_cast<int>(std::ceil(v1));
    for (int j = j0; j < j1; ++j) {
        const float va = std::max(v0, static_cast<float>(j)), vb = std::min(v1, static_cast<float>(j + 1));
        if (vb <= va) continue;
        for (int i = i0; i < i1; ++i) {
            const float ua = std::max(u0, static_cast<float>(i)), ub = std::min(u1, static_cast<float>(i + 1));
            if (ub <= ua) continue;
            // Texture v runs down the picture while the rectangle's v runs up.
            draw(TilePiece{ua, ub, va, vb, {ua - static_cast<float>(i), 1 - (vb - static_cast<float>(j)), ub - ua, vb - va}});
        }
    }
}

}  // namespace

void SdlRenderer::DrawTextureImage(const TextureImage& ti, const Mat4& m) {
    const SceneObject& o = ti.Object();
    const float sx = ColumnLength(m, 0), sy = ColumnLength(m, 1);
    const Rect r = o.LocalRect();
    Rect uv = ti.uvRect;
    if (ti.preserveAspect && uv.height > 0 && r.height > 0 && !ti.texture.empty())
        if (auto natural = pictures_->NaturalSize(ti.texture); natural && natural->x > 0 && natural->y > 0)
            uv.width = r.width / (r.height / uv.height * natural->x / natural->y);
    if (ti.texture.empty() || !(uv.width > 0) || !(uv.height > 0) || r.width * sx < 0.5f || r.height * sy < 0.5f) {
        if (ti.texture.empty()) DrawQuad(nullptr, m, r, {0, 0, 1, 1}, ti.color);
        return;
    }
    // One copy of the picture spans tileW x tileH local units.
    const float tileW = r.width / uv.width, tileH = r.height / uv.height;
    const Texture* tex = Picture(&ti, ti.texture, tileW * sx, tileH * sy, ti.color, false);
    const Color color = BakesTint(ti.color) ? Color{1, 1, 1, ti.color.a} : ti.color;
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    const int i0 = static_cast<int>(std::floor(u0)), i1 = static_cast<int>(std::ceil(u1));
    const int j0 = static_cast<int>(std::floor(v0)), j1 = static_cast<int>(std::ceil(v1));
    if (static_cast<long>(i1 - i0) * static_cast<long>(j1 - j0) > kMaxTiles) return;
    if (software_ && tex->texture && IsAxisAligned(m) && m.m[0] > 0 && m.m[5] > 0) {
        // The software renderer leaves hairline gaps between triangles that share an edge, so
        // its pieces are whole-pixel copies whose edges are rounded once and shared.
        const float H = static_cast<float>(outputHeight_);
        auto edgeX = [&](float u) { return static_cast<int>(std::lround(m.m[0] * (r.x + (u - u0) * tileW) + m.m[12])); };
        auto edgeY = [&](float v) { return static_cast<int>(std::lround(H - (m.m[5] * (r.y + (v - v0) * tileH) + m.m[13]))); };
        const SDL_Color c = ToSdl(color);
        if (c.a == 0) return;
        const SDL_BlendMode blend = tex->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
        ForEachTilePiece(uv, [&](const TilePiece& p) {
            const SDL_Rect dst{edgeX(p.ua), edgeY(p.vb), edgeX(p.ub) - edgeX(p.ua), edgeY(p.va) - edgeY(p.vb)};
            if (dst.w <= 0 || dst.h <= 0) return;
            const int sx0 = static_cast<int>(std::lround(p.inTile.x * tw));
            const int sx1 = static_cast<int>(std::lround((p.inTile.x + p.inTile.width) * tw));
            const int sy0 = static_cast<int>(std::lround(p.inTile.y * th));
            const int sy1 = static_cast<int>(std::lround((p.inTile.y + p.inTile.height) * th));
            Op op;
            op.kind = Op::Kind::Copy;
            op.texture = tex->texture;
            op.textureId = tex->id;
            op.blend = blend;
            op.color = c;
            op.wholeSource = false;
            op.source = {sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
            op.target = {static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w), static_cast<float>(dst.h)};
            op.scaled = op.source.w != dst.w || op.source.h != dst.h;
            RecordCopy(op, *tex);
        });
        return;
    }
    ForEachTilePiece(uv, [&](const TilePiece& p) {
        const Rect piece{r.x + (p.ua - u0) * tileW, r.y + (p.va - v0) * tileH, (p.ub - p.ua) * tileW, (p.vb - p.va) * tileH};
        DrawQuad(tex, m, piece, p.inTile, color);
    });
}

void SdlRenderer::DrawLabel(const Label& label, const Mat4& m) {
    if (label.text.empty() || label.color.a <= 0.002f) return;
    const SceneObject& o = label.Object();
    const float sx = ColumnLength(m, 0), sy = ColumnLength(m, 1);
    if (sx < 1e-4f || sy < 1e-4f) return;
    const Rect r = o.LocalRect();
    int h = 0, v = 0;
    SplitAlignment(label.alignment, h, v);
    const int basePx = std::max(1, static_cast<int>(std::lround(label.fontSize * sy)));
    const int boxW = std::max(1, static_cast<int>(std::lround(r.width * sx)));
    const int boxH = std::max(1, static_cast<int>(std::lround(r.height * sy)));
    const int wrapW = label.wrap ? boxW : 0;
    const bool outlined = label.outlineColor.a > 0;
    // Colours are baked in with an outline, and always for the software renderer.
    const bool baked = outlined || software_;
    const SDL_Color color = ToSdl(label.color), outline = ToSdl(label.outlineColor);
    const float minPx = label.minFontSize * sy;
    // A label drawn as it was last frame finds its texture without building the key.
    if (labels_.size() > 8192) labels_.clear();
    LabelLookup& last = labels_[&label];
    const auto sameRgb = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    const auto sameColor = [&](SDL_Color a, SDL_Color b) { return sameRgb(a, b) && a.a == b.a; };
    const Texture* tex = nullptr;
    if (last.texture && last.generation == generation_ && last.basePx == basePx && last.wrapW == wrapW && last.boxW == boxW &&
        last.boxH == boxH && last.minPx == minPx && last.bold == label.bold && last.autoSize == label.autoSize && last.h == h &&
        last.baked == baked && (!baked || (sameRgb(last.color, color) && sameColor(last.outline, outline))) && last.text == label.text) {
        last.texture->lastUse = frame_;
        tex = last.texture;
    }
    if (!tex) {
        std::string key = "L|" + label.text + "|" + std::to_string(basePx) + "|" + std::to_string(wrapW) + "|" +
                          (label.bold ? "b" : "r") + std::to_string(h);
        if (label.autoSize)
            key += "|fit" + std::to_string(minPx) + "x" + std::to_string(boxW) + "x" + std::to_string(boxH);
        if (baked) {
            // Baked text carries its colours; otherwise it is white and tinted when drawn.
            const SDL_Color c = color, oc = outline;
            key += "|o" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ":" +
                   std::to_string(oc.r) + "," + std::to_string(oc.g) + "," + std::to_string(oc.b) + "," + std::to_string(oc.a);
        }
        if (auto it = textures_.find(key); it != textures_.end()) {
            it->second.lastUse = frame_;
            tex = &it->second;
        } else {
            TextStyle style;
            style.pixelSize = label.autoSize
                                  ? text_->FitSize(label.text, label.bold, basePx,
                                                   static_cast<int>(std::lround(label.minFontSize * sy)), wrapW, boxW, boxH)
                                  : basePx;
            style.bold = label.bold;
            style.align = h;
            if (baked) style.color = {label.color.r, label.color.g, label.color.b, 1};
            if (outlined) {
                style.outlineColor = label.outlineColor;
                style.outlinePixels = std::max(1, style.pixelSize / 14);
            }
            // Kept between runs like pictures: the key says everything the text is drawn from but
            // the fonts.
            const std::string print = key + "\n" + text_->FontIdentity();
            std::optional<Prepared> kept;
            if (auto found = keptTextures_.FindNoted(print, 0, 0)) kept = Prepared::FromNote(std::move(found->image), found->note);
            if (kept) {
                tex = Create(key, std::move(*kept));
            } else {
                Prepared p = Prepare(text_->Render(label.text, style, wrapW).image, false);
                keptTextures_.StoreNoted(print, 0, 0, p.pixels, p.Note());
                tex = Create(key, std::move(p));
            }
        }
        last = {label.text, basePx, wrapW, boxW, boxH, minPx, label.bold, label.autoSize, h, baked, color, outline, generation_,
                const_cast<Texture*>(tex)};
    }
    if (!tex->texture) return;
    const float w = static_cast<float>(tex->width) / sx, hh = static_cast<float>(tex->height) / sy;
    const float x = h < 0 ? r.x : h > 0 ? r.x + r.width - w : r.x + (r.width - w) / 2;
    const float y = v > 0 ? r.y + r.height - hh : v < 0 ? r.y : r.y + (r.height - hh) / 2;
    const Color tint = baked ? Color{1, 1, 1, label.color.a} : label.color;
    DrawQuad(tex, m, {x, y, w, hh}, {0, 0, 1, 1}, tint, false, true);
}

void SdlRenderer::DrawWorldSprites(World& world) {
    Camera* camera = camera_;
    if (!camera) return;
    struct Item {
        float depth;
        WorldSprite* sprite;
    };
    std::vector<Item> items;
    for (WorldSprite* s : world.FindComponents<WorldSprite>(true))
        if (s->IsActive()) items.push_back({camera->Depth(s->Object().WorldPosition()), s});
    // Painter's order: far (larger depth) first; ties keep tree order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    const float H = static_cast<float>(outputHeight_);
    auto toSdl = [&](Vec2 s) { return Vec2{s.x, H - s.y}; };
    for (const Item& it : items) {
        const WorldSprite& s = *it.sprite;
        const SceneObject& o = s.Object();
        owner_ = &s;
        pieces_ = 0;
        Vec2 p[4];
        const float hw = s.size.x * 0.5f, hd = s.size.y * 0.5f;
        if (s.flat) {
            const Mat4 m = o.WorldMatrix();
            // Bottom-left, top-left, top-right, bottom-right of the picture lying on the board,
            // its top edge towards +z.
            const Vec3 local[4] = {{-hw, 0, -hd}, {-hw, 0, hd}, {hw, 0, hd}, {hw, 0, -hd}};
            for (int i = 0; i < 4; ++i) p[i] = toSdl(camera->WorldToScreen(m.TransformPoint(local[i])));
        } else {
            // Standing up, facing the camera, its bottom edge on its position.
            const Mat4 m = o.WorldMatrix();
            const float scale = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2]);
            const Vec2 base = camera->WorldToScreen(o.WorldPosition());
            const float w = s.size.x * camera->EffectiveZoom() * scale, h = s.size.y * camera->EffectiveZoom() * scale;
            p[0] = toSdl({base.x - w / 2, base.y});
            p[1] = toSdl({base.x - w / 2, base.y + h});
            p[2] = toSdl({base.x + w / 2, base.y + h});
            p[3] = toSdl({base.x + w / 2, base.y});
        }
        const float edgeW = std::max((p[2] - p[1]).Length(), (p[3] - p[0]).Length());
        const float edgeH = std::max((p[1] - p[0]).Length(), (p[2] - p[3]).Length());
        if (edgeW < 0.5f && edgeH < 0.5f) continue;
        // Board pictures are resampled by the geometry anyway; a smaller texture keeps the
        // software triangle filler within its fixed-point range on large screens.
        const float texW = std::min(edgeW, kMaxWorldTexture), texH = std::min(edgeH, kMaxWorldTexture);
        const Texture* tex = s.sprite.empty() ? nullptr : Picture(&s, s.sprite, texW, texH, {1, 1, 1, 1}, false);
        if (tex && !tex->texture) continue;
        if (s.color.a <= 0.002f) continue;
        DrawCorners(tex, p, {0, 0, 1, 1}, s.color, SDL_BLENDMODE_BLEND);
    }
}

}  // namespace engine
