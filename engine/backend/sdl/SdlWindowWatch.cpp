#include "engine/backend/sdl/SdlWindowWatch.h"

#include <SDL.h>

#include <atomic>

#include "engine/core/Log.h"

// GRANDSET_HAS_X11: the build found Xlib to link with.
#if defined(SDL_VIDEO_DRIVER_X11) && defined(GRANDSET_HAS_X11)
#define GRANDSET_WATCH_X11 1
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace engine {

#if defined(GRANDSET_WATCH_X11)

namespace {

// Xlib calls its error handler with no context of ours: the one watched window lives here.
std::atomic<unsigned long> watchedWindow{0};
std::atomic<bool> windowGone{false};
XErrorHandler previousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    const unsigned long watched = watchedWindow.load();
    // A window that no longer exists; once it is gone, whatever else still names it.
    const bool missing = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (watched != 0 && error->resourceid == watched && (missing || windowGone.load())) {
        if (!windowGone.exchange(true)) log::Info("the window was destroyed from outside; the game ends");
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

struct SdlWindowWatch::X11 {
    XErrorHandler before = nullptr;
    Display* display = nullptr;
    Window window = 0;
};

SdlWindowWatch::SdlWindowWatch() : x11_(std::make_unique<X11>()) {
    windowGone = false;
    watchedWindow = 0;
    x11_->before = XSetErrorHandler(&OnXError);
    if (x11_->before != &OnXError) previousHandler = x11_->before;
}

SdlWindowWatch::~SdlWindowWatch() {
    // SDL has closed its displays by now: no error about the window can come any more.
    watchedWindow = 0;
    XSetErrorHandler(x11_->before);
}

void SdlWindowWatch::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    x11_->display = info.info.x11.display;
    x11_->window = info.info.x11.window;
    windowGone = false;
    watchedWindow = x11_->window;
}

bool SdlWindowWatch::Gone() const { return x11_->window != 0 && windowGone.load(); }

void SdlWindowWatch::Check() {
    if (x11_->window == 0 || windowGone.load()) return;
    XWindowAttributes attributes;
    // A gone window answers with an error, which the handler turns into Gone().
    XGetWindowAttributes(x11_->display, x11_->window, &attributes);
    XSync(x11_->display, False);
}

#else

struct SdlWindowWatch::X11 {};
SdlWindowWatch::SdlWindowWatch() = default;
SdlWindowWatch::~SdlWindowWatch() = default;
void SdlWindowWatch::Watch(SDL_Window*) {}
bool SdlWindowWatch::Gone() const { return false; }
void SdlWindowWatch::Check() {}

#endif

}  // namespace engine
