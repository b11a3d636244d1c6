// Each kind of picture drawn: quads placed by a matrix, images, tiled texture images, labels,
// video surfaces, and world sprites through the isometric camera.
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlDrawing.h"
#include "engine/backend/sdl/SdlPictures.h"
#include "engine/backend/sdl/SdlQuads.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldSprite.h"
#include "engine/video/TheoraVideo.h"
#include "engine/world/World.h"

namespace engine {

using namespace sdl_drawing;

namespace {

constexpr float kHighlightStrength = 0.35f;  // alpha of the additive glow pass
constexpr float kMaxWorldTexture = 512;      // pixels per side of a world picture's texture

// Horizontal (-1, 0, 1) and vertical (1 top, 0 middle, -1 bottom) parts of an alignment.
void SplitAlignment(TextAlign a, int& h, int& v) {
    // The arithmetic relies on TextAlign counting row by row from the top left. Value 0 gives h
    // -1, v 1 (top left); value 5 gives h 5 % 3 - 1 = 1 and v 1 - 1 = 0 (right, middle).
    const int i = static_cast<int>(a);
    h = i % 3 - 1;
    v = 1 - i / 3;
}

}  // namespace

// Corners come out as bottom-left, top-left, top-right, bottom-right of the local rectangle, an
// order DrawCorners() depends on for its texture coordinates. Local y runs up and output y runs
// down, hence the flip: with an output 1080 high, y 100 becomes 980.
void SdlRenderer::OutputCorners(const Mat4& m, const Rect& r, Vec2 p[4]) const {
    const Vec3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 w = m.TransformPoint(local[i]);
        p[i] = {w.x, static_cast<float>(outputHeight_) - w.y};
    }
}

// Tests the box around the four corners, not the quad itself, so a rotated quad that only nearly
// touches the view still counts as visible. The answer may be wrong in that direction only: true
// means nothing of it can show.
bool SdlRenderer::OutOfSight(const Mat4& m, const Rect& r) const {
    Vec2 p[4];
    OutputCorners(m, r, p);
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const float x = p[i].x, y = p[i].y;
        // A corner that is not a finite number cannot be compared with the view, so the quad is
        // treated as visible.
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        x0 = i == 0 ? x : std::min(x0, x); x1 = i == 0 ? x : std::max(x1, x);
        y0 = i == 0 ? y : std::min(y0, y); y1 = i == 0 ? y : std::max(y1, y);
    }
    // A draw's bounds reach a pixel past its rectangle, and snapping moves it by up to one more.
    constexpr float kSlack = 4;
    PixelRect sight{0, 0, outputWidth_, outputHeight_};
    // Only the last clip on the stack is used, cut to the output. If nothing is left of it,
    // everything is out of sight.
    if (!clips_.empty()) sight = sight.Intersection({clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h});
    return sight.Empty() || x1 + kSlack < static_cast<float>(sight.x) || x0 - kSlack > static_cast<float>(sight.x + sight.w) ||
           y1 + kSlack < static_cast<float>(sight.y) || y0 - kSlack > static_cast<float>(sight.y + sight.h);
}

// Records four free corners as one geometry op; a null texture gives a plain coloured quad with
// texture id 0. The blend mode is used as passed, so the caller must already have weighed alpha
// and opacity.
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

