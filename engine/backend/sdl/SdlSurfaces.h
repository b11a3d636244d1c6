// Conversions between SDL surfaces and RgbaImage, and PNG files in and out (SDL2_image).
#pragma once

#include <string>

#include "engine/assets/RgbaImage.h"

struct SDL_Surface;

namespace engine {

RgbaImage SurfaceToRgba(SDL_Surface* surface);
// A new surface (RGBA32) holding a copy of the image; the caller frees it.
SDL_Surface* RgbaToSurface(const RgbaImage& image);

}  // namespace engine
