#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlDriverPreload.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindowWatch.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/linux/Memory.h"
#include "engine/platform/linux/Process.h"
#include "engine/world/World.h"
#include "engine/ui/PointerInput.h"

namespace engine {

namespace {

// Keeps the graphics driver modules that SDL's renderer pulled in (Mesa's *_dri.so or
// libgallium, its GLX and EGL front ends) loaded until the process ends. Unloading them at quit
// gains nothing, and it would leave the allocations they keep for the whole process
// unattributed in leak reports.
void PinGraphicsDrivers() {
#if defined(__linux__)
    dl_iterate_phdr([](dl_phdr_info* info, size_t, void*) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        for (const char* driver : {"_dri.so", "libgallium", "libGLX_mesa", "libEGL_mesa", "libgbm"})
            if (name.find(driver) != std::string::npos) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
    }, nullptr);
#endif
}

// Whether OpenGL could run on a graphics processor here. Without a render node under /dev/dri
// (or with LIBGL_ALWAYS_SOFTWARE) Mesa can only emulate it on the processor, which would cost
// the start-up of a renderer thrown away again and keep Mesa loaded for the whole run.
bool MayHaveGpu() {
    if (const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && SDL_strcmp(soft, "0") != 0) return false;
#if defined(__linux__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// True when an OpenGL renderer runs on a software rasteriser rather than a GPU.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(glGetString(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (SDL_strstr(name, soft)) return true;
    return false;
}

class SdlWindowBackend final : public Backend {
public:
    SdlWindowBackend(Platform& platform, Resources& resources, bool verbose)
        : platform_(platform), resources_(resources), verbose_(verbose), started_(std::chrono::steady_clock::now()) {}
    ~SdlWindowBackend() override;

    bool Open(const WindowOptions& options, std::string& error, const std::function<void()>& meanwhile);
    bool PumpEvents(World& world) override;
    void Present(World& world, bool force) override;
    bool Screenshot(const std::string& pngPath) override;
    void WaitForInput(float seconds) override;
    void RedrawAll() override { needsRedraw_ = true; }
    bool Preparing() const override { return drawer_ && drawer_->Unfinished(); }
    WindowStats Stats() const {
        WindowStats s = stats_;
        s.lastDrawCalls = drawer_ ? drawer_->LastDrawCalls() : 0;
        s.layerDraws = drawer_ ? drawer_->LayerDraws() : 0;
        return s;
    }

private:
    // The renderer asked for by name (SDL_RENDER_DRIVER), and whether to try the GPU's.
    struct RendererChoice {
        const char* driver = nullptr;
        bool chosen = false;
        bool tryGpu = false;
    };
    void SetHints() const;
    // Starts SDL's video; false, with the reason, when there is no display to show a window on.
    bool StartVideo(std::string& error);
    bool OpenWindow(const WindowOptions& options, std::string& error);
    // The GPU's renderer where there is one that is no emulation, else SDL's software renderer.
    bool ChooseRenderer(const WindowOptions& options, const RendererChoice& choice, SdlDriverPreload& preload,
                        std::string& error);
    void UpdateScreenSize();
    // Presents the rectangles a draw changed; false when there were none.
    bool Show(const std::vector<PixelRect>& rects);
    Vec2 ToScreen(float windowX, float windowY) const;
    void ToggleFullscreen();