// Takes one of two routes. An upright rectangle showing a whole texture, or none, becomes a Copy
// or Fill op with a pixel rectangle; anything rotated, or showing part of a texture, goes to
// DrawCorners(). The rectangle is in local units with y up, and uv has v running down from the
// top.
void SdlRenderer::DrawQuad(const Texture* tex, const Mat4& m, Rect r, Rect uv, Color color, bool additive, bool snap) {
    // One step of 8-bit alpha is 1/255, about 0.0039, so what is dropped here is at most about
    // half a step.
    if (color.a <= 0.002f) return;
    // A null tex asks for a plain colour, but a Texture without an SDL texture has nothing to
    // show. Without this test it would pass for a plain colour below and paint a solid rectangle.
    if (tex && !tex->texture) return;
    if (tex) {
        // A cropped picture covers only its kept part of the rectangle (y up here, down there).
        const Rect& f = tex->part;
        // With a rectangle 100 high and a kept part at y 0.1, height 0.5, the part lies 100 * (1 -
        // 0.1 - 0.5) = 40 above the bottom edge and is 50 high.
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
        // Corners 0 and 2 are opposite each other. Taking the smaller coordinate and the absolute
        // difference keeps the size positive when the matrix mirrors the picture; the mirroring
        // itself is put back through op.flip.
        SDL_FRect dst{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::fabs(p[2].x - p[0].x), std::fabs(p[2].y - p[0].y)};
        if (snap) { dst.x = std::round(dst.x); dst.y = std::round(dst.y); }
        // A texture rasterised at the drawn size is copied pixel for pixel, never resampled.
        if (t && std::fabs(dst.w - static_cast<float>(tex->width)) <= 1 && std::fabs(dst.h - static_cast<float>(tex->height)) <= 1) {
            // The texture is centred on the wanted rectangle and then rounded. A target at x 10.3,
            // 100.8 wide, with a texture 100 wide lands at round(10.3 + 0.4) = 11 and is 100 wide.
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

// Uploads the current frame if the shared texture does not hold it yet, then draws it through
// DrawQuad() like any other picture. Surfaces shown in turn share one texture, so each change of
// surface costs an upload.
void SdlRenderer::DrawVideo(VideoSurface& surface, const Mat4& m) {
    const VideoFrame* frame = surface.CurrentFrame();
    if (!frame || frame->width <= 0 || frame->height <= 0) return;
    // One streaming texture, refilled only when the surface or its picture changes.
    if (!video_.texture || video_.width != frame->width || video_.height != frame->height) {
        if (video_.texture) SDL_DestroyTexture(video_.texture);
        // Clearing the record also forgets the surface and frame number, so the new texture is
        // filled below. If creating it fails, the record stays empty and the next call tries
        // again.
        video_ = {};
        video_.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, frame->width,
                                           frame->height);
        if (!video_.texture) return;
        SDL_SetTextureScaleMode(video_.texture, SDL_ScaleModeLinear);
        video_.width = frame->width;
        video_.height = frame->height;
    }
    if (video_.surface != &surface || video_.number != frame->number) {
        // The planes must be packed without padding: for a frame 640 wide, a row of y takes 640
        // bytes and a row of u or v takes 320.
        SDL_UpdateYUVTexture(video_.texture, nullptr, frame->y.data(), frame->width, frame->u.data(), frame->width / 2,
                             frame->v.data(), frame->width / 2);
        video_.surface = &surface;
        video_.number = frame->number;
        // The SDL texture stays the same while its contents change, so a fresh id tells ops drawn
        // from this frame apart from those drawn from an earlier one.
        video_.id = ++nextTextureId_;
    }
    video_.lastUse = frame_;
    const SceneObject& o = surface.Object();
    // A temporary record lets DrawQuad() treat the streaming texture as a normal one. IYUV has no
    // alpha channel, so it is marked opaque and copied without blending.
    Texture tex;
    tex.texture = video_.texture;
    tex.id = video_.id;
    tex.width = frame->width;
    tex.height = frame->height;
    tex.opaque = true;
    // The picture keeps its shape inside the surface's rectangle.
    Rect r = o.LocalRect();
    // The smaller ratio wins, so the whole frame fits. A 640 x 480 frame in a 1920 x 1080
    // rectangle has ratios 3 and 2.25; it becomes 1440 x 1080 with 240 left free on either side.
    const float s = std::min(r.width / static_cast<float>(frame->width), r.height / static_cast<float>(frame->height));
    const float w = static_cast<float>(frame->width) * s, h = static_cast<float>(frame->height) * s;
    r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    DrawQuad(&tex, m, r, {0, 0, 1, 1}, {1, 1, 1, 1});
}

// Fits the rectangle first, then tests visibility, and only then asks for the texture, so an image
// out of sight never reaches Picture().
void SdlRenderer::DrawImage(const Image& image, const Mat4& m) {
    const SceneObject& o = image.Object();
    // The column lengths are output pixels per local unit along each axis, and rotation does not
    // change them. They turn local sizes into the pixel size the texture is wanted at.
    const float sx = ColumnLength(m, 0), sy = ColumnLength(m, 1);
    Rect r = o.LocalRect();
    if (r.width * sx < 0.5f || r.height * sy < 0.5f) return;
    // Without a sprite the image is a plain rectangle in its colour; the aspect rule and the
    // highlight do not apply to it.
    if (image.sprite.empty()) {
        DrawQuad(nullptr, m, r, {0, 0, 1, 1}, image.color);
        return;
    }
    if (image.preserveAspect) {
        // When the natural size is unknown or not positive, the picture is stretched over the
        // whole rectangle instead.
        if (auto natural = pictures_->NaturalSize(image.sprite); natural && natural->x > 0 && natural->y > 0) {
            const float s = std::min(r.width / natural->x, r.height / natural->y);
            const float w = natural->x * s, h = natural->y * s;
            r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
    }
    if (OutOfSight(m, r)) return;
    const bool baked = BakesTint(image.color);
    const Texture* tex = Picture(&image, image.sprite, r.width * sx, r.height * sy, image.color, true);
    // A baked tint is already in the texels, so drawing with the colour again would tint twice.
    // Only alpha is left to apply when drawing.
    const Color color = baked ? Color{1, 1, 1, image.color.a} : image.color;
    DrawQuad(tex, m, r, {0, 0, 1, 1}, color);
    // The glow is the same quad drawn a second time and added to the first. It follows the image's
    // own alpha: at alpha 0.8 the pass uses 0.8 * 0.35 = 0.28.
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
    // Floor and ceil give the cells the rectangle touches, also for negative offsets. From u 0.5
    // to 2.5 the cells are 0, 1 and 2, cut to 0.5..1, 1..2 and 2..2.5.
    const int i0 = static_cast<int>(std::floor(u0)), i1 = static_cast<int>(std::ceil(u1));
    const int j0 = static_cast<int>(std::floor(v0)), j1 = static_cast<int>(std::ceil(v1));
    for (int j = j0; j < j1; ++j) {
        // A row cut to v 2..2.25 lies in cell j = 2 and shows y 1 - 0.25 = 0.75, height 0.25: the
        // bottom quarter of the picture.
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

// The size of uvRect says how many copies of the picture fill the rectangle, and its position
// where the first one is cut. The copies are drawn one by one, as whole-pixel copies for an
// upright software drawing and through DrawQuad() otherwise.
void SdlRenderer::DrawTextureImage(const TextureImage& ti, const Mat4& m) {
    const SceneObject& o = ti.Object();
    const float sx = ColumnLength(m, 0), sy = ColumnLength(m, 1);
    const Rect r = o.LocalRect();
    Rect uv = ti.uvRect;
    // Keeping the shape holds the number of rows and works out the columns. A 300 x 100 rectangle
    // with uv.height 1 and a 200 x 100 picture has copies 200 wide, so uv.width becomes 300 / 200
    // = 1.5.
    if (ti.preserveAspect && uv.height > 0 && r.height > 0 && !ti.texture.empty())
        if (auto natural = pictures_->NaturalSize(ti.texture); natural && natural->x > 0 && natural->y > 0)
            uv.width = r.width / (r.height / uv.height * natural->x / natural->y);
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes; the divisions
    // below need both to be positive.
    if (ti.texture.empty() || !(uv.width > 0) || !(uv.height > 0) || r.width * sx < 0.5f || r.height * sy < 0.5f) {
        if (ti.texture.empty()) DrawQuad(nullptr, m, r, {0, 0, 1, 1}, ti.color);
        return;
    }
    // One copy of the picture spans tileW x tileH local units.
    const float tileW = r.width / uv.width, tileH = r.height / uv.height;
    // The texture is asked for at the size of one copy, not of the whole rectangle: 600 pixels
    // across with three copies asks for 200.
    const Texture* tex = Picture(&ti, ti.texture, tileW * sx, tileH * sy, ti.color, false);
    const Color color = BakesTint(ti.color) ? Color{1, 1, 1, ti.color.a} : ti.color;
    // These ranges count the cells ForEachTilePiece() will visit and must be worked out the same
    // way there. An image needing more than kMaxTiles cells is not drawn at all.
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    const int i0 = static_cast<int>(std::floor(u0)), i1 = static_cast<int>(std::ceil(u1));
    const int j0 = static_cast<int>(std::floor(v0)), j1 = static_cast<int>(std::ceil(v1));
    if (static_cast<long>(i1 - i0) * static_cast<long>(j1 - j0) > kMaxTiles) return;
    if (software_ && tex->texture && IsAxisAligned(m) && m.m[0] > 0 && m.m[5] > 0) {
        // The software renderer leaves hairline gaps between triangles that share an edge, so
        // its pieces are whole-pixel copies whose edges are rounded once and shared.
        const float H = static_cast<float>(outputHeight_);
        // Neighbouring pieces compute their common edge from the same u or v, so it rounds to the
        // same pixel. Copies 33.4 pixels wide starting at 0 get edges 0, 33, 67 and 100: widths of
        // 33, 34 and 33 with no gap or overlap.
        auto edgeX = [&](float u) { return static_cast<int>(std::lround(m.m[0] * (r.x + (u - u0) * tileW) + m.m[12])); };
        auto edgeY = [&](float v) { return static_cast<int>(std::lround(H - (m.m[5] * (r.y + (v - v0) * tileH) + m.m[13]))); };
        const SDL_Color c = ToSdl(color);
        // This path records its ops without DrawQuad(), so it needs its own test for a colour that
        // shows nothing.
        if (c.a == 0) return;
        const SDL_BlendMode blend = tex->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
        ForEachTilePiece(uv, [&](const TilePiece& p) {
            // Output y runs down, so the piece's upper edge comes from vb, the larger v. The
            // positive scales required above keep width and height from turning negative.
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
            // A thin slice can have both its edges round to the same texel; it still gets a source
            // one texel wide or high.
            op.source = {sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
            op.target = {static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w), static_cast<float>(dst.h)};
            op.scaled = op.source.w != dst.w || op.source.h != dst.h;
            RecordCopy(op, *tex);
        });
        return;
    }
    // A whole copy under an upright matrix still takes DrawQuad()'s rectangle route; cut or
    // rotated pieces become geometry.
    ForEachTilePiece(uv, [&](const TilePiece& p) {
        const Rect piece{r.x + (p.ua - u0) * tileW, r.y + (p.va - v0) * tileH, (p.ub - p.ua) * tileW, (p.vb - p.va) * tileH};
        DrawQuad(tex, m, piece, p.inTile, color);
    });
}

// Looks for the text's texture in four places, cheapest first: the label's record from its last
// drawing, the live textures by key, the kept textures, and at last the text renderer. The result
// is then placed in the label's box by its alignment.
void SdlRenderer::DrawLabel(const Label& label, const Mat4& m) {
    if (label.text.empty() || label.color.a <= 0.002f) return;
    const SceneObject& o = label.Object();
    const float sx = ColumnLength(m, 0), sy = ColumnLength(m, 1);
    // The texture's size is divided by these scales further down, so a label squeezed to nothing
    // has to stop here.
    if (sx < 1e-4f || sy < 1e-4f) return;
    const Rect r = o.LocalRect();
    int h = 0, v = 0;
    SplitAlignment(label.alignment, h, v);
    const int basePx = std::max(1, static_cast<int>(std::lround(label.fontSize * sy)));
    const int boxW = std::max(1, static_cast<int>(std::lround(r.width * sx)));
    const int boxH = std::max(1, static_cast<int>(std::lround(r.height * sy)));
    // Without wrapping the box width stays out of the key, so resizing the box of a label without
    // auto-size still finds the same texture.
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
    // The stored pointer is followed only while generation_ is the one it was stored under.
    // Everything that shapes the texels is compared; the label's own alpha is left out because it
    // is applied when drawing, so a fading label keeps its texture.
    if (last.texture && last.generation == generation_ && last.basePx == basePx && last.wrapW == wrapW && last.boxW == boxW &&
        last.boxH == boxH && last.minPx == minPx && last.bold == label.bold && last.autoSize == label.autoSize && last.h == h &&
        last.baked == baked && (!baked || (sameRgb(last.color, color) && sameColor(last.outline, outline))) && last.text == label.text) {
        last.texture->lastUse = frame_;
        tex = last.texture;
    }
    if (!tex) {
        // Vertical alignment is not part of the key, since it only moves the finished quad.
        // Horizontal alignment is, because it sets the lines against each other inside the
        // texture.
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
            // With this frame's time used up, the label is skipped. Its record is left as it was,
            // so the next drawing searches again.
            if (OutOfTime()) return;
            TextStyle style;
            style.pixelSize = label.autoSize
                                  ? text_->FitSize(label.text, label.bold, basePx,
                                                   static_cast<int>(std::lround(label.minFontSize * sy)), wrapW, boxW, boxH)
                                  : basePx;
            style.bold = label.bold;
            style.align = h;
            // The text is baked at full alpha and the label's alpha goes into the tint at the end,
            // so the fade is not applied twice.
            if (baked) style.color = {label.color.r, label.color.g, label.color.b, 1};
            if (outlined) {
                style.outlineColor = label.outlineColor;
                // The outline grows with the text but never falls below one pixel: size 28 gives
                // 2, and size 10 gives 0, raised to 1.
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
                // Storing has to come before the next line, which moves the pixels out of p.
                keptTextures_.StoreNoted(print, 0, 0, p.pixels, p.Note());
                tex = Create(key, std::move(p));
            }
        }
        last = {label.text, basePx, wrapW, boxW, boxH, minPx, label.bold, label.autoSize, h, baked, color, outline, generation_,
                const_cast<Texture*>(tex)};
    }
    if (!tex->texture) return;
    // Turns the texture's pixels back into local units, so that the matrix scales them to the size
    // they were rendered at: 120 pixels at scale 1.5 are 80 units, drawn as 120 again. DrawQuad()
    // can then copy them unscaled.
    const float w = static_cast<float>(tex->width) / sx, hh = static_cast<float>(tex->height) / sy;
    const float x = h < 0 ? r.x : h > 0 ? r.x + r.width - w : r.x + (r.width - w) / 2;
    const float y = v > 0 ? r.y + r.height - hh : v < 0 ? r.y : r.y + (r.height - hh) / 2;
    const Color tint = baked ? Color{1, 1, 1, label.color.a} : label.color;
    DrawQuad(tex, m, {x, y, w, hh}, {0, 0, 1, 1}, tint, false, true);
}

// Collects the active sprites, sorts them by depth, and turns each into four output corners that
// go straight to DrawCorners(). Without a camera nothing is drawn.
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
            // Each corner is projected on its own, so the flat picture takes on the slant of the
            // board.
            for (int i = 0; i < 4; ++i) p[i] = toSdl(camera->WorldToScreen(m.TransformPoint(local[i])));
        } else {
            // Standing up, facing the camera, its bottom edge on its position.
            const Mat4 m = o.WorldMatrix();
            // The length of the matrix's first column is the scale along x, and it is used for
            // both width and height. A standing sprite ignores its rotation and its other scales.
            const float scale = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2]);
            const Vec2 base = camera->WorldToScreen(o.WorldPosition());
            // A sprite 2 units wide at zoom 50 and scale 1.5 is 2 * 50 * 1.5 = 150 pixels wide.
            const float w = s.size.x * camera->EffectiveZoom() * scale, h = s.size.y * camera->EffectiveZoom() * scale;
            p[0] = toSdl({base.x - w / 2, base.y});
            p[1] = toSdl({base.x - w / 2, base.y + h});
            p[2] = toSdl({base.x + w / 2, base.y + h});
            p[3] = toSdl({base.x + w / 2, base.y});
        }
        // Opposite edges can differ once projected, so the longer of each pair sets the texture
        // size. A sprite is dropped only if both directions are under half a pixel; a thin but
        // long one is still drawn.
        const float edgeW = std::max((p[2] - p[1]).Length(), (p[3] - p[0]).Length());
        const float edgeH = std::max((p[1] - p[0]).Length(), (p[2] - p[3]).Length());
        if (edgeW < 0.5f && edgeH < 0.5f) continue;
        // Board pictures are resampled by the geometry anyway; a smaller texture keeps the
        // software triangle filler within its fixed-point range on large screens.
        const float texW = std::min(edgeW, kMaxWorldTexture), texH = std::min(edgeH, kMaxWorldTexture);
        // The picture is asked for in plain white and the sprite's colour is applied at the
        // corners, so a change of colour needs no other texture. An empty sprite name leaves tex
        // null and draws a plain quad.
        const Texture* tex = s.sprite.empty() ? nullptr : Picture(&s, s.sprite, texW, texH, {1, 1, 1, 1}, false);
        if (tex && !tex->texture) continue;
        if (s.color.a <= 0.002f) continue;
        DrawCorners(tex, p, {0, 0, 1, 1}, s.color, SDL_BLENDMODE_BLEND);
    }
}

}  // namespace engine
