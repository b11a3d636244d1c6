// The last step of the mix: voices, effects and music are mixed with headroom (each at half its
// level, so their sum has room before the mixer saturates), then brought back to their level
// here, the few moments where the sum would pass the ceiling turned down smoothly. Nothing the
// device plays reaches full scale, however many sounds overlap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class MixLimiter {
public:
    // The level each sound is mixed at before the limiter gives it back (1 / kHeadroom).
    static constexpr float kHeadroom = 0.5f;
    // The highest sample the device is given: -1 dBFS.
    static constexpr float kCeiling = 0.891f;

    explicit MixLimiter(int sampleRate = 22050) { SetRate(sampleRate); }
    void SetRate(int sampleRate);
    // Processes interleaved 16-bit samples in place (any channel count: the gain is shared).
    void Process(int16_t* samples, size_t count);
    // The gain applied to the last sample, 1 when idle (tests).
    float Gain() const { return gain_; }

private:
    float gain_ = 1.0f;
    float release_ = 0.0f;
};

}  // namespace engine