    Platform& platform_;
    Resources& resources_;
    bool verbose_;
    std::chrono::steady_clock::time_point started_;
    bool videoStarted_ = false;
    bool ownsAudio_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    World* lastWorld_ = nullptr;
    bool needsRedraw_ = true;
    bool presentedOnce_ = false;
    double pictureSlice_ = 0;
    double frameStart_ = 0;  // when the frame began, on SdlRenderer's steady clock
    uint64_t wholeFrameOfLoad_ = ~uint64_t{0};  // the scene load a whole frame was last shown of
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool mouseDown_ = false;
    WindowStats stats_;
    std::unique_ptr<SdlWindowWatch> watch_;  // the window destroyed from outside
};

SdlWindowBackend::~SdlWindowBackend() {
    // The mixer goes before SDL itself; a silent output keeps the platform usable afterwards.
    if (ownsAudio_) platform_.SetAudio(std::make_unique<RecordingAudio>());
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
    // Only now: destroying a window that is already gone reports errors up to the display's close.
    watch_.reset();
}

// Why SDL fell back to drawing off screen: a display that is named but cannot be reached is
// another fault than none.
std::string NoDisplayReason() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland))
        return std::string("cannot reach the display ") + (x11 && *x11 ? std::string("DISPLAY=") + x11 : "") +
               (x11 && *x11 && wayland && *wayland ? " or " : "") +
               (wayland && *wayland ? std::string("WAYLAND_DISPLAY=") + wayland : "") +
               " (is it running?); --headless runs without one";
    return "no display is set (DISPLAY or WAYLAND_DISPLAY); --headless runs without one";
}

void SdlWindowBackend::SetHints() const {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch arrives as finger events; the mouse events SDL copies from them are ignored, and
    // mouse events are never turned into touches, so each press counts once.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, platform_.App().title.c_str());
}

bool SdlWindowBackend::StartVideo(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL cannot start its video (") + SDL_GetError() + ")";
        return false;
    }
    videoStarted_ = true;
    // Without a display SDL falls back to drawing off screen, which would leave a child in
    // front of nothing. That stays available to whoever asks for it by name (SDL_VIDEODRIVER).
    const char* video = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((!asked || !*asked) && video && (SDL_strcmp(video, "offscreen") == 0 || SDL_strcmp(video, "dummy") == 0)) {
        error = NoDisplayReason();
        return false;
    }
    return true;
}

bool SdlWindowBackend::OpenWindow(const WindowOptions& options, std::string& error) {
    // Hidden until its renderer is chosen: an OpenGL renderer makes SDL open the window again,
    // and a child should see one window appear, once.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(platform_.App().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    return true;
}

bool SdlWindowBackend::ChooseRenderer(const WindowOptions& options, const RendererChoice& choice,
                                      SdlDriverPreload& preload, std::string& error) {
    // The software renderer draws into the window's own surface; left to itself SDL would
    // hand that surface to OpenGL each frame (software GL under Xvfb), which costs more than
    // all the drawing. X11 shared memory shows it directly.
    if (choice.chosen && SDL_strcasecmp(choice.driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (choice.tryGpu) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        PinGraphicsDrivers();
        preload.Finish();
    } else if (verbose_) {
        std::fprintf(stderr, "%s: no graphics processor to draw with (no render node under /dev/dri)\n", log::ProgramName());
    }
    if (renderer_ && !choice.chosen && DrawsOnTheCpu(renderer_)) {
        // OpenGL emulated on the processor (llvmpipe, as under Xvfb) costs about ten times
        // the processor time of SDL's own software renderer for our flat pictures. Start over
        // with a plain window.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_DestroyWindow(window_);
        if (!OpenWindow(options, error)) return false;
    }
    if (!renderer_) {
        // No GPU, or its renderer could not be made: SDL's own software renderer always works.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return false;
    }
    if (verbose_) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0)
            std::fprintf(stderr, "%s: %s video, renderer %s%s\n", log::ProgramName(), SDL_GetCurrentVideoDriver(), info.name,
                         (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vertical sync" : "");
    }
    return true;
}

bool SdlWindowBackend::Open(const WindowOptions& options, std::string& error, const std::function<void()>& meanwhile) {
    os::KeepSessionBusFromAutolaunching();  // before SDL reaches libdbus
    pictureSlice_ = options.pictureSliceSeconds;
    SetHints();
    RendererChoice choice;
    choice.driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    choice.chosen = choice.driver && *choice.driver;
    choice.tryGpu = choice.chosen || MayHaveGpu();
    watch_ = std::make_unique<SdlWindowWatch>();
    if (!StartVideo(error)) return false;
    IMG_Init(IMG_INIT_PNG);
    // OpenGL's libraries load on a thread of their own while this one does work that needs no
    // library loaded: the caller's, and reading the fonts and the textures the first frame will
    // need.
    // Only once SDL has started: starting, it looks up its X11 functions one by one, and each
    // lookup would wait for the library being loaded.
    SdlDriverPreload preload;
    if (choice.tryGpu && (!choice.chosen || SDL_strcasecmp(choice.driver, "opengl") == 0)) preload.Start();
    if (meanwhile) meanwhile();
    // One list of what the first frame read for each first scene and kind of renderer: the next
    // start shows the same.
    const std::string firstFrame = std::string("first-frame-") + (preload.Started() ? "gl-" : "") +
                                   (options.firstScene.empty() ? std::string("default") : options.firstScene);
    SdlRenderer::Groundwork groundwork(resources_, firstFrame);
    if (!OpenWindow(options, error) || !ChooseRenderer(options, choice, preload, error)) return false;
    SDL_ShowWindow(window_);
    drawer_ = std::make_unique<SdlRenderer>(renderer_, resources_, platform_, std::move(groundwork));
    drawer_->SetGpuKeepsFrame(options.gpuKeepsFrame);
    UpdateScreenSize();
    watch_->Watch(window_);

    auto audio = std::make_unique<SdlAudio>(&resources_, !options.mute, SdlAudio::When::Later);
    audio->muted = options.mute;

    platform_.SetAudio(std::move(audio));
    ownsAudio_ = true;
    return true;
}

void SdlWindowBackend::UpdateScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
        platform_.GetDevice().screenSize = {static_cast<float>(w), static_cast<float>(h)};
    needsRedraw_ = true;
}

