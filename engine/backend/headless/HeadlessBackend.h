// The backend without a window or sound device: input comes only from what the headless driver
// injects into the world's pointer queue, drawing is counted instead of done, and nothing waits.
#pragma once

#include "engine/backend/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    bool PumpEvents(World&) override { return true; }
    // Counts a draw when something changed or a redraw is forced, as the window would draw.
    void Present(World& world, bool force) override;
    // There is no window to read back: says so and fails.
    bool Screenshot(const std::string& pngPath) override;
    void WaitForInput(float) override {}

    int Draws() const { return draws_; }

private:
    int draws_ = 0;
};

}  // namespace engine
