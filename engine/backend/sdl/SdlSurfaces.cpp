#include "engine/backend/sdl/SdlSurfaces.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/linux/Files.h"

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

uint32_t Be32(const std::string& b, size_t at) {
    return (uint32_t{static_cast<uint8_t>(b[at])} << 24) | (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(b[at + 3])};
}

// Checks a PNG file's layout before it is decoded: its signature, the size its header declares,
// and chunks that end with IEND inside the file. SDL_image reads on past the end of a file cut
// short as if the last bytes came again, and libpng can then warn about the same chunk forever.
bool InspectPng(const std::string& bytes, uint32_t& width, uint32_t& height, std::string& why) {
    if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        why = "it is not a PNG file";
        return false;
    }
    width = Be32(bytes, 16);
    height = Be32(bytes, 20);
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        why = "it declares " + std::to_string(width) + " x " + std::to_string(height) + " pixels (at most " +
              std::to_string(kMaxPictureSide) + " on a side)";
        return false;
    }
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint64_t length = Be32(bytes, at);
        if (bytes.compare(at + 4, 4, "IEND") == 0) return true;
        at += 12 + length;
    }
    why = "it is cut short (no IEND chunk inside the file)";
    return false;
}

}  // namespace

bool LoadPng(const std::string& file, RgbaImage& out, std::string* error) {
    // At most what the largest picture's pixels could take, stored without compression.
    constexpr size_t kMostBytes = size_t{kMaxPictureSide} * kMaxPictureSide * 4 + (size_t{1} << 20);
    std::string bytes, why;
    uint32_t w = 0, h = 0;
    // Decoded as a PNG only: SDL_image would take any format it recognises, and an SVG or a
    // bitmap under a .png name would pass by the checks made for its own kind.
    if (!os::ReadRegularFile(file, kMostBytes, bytes, why) || !InspectPng(bytes, w, h, why)) {
        if (error) *error = why.empty() ? "there is no such file" : why;
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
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
