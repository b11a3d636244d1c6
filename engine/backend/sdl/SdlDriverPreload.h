// Loads the OpenGL libraries that SDL's OpenGL renderer is about to load (the GL dispatcher,
// Mesa's GLX and its driver, which links LLVM) on a thread of its own, while the main thread does
// work that loads no library, so their loading and relocation (some 15 ms) is done by the time
// the renderer asks for them. While it runs, every library lookup of other threads (dlopen,
// dlsym) waits for it. Only a head start: SDL and Mesa load them as they always do, and whatever
// neither of them took is closed again by Finish.
// Used by the window backend on start-up; it never touches SDL or the display.
#pragma once

#include <thread>
#include <vector>

namespace engine {

class SdlDriverPreload {
public:
    SdlDriverPreload() = default;
    ~SdlDriverPreload() { Finish(); }
    SdlDriverPreload(const SdlDriverPreload&) = delete;
    SdlDriverPreload& operator=(const SdlDriverPreload&) = delete;

    // Starts loading; does nothing where there is nothing to load ahead (not Linux, or a GL
    // that is not Mesa's).
    void Start();
    // Waits for the loading thread and lets go of what it loaded: after the renderer exists,
    // what it uses stays loaded through its own references.
    void Finish();
    // Start was called: an OpenGL renderer is about to be tried.
    bool Started() const { return started_; }

private:
    std::thread thread_;
    bool started_ = false;
    std::vector<void*> handles_;
};

}  // namespace engine
