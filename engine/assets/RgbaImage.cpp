/*
 * Builds, scales, crops and blends RGBA pictures on the CPU. Colours are stored unpremultiplied,
 * so scaling and drawing weight each colour by its alpha and divide the total back out at the end.
 * Scaling first tabulates which source pixels each output column and row covers, then sums over
 * both tables. DrawOver and BleedEdges change the picture they are given, while the others return
 * a new one.
 */
#include "engine/assets/RgbaImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

// Negative sizes become 0. The pixel count reads the members, not the parameters, which works
// because width and height are declared before pixels and so are set first.
RgbaImage::RgbaImage(int w, int h)
    : width(std::max(0, w)), height(std::max(0, h)),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

RgbaImage MakePlaceholder(int width, int height) {
    RgbaImage img(std::max(1, width), std::max(1, height));
    // About four checks across the smaller side, at least two pixels each.
    const int cell = std::max(2, std::min(img.width, img.height) / 4);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p = img.At(x, y);
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    return img;
}

namespace {

// The source pixels each output pixel covers along one axis, with the share of each; the same
// for every row (or column), so it is worked out once per scaling.
struct AxisSpans {
    std::vector<size_t> begin;  // output pixel i uses entries begin[i] .. begin[i + 1] - 1
    std::vector<int> index;
    std::vector<double> weight;
};

// Cuts the source axis into outputSize equal stretches and records the overlap of each with whole
// pixels. From 5 pixels to 2, f is 2.5: output 0 takes pixels 0, 1 and half of 2, output 1 the
// other half of 2 and then 3 and 4. ScaleImage makes sure both sizes are at least 1.
AxisSpans CoveredSpans(int sourceSize, int outputSize) {
    AxisSpans spans;
    spans.begin.reserve(static_cast<size_t>(outputSize) + 1);
    const double f = static_cast<double>(sourceSize) / outputSize;
    for (int o = 0; o < outputSize; ++o) {
        spans.begin.push_back(spans.index.size());
        // When enlarging the span is narrower than a pixel, which turns the box filter into a
        // bilinear-like blend of the one or two pixels under it.
        double s0 = o * f, s1 = (o + 1) * f;
        // The window is one source pixel wide about the output pixel's centre, cut at the
        // picture's ends. From 2 pixels to 4, output 1 has its centre at 0.75 and spans 0.25 to
        // 1.25: weight 0.75 for pixel 0 and 0.25 for pixel 1.
        if (f < 1) { const double c = (o + 0.5) * f; s0 = std::max(0.0, c - 0.5); s1 = std::min<double>(sourceSize, c + 0.5); }
        for (int s = static_cast<int>(s0); s < static_cast<int>(std::ceil(s1)) && s < sourceSize; ++s) {
            const double w = std::min<double>(s + 1, s1) - std::max<double>(s, s0);
            if (w <= 0) continue;
            spans.index.push_back(s);
            spans.weight.push_back(w);
        }
    }
    // The closing entry gives the last output pixel an end, since ScaleImage looks up begin[i +
    // 1].
    spans.begin.push_back(spans.index.size());
    return spans;
}

}  // namespace

RgbaImage ScaleImage(const RgbaImage& src, int width, int height) {
    RgbaImage out(std::max(1, width), std::max(1, height));
    if (src.Empty()) return out;
    if (out.width == src.width && out.height == src.height) return src;
    const AxisSpans xs = CoveredSpans(src.width, out.width);
    const AxisSpans ys = CoveredSpans(src.height, out.height);
    for (int oy = 0; oy < out.height; ++oy) {
        const size_t y0 = ys.begin[static_cast<size_t>(oy)], y1 = ys.begin[static_cast<size_t>(oy) + 1];
        for (int ox = 0; ox < out.width; ++ox) {
            const size_t x0 = xs.begin[static_cast<size_t>(ox)], x1 = xs.begin[static_cast<size_t>(ox) + 1];
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (size_t j = y0; j < y1; ++j) {
                const double wy = ys.weight[j];
                const uint8_t* row = src.At(0, ys.index[j]);
                for (size_t i = x0; i < x1; ++i) {
                    // The product of the two overlaps is the area of the source pixel inside the
                    // output pixel's box.
                    const double w = xs.weight[i] * wy;
                    const uint8_t* p = row + static_cast<size_t>(xs.index[i]) * 4;
                    const double pa = p[3] / 255.0;
                    r += p[0] * pa * w;
                    g += p[1] * pa * w;
                    b += p[2] * pa * w;
                    a += pa * w;
                    area += w;
                }
            }
            uint8_t* q = out.At(ox, oy);
            // Nothing visible under this pixel; going on would divide by a zero alpha.
            if (area <= 0 || a <= 0) { q[0] = q[1] = q[2] = q[3] = 0; continue; }
            auto channel = [&](double premultiplied) {
                // Dividing by a, not area, undoes the alpha weighting. Half opaque red and half
                // transparent black give r = 127.5 and a = 0.5, so red stays 255 while the alpha
                // below becomes 128.
                return static_cast<uint8_t>(std::clamp(premultiplied / a + 0.5, 0.0, 255.0));
            };
            q[0] = channel(r);
            q[1] = channel(g);
            q[2] = channel(b);
            q[3] = static_cast<uint8_t>(std::min(255.0, a / area * 255.0 + 0.5));
        }
    }
    return out;
}

