/*
 * Copies pixels between SDL surfaces and the engine's own pictures, whose rows follow each other
 * with no padding, and builds PNG loading and saving on those two copies. Loading checks the size
 * in the header, lets SDL_image decode the file and then converts the surface; saving goes the
 * other way. Surfaces made here for a conversion or a file are freed here. Failure comes back as
 * an empty picture, null or false.
 */
#include "engine/backend/sdl/SdlSurfaces.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

RgbaImage SurfaceToRgba(SDL_Surface* surface) {
    if (!surface) return {};
    // Palette indices and a colour key mean nothing to SDL_ConvertPixels, which gets only a format
    // and the raw pixels, so such surfaces take the longer way below. A direct conversion that
    // fails ends there too.
    if (!SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface) && surface->w > 0 && surface->h > 0) {
        // Straight into the picture: a converted surface between them would be a third copy of
        // a full-screen drawing held at once.
        RgbaImage img(surface->w, surface->h);
        SDL_LockSurface(surface);
        const int converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                                SDL_PIXELFORMAT_RGBA32, img.pixels.data(), surface->w * 4);
        SDL_UnlockSurface(surface);
        if (converted == 0) return img;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    RgbaImage img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's pitch may be larger than its width times four.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

SDL_Surface* RgbaToSurface(const RgbaImage& image) {
    if (image.Empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch), image.At(0, y),
                    static_cast<size_t>(image.width) * 4);
    SDL_UnlockSurface(s);
    return s;
}

namespace {
// The size a PNG declares in its header, so a hostile one is refused before it is decoded.
bool PngHeaderSize(const std::string& file, uint32_t& width, uint32_t& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    // The signature takes 8 bytes, the first chunk's length 4 and its name 4, so the width starts
    // at byte 16 and the height at byte 20. A file shorter than these 24 bytes gives false.
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    if (std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    // PNG stores numbers with the highest byte first: 0, 0, 4, 0 reads as 1024.
    auto be32 = [&](int at) {
        return (uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) | (uint32_t{h[at + 2]} << 8) | uint32_t{h[at + 3]};
    };
    width = be32(16);
    height = be32(20);
    return true;
}
}  // namespace

bool LoadPng(const std::string& file, RgbaImage& out, std::string* error) {
    uint32_t w = 0, h = 0;
    // A file without a readable PNG header goes on to IMG_Load, whose verdict then counts.
    if (PngHeaderSize(file, w, h) && (w > kMaxPictureSide || h > kMaxPictureSide)) {
        if (error)
            *error = "it declares " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
                     std::to_string(kMaxPictureSide) + " on a side)";
        return false;
    }
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        if (error) *error = IMG_GetError();
        return false;
    }
    out = SurfaceToRgba(s);
    SDL_FreeSurface(s);
    return !out.Empty();
}

bool SavePng(const std::string& file, const RgbaImage& image, std::string* error) {
    SDL_Surface* s = RgbaToSurface(image);
    if (!s) {
        if (error) *error = "empty image";
        return false;
    }
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
