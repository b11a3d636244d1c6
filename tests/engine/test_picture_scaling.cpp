// Pictures on the processor: the box filter works out which source pixels each output pixel
// covers once per row and column, and must give exactly what the plain per-pixel filter gives,
// byte for byte, for reductions, enlargements and mixed changes; edges bleed into their
// transparent neighbours without changing what shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/RgbaImage.h"

namespace {

using engine::RgbaImage;

// The filter worked out pixel by pixel, the way it was first written: the reference.
RgbaImage ScalePixelByPixel(const RgbaImage& src, int width, int height) {
    RgbaImage out(width, height);
    const double fx = static_cast<double>(src.width) / out.width;
    const double fy = static_cast<double>(src.height) / out.height;
    for (int oy = 0; oy < out.height; ++oy) {
        double y0 = oy * fy, y1 = (oy + 1) * fy;
        if (fy < 1) { const double c = (oy + 0.5) * fy; y0 = std::max(0.0, c - 0.5); y1 = std::min<double>(src.height, c + 0.5); }
        for (int ox = 0; ox < out.width; ++ox) {
            double x0 = ox * fx, x1 = (ox + 1) * fx;
            if (fx < 1) { const double c = (ox + 0.5) * fx; x0 = std::max(0.0, c - 0.5); x1 = std::min<double>(src.width, c + 0.5); }
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int sy = static_cast<int>(y0); sy < static_cast<int>(std::ceil(y1)) && sy < src.height; ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                if (wy <= 0) continue;
                for (int sx = static_cast<int>(x0); sx < static_cast<int>(std::ceil(x1)) && sx < src.width; ++sx) {
                    const double wx = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
                    if (wx <= 0) continue;
                    const double w = wx * wy;
                    const uint8_t* p = src.At(sx, sy);
                    const double pa = p[3] / 255.0;
                    r += p[0] * pa * w;
                    g += p[1] * pa * w;
                    b += p[2] * pa * w;
                    a += pa * w;
                    area += w;
                }
            }
            uint8_t* q = out.At(ox, oy);
            if (area <= 0 || a <= 0) { q[0] = q[1] = q[2] = q[3] = 0; continue; }
            auto channel = [&](double premultiplied) { return static_cast<uint8_t>(std::clamp(premultiplied / a + 0.5, 0.0, 255.0)); };
            q[0] = channel(r);
            q[1] = channel(g);
            q[2] = channel(b);
            q[3] = static_cast<uint8_t>(std::min(255.0, a / area * 255.0 + 0.5));
        }
    }
    return out;
}

// Colours and coverage that change from pixel to pixel, with fully transparent holes, so every
// weight and the premultiplied alpha show in the result.
RgbaImage Noisy(int w, int h) {
    RgbaImage img(w, h);
    uint32_t state = 12345;
    for (uint8_t& byte : img.pixels) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    for (int y = 0; y < h; y += 3)
        for (int x = y % 5; x < w; x += 5) img.At(x, y)[3] = 0;
    return img;
}

TEST(PictureScaling, SpansWorkedOutOnceGiveTheSameBytesAsPixelByPixel) {
    struct Case {
        int sw, sh, w, h;
    };
    const Case cases[] = {
        {136, 136, 40, 40},   // an emoji drawn small
        {97, 61, 96, 60},     // one row and column fewer
        {40, 30, 40, 29},     // one row fewer only
        {17, 9, 50, 23},      // enlarged by odd factors
        {64, 20, 21, 77},     // narrower and taller at once
        {1, 1, 5, 3},         // a single pixel spread
        {33, 1, 7, 1},        // a single row reduced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " + std::to_string(c.w) + "x" + std::to_string(c.h));
        const RgbaImage src = Noisy(c.sw, c.sh);
        const RgbaImage got = engine::ScaleImage(src, c.w, c.h);
        ASSERT_EQ(got.width, c.w);
        ASSERT_EQ(got.height, c.h);
        EXPECT_TRUE(got.pixels == ScalePixelByPixel(src, c.w, c.h).pixels);
    }
}

TEST(PictureEdges, TransparentNeighboursTakeTheAverageColourOfTheVisiblePixelsAroundThem) {
    RgbaImage img(5, 3);
    auto set = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        uint8_t* p = img.At(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    };
    set(1, 1, 200, 0, 0, 255);
    set(3, 1, 0, 100, 0, 1);
    const RgbaImage before = img;
    engine::BleedEdges(img);
    auto rgba = [&](int x, int y) {
        const uint8_t* p = img.At(x, y);
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(rgba(0, 0), (std::vector<int>{200, 0, 0, 0})) << "beside the red pixel only";
    EXPECT_EQ(rgba(2, 2), (std::vector<int>{100, 50, 0, 0})) << "between both: their average";
    EXPECT_EQ(rgba(4, 1), (std::vector<int>{0, 100, 0, 0})) << "a faint pixel counts as visible";
    EXPECT_EQ(rgba(1, 1), (std::vector<int>{200, 0, 0, 255}));
    EXPECT_EQ(rgba(3, 1), (std::vector<int>{0, 100, 0, 1}));
    for (size_t i = 3; i < img.pixels.size(); i += 4) EXPECT_EQ(img.pixels[i], before.pixels[i]) << "coverage never changes";
}

}  // namespace
