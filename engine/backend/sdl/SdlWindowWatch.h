// Notices a window taken away from outside the game: destroyed by another X client (`xdotool
// windowclose`, a window manager that goes away). Xlib's default error handler ends the process
// with status 1 on the first request that still names the gone window; while the window is
// watched, such an error only marks it gone, so the frame loop ends and the game quits as when it
// is closed. Errors about anything else go on to the handler that was there before. Only X11
// windows are watched; elsewhere Gone() stays false. Owned by the window backend: made before
// SDL starts its video (SDL hands the errors it does not handle to the handler it found, and
// gives that one back when it closes its display), ended after SDL has closed it.
#pragma once

#include <memory>

struct SDL_Window;

namespace engine {

class SdlWindowWatch {
public:
    SdlWindowWatch();
    ~SdlWindowWatch();
    SdlWindowWatch(const SdlWindowWatch&) = delete;
    SdlWindowWatch& operator=(const SdlWindowWatch&) = delete;

    void Watch(SDL_Window* window);
    bool Gone() const;
    // Asks the display whether the window is still there; called when it was hidden, which is
    // also how its destruction first shows.
    void Check();

private:
    struct X11;
    std::unique_ptr<X11> x11_;
};

}  // namespace engine
