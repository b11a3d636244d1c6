// Turned pictures with the software renderer are drawn by our own quad filler: it must put down
// what SDL's triangle filler puts down (the same texels, blended the same way), differing at most
// along the edges, and the same pixels whether the quad is drawn whole or through pieces of the
// screen. Needs no window: SDL's software renderer draws into a plain surface.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/backend/sdl/SdlQuads.h"

namespace {

constexpr int kSize = 200;

struct Surface {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
    ~Surface() { SDL_FreeSurface(s); }
    Uint32 At(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF; }
};

// A half-transparent picture with four differently coloured quarters, so a turn or a flip the
// wrong way shows.
SDL_Texture* QuarterPicture(SDL_Renderer* r, int w, int h, bool opaque) {
    SDL_Texture* t = SDL_CreateTexture(r, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    std::vector<Uint32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 a = opaque ? 0xFF : static_cast<Uint32>(80 + 175 * x / w);
            const Uint32 rgb = x < w / 2 ? (y < h / 2 ? 0xE02020 : 0x20C040) : (y < h / 2 ? 0x2040E0 : 0xF0D020);
            px[static_cast<size_t>(y * w + x)] = a << 24 | rgb;
        }
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    return t;
}

void Corners(SDL_Vertex v[4], float cx, float cy, float w, float h, float degrees, SDL_Color c) {
    const float a = degrees * 3.14159265f / 180, ca = std::cos(a), sa = std::sin(a);
    // Bottom-left, top-left, top-right, bottom-right (y down), as the renderer gives them.
    const float lx[4] = {-w / 2, -w / 2, w / 2, w / 2}, ly[4] = {h / 2, -h / 2, -h / 2, h / 2};
    const float u[4] = {0, 0, 1, 1}, tv[4] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i)
        v[i] = {{cx + lx[i] * ca - ly[i] * sa, cy + lx[i] * sa + ly[i] * ca}, c, {u[i], tv[i]}};
}

struct Case {
    const char* name;
    float degrees;
    SDL_BlendMode blend;
    bool opaque;
    SDL_Color color;
};

class TurnedQuads : public ::testing::TestWithParam<Case> {};

TEST_P(TurnedQuads, PutDownWhatSdlsFillerDoesAndTheSamePixelsWhenDrawnInPieces) {
    const Case& c = GetParam();
    Surface sdl, ours, pieces;
    for (Surface* s : {&sdl, &ours, &pieces}) SDL_FillRect(s->s, nullptr, 0x506070);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.s);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_Texture* t = QuarterPicture(renderer, 61, 47, c.opaque);
    SDL_SetTextureBlendMode(t, c.blend);
    SDL_SetRenderDrawBlendMode(renderer, c.blend);
    SDL_Vertex v[4];
    Corners(v, 100, 100, 122, 94, c.degrees, c.color);
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, t, v, 4, kIndices, 6);
    SDL_RenderFlush(renderer);

    ASSERT_TRUE(engine::DrawQuadInto(ours.s, {0, 0, kSize, kSize}, t, c.opaque, v, c.blend));
    for (int y = 0; y < kSize; y += 37)
        for (int x = 0; x < kSize; x += 53)
            ASSERT_TRUE(engine::DrawQuadInto(pieces.s, {x, y, 53, 37}, t, c.opaque, v, c.blend));

    int differ = 0, far = 0, covered = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Uint32 a = sdl.At(x, y), b = ours.At(x, y);
            ASSERT_EQ(b, pieces.At(x, y)) << "at " << x << "," << y;
            covered += b != 0x506070;
            if (a == b) continue;
            ++differ;
            int most = 0;
            for (int k = 0; k < 24; k += 8) most = std::max(most, std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)));
            far += most > 3;
        }
    EXPECT_GT(covered, 122 * 94 / 2) << "the picture shows";
    // Rounding of the blend differs by a step or two; a texel or a pixel more or less along the
    // edges and the seams between the quarters is all that may differ by more.
    EXPECT_LT(far, 122 * 94 / 12) << differ << " pixels differ";
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnedQuads,
                         ::testing::Values(Case{"Upright", 0, SDL_BLENDMODE_BLEND, false, {255, 255, 255, 255}},
                                           Case{"Tilted", 17, SDL_BLENDMODE_BLEND, false, {255, 255, 255, 255}},
                                           Case{"UpsideDownAndFaded", 200, SDL_BLENDMODE_BLEND, false, {255, 255, 255, 140}},
                                           Case{"OpaqueCopied", -35, SDL_BLENDMODE_NONE, true, {255, 255, 255, 255}},
                                           Case{"TintedGlowAdded", 63, SDL_BLENDMODE_ADD, false, {200, 120, 255, 90}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurnedQuadsRefused, WhatTheFillerCannotDrawIsLeftToSdl) {
    Surface target;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.s);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* streaming = QuarterPicture(renderer, 16, 16, false);
    SDL_Texture* still = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    SDL_Vertex v[4];
    Corners(v, 50, 50, 40, 40, 30, {255, 255, 255, 255});
    EXPECT_FALSE(engine::DrawQuadInto(target.s, {0, 0, kSize, kSize}, still, false, v, SDL_BLENDMODE_BLEND)) << "no pixels to read";
    EXPECT_FALSE(engine::DrawQuadInto(target.s, {0, 0, kSize, kSize}, streaming, false, v, SDL_BLENDMODE_MOD));
    SDL_Vertex bent[4];
    std::copy(v, v + 4, bent);
    bent[2].position.x += 9;  // not a parallelogram
    EXPECT_FALSE(engine::DrawQuadInto(target.s, {0, 0, kSize, kSize}, streaming, false, bent, SDL_BLENDMODE_BLEND));
    SDL_Vertex shaded[4];
    std::copy(v, v + 4, shaded);
    shaded[1].color.a = 10;  // a colour per corner
    EXPECT_FALSE(engine::DrawQuadInto(target.s, {0, 0, kSize, kSize}, streaming, false, shaded, SDL_BLENDMODE_BLEND));
    SDL_DestroyTexture(still);
    SDL_DestroyTexture(streaming);
    SDL_DestroyRenderer(renderer);
}

}  // namespace
