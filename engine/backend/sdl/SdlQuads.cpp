#include "engine/backend/sdl/SdlQuads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The filler's product is (triangle area in half pixels, 8 x pixels) x texel coordinate and must
// stay below 2^31; half of that leaves room for the rounding of the corners to whole pixels.
constexpr double kMostProduct = 1073741824.0;
// Beyond this many pieces a side the quad is absurdly large (tens of thousands of pixels); it is
// left undrawn rather than let the filler read outside the picture.
constexpr int kMostPiecesPerSide = 128;

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Uint8 Lerp(Uint8 a, Uint8 b, float t) {
    return static_cast<Uint8>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

SDL_Color Lerp(SDL_Color a, SDL_Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.color, b.color, t), Lerp(a.tex_coord, b.tex_coord, t)};
}

// The cuts along one side: parameters from 0 to 1 and, when the side runs along one texture axis
// of `texels` texels from `from` (in texels), the texture coordinate of each cut on whole texels.
struct Cuts {
    std::vector<float> at;
    std::vector<float> coordinate;  // empty: follow the quad's own interpolation
};

Cuts CutSide(int pieces, float from, float to, float texels) {
    Cuts c;
    const float span = to - from;
    const bool snap = texels > 0 && std::fabs(span) >= static_cast<float>(pieces);
    for (int k = 0; k <= pieces; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(pieces);
        if (snap && k > 0 && k < pieces) {
            const float whole = std::round(from + span * t);
            t = (whole - from) / span;
            // A quarter texel in, so SDL's rounding down of the coordinate lands on this texel.
            c.coordinate.push_back((whole + 0.25f) / texels);
        } else if (snap) {
            c.coordinate.push_back((from + span * t) / texels);
        }
        c.at.push_back(t);
    }
    return c;
}

}  // namespace

void RenderQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex v[4], bool software) {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    int width = 0, height = 0;
    if (!software || !texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) {
        SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
        return;
    }
    // Twice the quad's area (shoelace), in pixels.
    double twiceArea = 0;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint& p = v[i].position;
        const SDL_FPoint& q = v[(i + 1) % 4].position;
        twiceArea += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    twiceArea = std::fabs(twiceArea);
    if (!std::isfinite(twiceArea)) return;
    // Each of the 2 n^2 triangles has twice its area in pixels = twiceArea / (2 n^2), times 4 in
    // the filler's half pixels, times the largest texel coordinate.
    const double product = twiceArea * 2.0 * static_cast<double>(std::max(width, height));
    if (product < kMostProduct) {
        SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
        return;
    }
    const int pieces = static_cast<int>(std::ceil(std::sqrt(product / kMostProduct)));
    if (pieces > kMostPiecesPerSide) return;

    // v[0] -> v[3] is one side ("across"), v[0] -> v[1] the other ("up"). Our quads map each side
    // onto one texture axis; then the cuts fall on whole texels.
    const SDL_FPoint t0 = v[0].tex_coord, t1 = v[1].tex_coord, t3 = v[3].tex_coord;
    const bool acrossIsU = t0.y == t3.y && v[1].tex_coord.y == v[2].tex_coord.y;
    const bool upIsV = t0.x == t1.x && v[3].tex_coord.x == v[2].tex_coord.x;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Cuts across = acrossIsU && upIsV ? CutSide(pieces, t0.x * w, t3.x * w, w) : CutSide(pieces, 0, 1, 0);
    const Cuts up = acrossIsU && upIsV ? CutSide(pieces, t0.y * h, t1.y * h, h) : CutSide(pieces, 0, 1, 0);

    std::vector<SDL_Vertex> grid;
    grid.reserve(static_cast<size_t>((pieces + 1) * (pieces + 1)));
    for (int i = 0; i <= pieces; ++i) {
        const float a = across.at[static_cast<size_t>(i)];
        const SDL_Vertex bottom = Lerp(v[0], v[3], a), top = Lerp(v[1], v[2], a);
        for (int j = 0; j <= pieces; ++j) {
            SDL_Vertex p = Lerp(bottom, top, up.at[static_cast<size_t>(j)]);
            if (!across.coordinate.empty()) p.tex_coord.x = across.coordinate[static_cast<size_t>(i)];
            if (!up.coordinate.empty()) p.tex_coord.y = up.coordinate[static_cast<size_t>(j)];
            grid.push_back(p);
        }
    }
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(pieces * pieces * 6));
    const int row = pieces + 1;
    for (int i = 0; i < pieces; ++i)
        for (int j = 0; j < pieces; ++j) {
            // The piece's corners in the quad's own order, so each keeps its winding.
            const int c0 = i * row + j, c1 = c0 + 1, c2 = c1 + row, c3 = c0 + row;
            for (int k : {c0, c1, c2, c0, c2, c3}) indices.push_back(k);
        }
    SDL_RenderGeometry(renderer, texture, grid.data(), static_cast<int>(grid.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

namespace {

// Whether the filler below can draw this: a 32-bit target and streaming texture keeping red,
// green and blue in the same bits, a blend it knows and one colour at all four corners. Gives
// the texture's format and size.
bool Fillable(const SDL_Surface* target, SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex v[4], Uint32& format,
              int& tw, int& th) {
    if (!target || !texture || target->format->BytesPerPixel != 4) return false;
    const Uint32 targetFormat = target->format->format;
    if (targetFormat != SDL_PIXELFORMAT_RGB888 && targetFormat != SDL_PIXELFORMAT_ARGB8888) return false;
    int access = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING || tw <= 0 || th <= 0)
        return false;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    if (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
    const SDL_Color c = v[0].color;
    for (int i = 1; i < 4; ++i)
        if (v[i].color.r != c.r || v[i].color.g != c.g || v[i].color.b != c.b || v[i].color.a != c.a) return false;
    return true;
}

// A parallelogram (what a rotated, scaled or sheared rectangle becomes), in its corners and in
// its texture coordinates, so one affine map takes a pixel to its texel.
bool IsParallelogram(const SDL_Vertex v[4]) {
    const auto near = [](float a, float b) { return std::fabs(a - b) <= 0.01f; };
    return near(v[0].position.x + v[2].position.x, v[1].position.x + v[3].position.x) &&
           near(v[0].position.y + v[2].position.y, v[1].position.y + v[3].position.y) &&
           near(v[0].tex_coord.x + v[2].tex_coord.x, v[1].tex_coord.x + v[3].tex_coord.x) &&
           near(v[0].tex_coord.y + v[2].tex_coord.y, v[1].tex_coord.y + v[3].tex_coord.y);
}

// The pixels a pixel centre is tested for: the quad's bounds within the clip and the target.
// False when the corners lie absurdly far out.
bool PixelsToTest(const SDL_Vertex v[4], const SDL_Rect& clip, const SDL_Surface* target, SDL_Rect& area) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x); x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y); y1 = std::max(y1, v[i].position.y);
    }
    if (!(x0 > -1e6f && x1 < 1e6f && y0 > -1e6f && y1 < 1e6f)) return false;
    const int left = std::max({clip.x, 0, static_cast<int>(std::floor(x0))});
    const int right = std::min({clip.x + clip.w, target->w, static_cast<int>(std::ceil(x1)) + 1});
    const int top = std::max({clip.y, 0, static_cast<int>(std::floor(y0))});
    const int bottom = std::min({clip.y + clip.h, target->h, static_cast<int>(std::ceil(y1)) + 1});
    area = {left, top, right - left, bottom - top};
    return true;
}

// Takes a pixel centre (x, y) to the quad's own coordinates, a = a0 + ax x + ay y across from
// v[0] to v[3] and b likewise up from v[0] to v[1] (inside when both are in [0, 1)), and to
// its texel, u and v the same way in texels.
struct QuadMap {
    double ax, ay, a0, bx, by, b0;
    double ux, uy, u0, vx, vy, v0;
};

QuadMap MapOf(const SDL_Vertex v[4], double det, int tw, int th) {
    const SDL_FPoint p0 = v[0].position, e1{v[3].position.x - p0.x, v[3].position.y - p0.y},
                     e2{v[1].position.x - p0.x, v[1].position.y - p0.y};
    QuadMap m{};
    m.ax = e2.y / det, m.ay = -e2.x / det, m.bx = -e1.y / det, m.by = e1.x / det;
    m.a0 = -(m.ax * p0.x + m.ay * p0.y), m.b0 = -(m.bx * p0.x + m.by * p0.y);
    const SDL_FPoint t0 = v[0].tex_coord, ta{v[3].tex_coord.x - t0.x, v[3].tex_coord.y - t0.y},
                     tb{v[1].tex_coord.x - t0.x, v[1].tex_coord.y - t0.y};
    m.ux = (ta.x * m.ax + tb.x * m.bx) * tw, m.uy = (ta.x * m.ay + tb.x * m.by) * tw;
    m.u0 = (t0.x + ta.x * m.a0 + tb.x * m.b0) * tw;
    m.vx = (ta.y * m.ax + tb.y * m.bx) * th, m.vy = (ta.y * m.ay + tb.y * m.by) * th;
    m.v0 = (t0.y + ta.y * m.a0 + tb.y * m.b0) * th;
    return m;
}

