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
    // Draws the shown objects (only when something changed, unless forced) and presents.
    virtual void Present(World& world, bool force) = 0;
    // Writes the last presented frame as a PNG; false (with a message on stderr) on failure.
    virtual bool Screenshot(const std::string& pngPath) = 0;
    // Sleeps until input arrives or `seconds` pass; returns at once in the headless backend.
    virtual void WaitForInput(float seconds) = 0;
};

}  // namespace engine
