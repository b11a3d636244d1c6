// What the renderer draws, recorded as operations: issued within the rectangles that changed,
// compared with the last frame's, and the still layers kept in one picture replayed beneath.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlQuads.h"

namespace engine {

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
    if (ahead_) return;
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
    if (ahead_) return;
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

}  // namespace engine
