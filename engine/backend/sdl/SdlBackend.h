// The desktop frontend through SDL2: one resizable window (1334 x 750 unless --size, full
// screen with --fullscreen or F11), hardware rendering with vertical sync or SDL's software
// renderer where there is no GPU, mouse and touch as pointer events, SDL2_mixer sound. This
// folder is the only code that includes SDL.
//
// Supports: every shown canvas in sorting order, drawn depth-first (images, texture images,
// labels, with position, scale and rotation; scroll views clip to their viewport), world sprites
// through the shown isometric camera, redraw only when something changed, PNG screenshots.
// Lacks: masks other than scroll viewports, rich-text tags inside labels, video decoding.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/RgbaImage.h"
#include "engine/backend/Backend.h"
#include "engine/render/DirtyRegion.h"

namespace engine {

class Platform;
class Resources;

// What a window is opened with (the program's command line fills it in).
struct WindowOptions {
    std::string firstScene;  // names the list of what the first frame read; empty: the default
    bool fullscreen = false;
    int width = 1334, height = 750;
    bool mute = false;
    bool verbose = false;
    // The first frame of each scene (the first screen's too) begins new pictures and texts only
    // within this many seconds of its start, a large drawing a band at a time; a frame left
    // unfinished keeps the last whole one on the screen and the world waits for it
    // (Backend::Preparing). Later frames of a scene make what they need at once, so a panel
    // opens as soon as it is asked for. 0: everything at once, as a desktop draws its first
    // frame fastest. The web's frames must stay short.
    double pictureSliceSeconds = 0;
    // The GPU's drawing buffer keeps its pixels after a present (a web page's canvas asked to
    // preserve it), so a frame redraws only what changed, as the software renderer does.
    bool gpuKeepsFrame = false;
};

// Opens the window and, unless muted, the sound device (silent output when it cannot open).
// Returns null with a reason in `error` when no window can be opened (no display).
// `meanwhile`, when given, is work that needs neither SDL nor the display (building the first
// scene): it runs once on the calling thread, while OpenGL's libraries load on another, before
// SDL starts.
std::unique_ptr<Backend> CreateSdlBackend(Platform& platform, Resources& resources, const WindowOptions& options,
                                          std::string& error, const std::function<void()>& meanwhile = {});

// What a window backend has presented so far, for tests and benchmarks (zeros for any other).
struct WindowStats {
    int presents = 0;              // frames presented
    int64_t presentedPixels = 0;   // pixels of the rectangles presented, summed over them
    size_t lastDrawCalls = 0;      // draw calls of the last frame drawn
    size_t layerDraws = 0;         // draws held in the picture of the still layers (0: none)
    std::vector<PixelRect> lastRects;  // what the last presented frame redrew
};
WindowStats GetWindowStats(const Backend& backend);

// PNG files in and out, for screenshots and the tests that read them.
bool LoadPng(const std::string& file, RgbaImage& out, std::string* error = nullptr);
bool SavePng(const std::string& file, const RgbaImage& image, std::string* error = nullptr);

}  // namespace engine