Vec2 SdlWindowBackend::ToScreen(float x, float y) const {
    // Window coordinates (points, y down) to output pixels with y up.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 screen = platform_.GetDevice().screenSize;
    const float px = x * screen.x / static_cast<float>(std::max(1, ww));
    const float py = y * screen.y / static_cast<float>(std::max(1, wh));
    return {px, screen.y - py};
}

void SdlWindowBackend::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateScreenSize();
}

bool SdlWindowBackend::PumpEvents(World& world) {
    frameStart_ = SdlRenderer::SteadySeconds();
    if (auto* audio = dynamic_cast<SdlAudio*>(&platform_.GetAudio())) audio->PauseWhenSilent();
    PointerInput& pointer = world.Pointer();
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED: needsRedraw_ = true; break;
                    // The window manager's close button, when SDL does not turn it into SDL_QUIT.
                    case SDL_WINDOWEVENT_CLOSE: open = false; break;
                    // A window destroyed from outside is first unmapped.
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (watch_) watch_->Check();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // A press the window will never see released.
                        if (mouseDown_ || fingerDown_) pointer.Cancel();
                        mouseDown_ = fingerDown_ = false;
                        break;
                    default: break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                drawer_->ClearCaches();
                needsRedraw_ = true;
                break;
            case SDL_KEYDOWN:
                // Escape never quits: children press it. F11 switches full screen.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
                mouseDown_ = true;
                pointer.Press(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
                pointer.Move(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                pointer.Release(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN:
                // One finger drives the pointer; others are ignored until it lifts.
                if (fingerDown_ || mouseDown_) break;
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                pointer.Press({e.tfinger.x * platform_.GetDevice().screenSize.x, (1 - e.tfinger.y) * platform_.GetDevice().screenSize.y});
                break;
            case SDL_FINGERMOTION:
                if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
                pointer.Move({e.tfinger.x * platform_.GetDevice().screenSize.x, (1 - e.tfinger.y) * platform_.GetDevice().screenSize.y});
                break;
            case SDL_FINGERUP:
                if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
                fingerDown_ = false;
                pointer.Release({e.tfinger.x * platform_.GetDevice().screenSize.x, (1 - e.tfinger.y) * platform_.GetDevice().screenSize.y});
                break;
            default: break;
        }
    }
    // Gone from outside: end as if closed, so the game quits cleanly.
    if (watch_ && watch_->Gone()) open = false;
    return open;
}

void SdlWindowBackend::Present(World& world, bool force) {
    lastWorld_ = &world;
    const bool dirty = world.ConsumeDirty();
    if (!force && !dirty && !needsRedraw_ && !drawer_->Unfinished()) return;
    const bool everything = needsRedraw_;
    needsRedraw_ = false;
    const bool sliced = pictureSlice_ > 0 && (world.SceneLoads() != wholeFrameOfLoad_ || drawer_->Unfinished());
    drawer_->SetDeadline(sliced ? frameStart_ + pictureSlice_ : 0);
    const std::vector<PixelRect>& rects = drawer_->Draw(world, everything);
    if (drawer_->Unfinished()) needsRedraw_ = everything;  // asked of the frame when it is whole
    else wholeFrameOfLoad_ = world.SceneLoads();
    // A frame that looks like the one on the screen is not presented at all.
    if (Show(rects) && !presentedOnce_) {
        presentedOnce_ = true;
        if (verbose_) {
            const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
            std::fprintf(stderr, "%s: first frame presented (%.1f ms after the window was asked for)\n", log::ProgramName(), ms);
        }
        drawer_->FirstFrameShown();
        if (KeepsLargeBlocks()) ReturnLargeBlocksToTheSystem();
        // Sound waited for the first frame: loading the mixer and opening the device.
        if (auto* audio = dynamic_cast<SdlAudio*>(&platform_.GetAudio())) audio->Start();
    }
}

bool SdlWindowBackend::Show(const std::vector<PixelRect>& rects) {
    if (rects.empty()) return false;
    ++stats_.presents;
    for (const PixelRect& r : rects) stats_.presentedPixels += r.Area();
    stats_.lastRects = rects;
    if (!drawer_->Software()) {
        SDL_RenderPresent(renderer_);
        return true;
    }
    // The software renderer drew into the window's own pixels: send only the changed ones.
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> sdl;
    sdl.reserve(rects.size());
    for (const PixelRect& r : rects) sdl.push_back({r.x, r.y, r.w, r.h});
    if (SDL_UpdateWindowSurfaceRects(window_, sdl.data(), static_cast<int>(sdl.size())) != 0) SDL_RenderPresent(renderer_);
    return true;
}

bool SdlWindowBackend::Screenshot(const std::string& pngPath) {
    // The software renderer's window keeps the last frame; a GPU's back buffer is undefined
    // after a present, so the frame is drawn again and read back before it is presented.
    const bool kept = drawer_->Software();
    if (lastWorld_) {
        const auto& rects = drawer_->Draw(*lastWorld_, !kept || needsRedraw_);
        needsRedraw_ = false;
        if (kept) Show(rects);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (!ok) {
        std::fprintf(stderr, "%s: cannot read the window back: %s\n", log::ProgramName(), SDL_GetError());
    } else {
        // The window has no transparency: a screenshot is opaque whatever the blending left.
        auto* p = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p[static_cast<size_t>(y) * static_cast<size_t>(s->pitch) + static_cast<size_t>(x) * 4 + 3] = 255;
        ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
        if (!ok) std::fprintf(stderr, "%s: cannot write %s: %s\n", log::ProgramName(), pngPath.c_str(), IMG_GetError());
    }
    if (s) SDL_FreeSurface(s);
    if (!kept) SDL_RenderPresent(renderer_);
    return ok;
}

void SdlWindowBackend::WaitForInput(float seconds) {
    if (!(seconds > 0)) return;
    const int ms = static_cast<int>(std::min(seconds, 3600.0f) * 1000.0f);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

}  // namespace

WindowStats GetWindowStats(const Backend& backend) {
    auto* window = dynamic_cast<const SdlWindowBackend*>(&backend);
    return window ? window->Stats() : WindowStats{};
}

std::unique_ptr<Backend> CreateSdlBackend(Platform& platform, Resources& resources, const WindowOptions& options,
                                          std::string& error, const std::function<void()>& meanwhile) {
    auto backend = std::make_unique<SdlWindowBackend>(platform, resources, options.verbose);
    if (!backend->Open(options, error, meanwhile)) return nullptr;
    return backend;
}

}  // namespace engine