RgbaImage CropImage(const RgbaImage& src, int width, int height) {
    // Clamped to the source, so a crop never enlarges and a negative size gives an empty picture.
    RgbaImage out(std::clamp(width, 0, src.width), std::clamp(height, 0, src.height));
    if (out.Empty()) return out;
    for (int y = 0; y < out.height; ++y) std::copy_n(src.At(0, y), static_cast<size_t>(out.width) * 4, out.At(0, y));
    return out;
}

void DrawOver(RgbaImage& dst, const RgbaImage& src, int x, int y, Color tint) {
    const float tr = std::clamp(tint.r, 0.0f, 1.0f), tg = std::clamp(tint.g, 0.0f, 1.0f);
    const float tb = std::clamp(tint.b, 0.0f, 1.0f), ta = std::clamp(tint.a, 0.0f, 1.0f);
    // Clips in source coordinates, so the loops need no bounds test. With x = -3, a 10 pixel wide
    // src and a 5 pixel wide dst, source columns 3 to 7 land on columns 0 to 4.
    const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    const int sx1 = std::min(src.width, dst.width - x), sy1 = std::min(src.height, dst.height - y);
    for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx) {
            const uint8_t* s = src.At(sx, sy);
            const float sa = s[3] / 255.0f * ta;
            // Besides saving work, this keeps oa above 0 for the divisions below.
            if (sa <= 0) continue;
            uint8_t* d = dst.At(sx + x, sy + y);
            const float da = d[3] / 255.0f;
            const float oa = sa + da * (1 - sa);
            const float sr = s[0] * tr, sg = s[1] * tg, sb = s[2] * tb;
            // Straight-alpha "over": weight each colour by its own coverage.
            d[0] = static_cast<uint8_t>(std::min(255.0f, (sr * sa + d[0] * da * (1 - sa)) / oa + 0.5f));
            d[1] = static_cast<uint8_t>(std::min(255.0f, (sg * sa + d[1] * da * (1 - sa)) / oa + 0.5f));
            d[2] = static_cast<uint8_t>(std::min(255.0f, (sb * sa + d[2] * da * (1 - sa)) / oa + 0.5f));
            d[3] = static_cast<uint8_t>(std::min(255.0f, oa * 255.0f + 0.5f));
        }
}

// Averages the visible neighbours, up to eight, of each transparent pixel. Filled pixels keep
// alpha 0, so they are never read as sources themselves: the colour spreads one pixel and the scan
// order does not matter.
void BleedEdges(RgbaImage& img) {
    if (img.Empty()) return;
    // In place: only fully transparent pixels change, and only visible ones are read.
    const size_t stride = static_cast<size_t>(img.width) * 4;
    // Rows with nothing visible in them or beside them (the sky over a hill) are passed over.
    std::vector<bool> visible(static_cast<size_t>(img.height), false);
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* p = img.At(0, y);
        for (int x = 0; x < img.width && !visible[static_cast<size_t>(y)]; ++x) visible[static_cast<size_t>(y)] = p[static_cast<size_t>(x) * 4 + 3] != 0;
    }
    for (int y = 0; y < img.height; ++y) {
        const int ny0 = std::max(0, y - 1), ny1 = std::min(img.height - 1, y + 1);
        bool near = false;
        for (int ny = ny0; ny <= ny1; ++ny) near = near || visible[static_cast<size_t>(ny)];
        if (!near) continue;
        uint8_t* row = img.At(0, y);
        for (int x = 0; x < img.width; ++x) {
            if (row[static_cast<size_t>(x) * 4 + 3] != 0) continue;
            const int nx0 = std::max(0, x - 1), nx1 = std::min(img.width - 1, x + 1);
            int r = 0, g = 0, b = 0, n = 0;
            for (int ny = ny0; ny <= ny1; ++ny) {
                const uint8_t* p = img.pixels.data() + static_cast<size_t>(ny) * stride + static_cast<size_t>(nx0) * 4;
                for (int nx = nx0; nx <= nx1; ++nx, p += 4) {
                    if (p[3] == 0) continue;
                    r += p[0]; g += p[1]; b += p[2]; ++n;
                }
            }
            if (n == 0) continue;
            uint8_t* q = row + static_cast<size_t>(x) * 4;
            q[0] = static_cast<uint8_t>(r / n);
            q[1] = static_cast<uint8_t>(g / n);
            q[2] = static_cast<uint8_t>(b / n);
        }
    }
}

}  // namespace engine