// How a texel is put down: the quad's one colour, its blend, and whether texels' alpha counts.
struct Paint {
    SDL_Color color;
    SDL_BlendMode blend;
    bool opaqueTexels;
    bool tinted;
};

// One row of the target, pixels [left, right) at height y, as SDL's filler would put them down.
void FillRow(Uint32* out, int y, int left, int right, const QuadMap& m, const Uint8* pixels, int pitch, int tw, int th,
             const Paint& paint) {
    const SDL_Color c = paint.color;
    const SDL_BlendMode blend = paint.blend;
    // Every pixel decides from its own centre alone, so a quad drawn in pieces of the screen
    // shows the same pixels as one drawn whole.
    const double py = y + 0.5;
    const double ar = m.a0 + m.ay * py, br = m.b0 + m.by * py, ur = m.u0 + m.uy * py, vr = m.v0 + m.vy * py;
    for (int x = left; x < right; ++x) {
        const double px = x + 0.5;
        const double a = ar + m.ax * px, b = br + m.bx * px;
        if (a < 0 || a >= 1 || b < 0 || b >= 1) continue;
        const int tx = std::clamp(static_cast<int>(std::floor(ur + m.ux * px)), 0, tw - 1);
        const int ty = std::clamp(static_cast<int>(std::floor(vr + m.vx * px)), 0, th - 1);
        const Uint32 s = reinterpret_cast<const Uint32*>(pixels + static_cast<ptrdiff_t>(ty) * pitch)[tx];
        Uint32 sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
        Uint32 sa = paint.opaqueTexels ? 255 : s >> 24;
        if (paint.tinted) {
            sr = sr * c.r / 255;
            sg = sg * c.g / 255;
            sb = sb * c.b / 255;
        }
        if (c.a != 255) sa = sa * c.a / 255;
        Uint32& d = out[x];
        if (blend == SDL_BLENDMODE_NONE || (blend == SDL_BLENDMODE_BLEND && sa == 255)) {
            d = (blend == SDL_BLENDMODE_NONE ? sa : 255u) << 24 | sr << 16 | sg << 8 | sb;
            continue;
        }
        if (sa == 0) continue;
        const Uint32 dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, da = d >> 24;
        if (blend == SDL_BLENDMODE_ADD) {
            d = (d & 0xFF000000u) | std::min<Uint32>(255, dr + sr * sa / 255) << 16 | std::min<Uint32>(255, dg + sg * sa / 255) << 8 |
                std::min<Uint32>(255, db + sb * sa / 255);
            continue;
        }
        const Uint32 keep = 255 - sa;
        d = (sa + da * keep / 255) << 24 | ((sr * sa + dr * keep) / 255) << 16 | ((sg * sa + dg * keep) / 255) << 8 |
            (sb * sa + db * keep) / 255;
    }
}

}  // namespace

bool DrawQuadInto(SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture, bool opaqueTexels, const SDL_Vertex v[4],
                  SDL_BlendMode blend) {
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (!Fillable(target, texture, blend, v, format, tw, th) || !IsParallelogram(v)) return false;
    const SDL_FPoint p0 = v[0].position, e1{v[3].position.x - p0.x, v[3].position.y - p0.y},
                     e2{v[1].position.x - p0.x, v[1].position.y - p0.y};
    const double det = static_cast<double>(e1.x) * e2.y - static_cast<double>(e1.y) * e2.x;
    if (!std::isfinite(det) || std::fabs(det) < 1e-3) return false;
    SDL_Rect area;
    if (!PixelsToTest(v, clip, target, area)) return false;
    if (area.w <= 0 || area.h <= 0) return true;  // nothing of it shows here
    const QuadMap map = MapOf(v, det, tw, th);

    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    const SDL_Color c = v[0].color;
    // An RGB888 texture has no alpha to read: all of it is opaque.
    const Paint paint{c, blend, opaqueTexels || format == SDL_PIXELFORMAT_RGB888, c.r != 255 || c.g != 255 || c.b != 255};
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch);
        FillRow(out, y, area.x, area.x + area.w, map, static_cast<const Uint8*>(pixels), pitch, tw, th, paint);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace engine
