// A picture in memory: straight-alpha RGBA bytes, rows from the top. Pictures are rasterised and
// composed here on the CPU (recipe layers, scaling, tinting) before the backend uploads them, so
// composition needs no window and is tested headless.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The largest picture side drawn on the CPU; a picture or layer that would need more is refused
// (a placeholder, reported once) instead of asking for gigabytes.
constexpr int kMaxPictureSide = 8192;

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

    RgbaImage() = default;
    RgbaImage(int w, int h);  // fully transparent
    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
    size_t Bytes() const { return pixels.size(); }
};

// The picture drawn for a missing or broken asset: a magenta and white checkerboard.
RgbaImage MakePlaceholder(int width, int height);
// Resizes by averaging the covered source area (box filter in premultiplied alpha), so large
// reductions such as a 136-pixel emoji drawn at 40 pixels stay smooth and fringe-free. Kept
// pictures depend on it: a change here means raising kOwnSteps in SdlPictures.cpp.
RgbaImage ScaleImage(const RgbaImage& src, int width, int height);
// The top-left width x height pixels of src (all of it where it is smaller).
RgbaImage CropImage(const RgbaImage& src, int width, int height);
// Draws src over dst with its top-left corner at (x, y), multiplied by tint (colour and alpha).
void DrawOver(RgbaImage& dst, const RgbaImage& src, int x, int y, Color tint = {1, 1, 1, 1});
// Gives fully transparent pixels the colour of their visible neighbours, so linear filtering on
// the GPU does not pull dark fringes into the edges of a shape.
void BleedEdges(RgbaImage& img);

}  // namespace engine
