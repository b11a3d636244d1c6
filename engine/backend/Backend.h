// What a frontend does for the frame loop: gather input into the world's pointer queue, draw
// the world, present it, and say when the user closed the window. The headless backend does
// none of it and runs on a stepped clock; the SDL backend opens a real window.
#pragma once

#include <string>

namespace engine {

class World;

class Backend {
public:
    virtual ~Backend() = default;
    // Feeds input to the world; false once the user asked to close the window.
    virtual bool PumpEvents(World& world) = 0;
    // Draws the shown objects and presents them: when something was marked changed, or when
    // forced (the world is then looked at even though nothing was marked). A window draws and
    // presents only what differs from what it shows, and nothing when that is all the same.
    virtual void Present(World& world, bool force) = 0;
    // True while the last Present left its frame unfinished (pictures still being made, a slice
    // a frame) and the screen still shows the frame before it: the frame loop then holds the
    // world, so no time passes and input waits, until that frame is shown whole.
    virtual bool Preparing() const { return false; }
    // Forgets what the screen shows, so the next Present draws and presents all of it.
    virtual void RedrawAll() {}
    // Writes the last presented frame as a PNG; false (with a message on stderr) on failure.
    virtual bool Screenshot(const std::string& pngPath) = 0;
    // Sleeps until input arrives or `seconds` pass; returns at once in the headless backend.
    virtual void WaitForInput(float seconds) = 0;
};

}  // namespace engine
