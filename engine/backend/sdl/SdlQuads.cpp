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

}  // namespace engine
