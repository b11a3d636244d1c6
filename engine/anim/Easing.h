// Easing curves: u in 0..1 to eased progress.
#pragma once

#include <cmath>

namespace engine {

enum class Ease { OutQuad, InQuad, InOutQuad, InSine, OutSine, InOutSine, Linear, OutBack, OutBounce };

// Expects u already within 0..1, since nothing here clamps it. The result may leave that range:
// OutBack climbs to about 1.1 near u = 0.58 before it settles at 1.
inline float Evaluate(Ease ease, float u) {
    constexpr float kPi = 3.14159265358979323846f;
    switch (ease) {
        case Ease::Linear: return u;
        case Ease::InQuad: return u * u;
        case Ease::OutQuad: return u * (2 - u);
        case Ease::InOutQuad: return u < 0.5f ? 2 * u * u : -1 + (4 - 2 * u) * u;
        case Ease::InSine: return 1 - std::cos(u * kPi / 2);
        case Ease::OutSine: return std::sin(u * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * u) - 1) / 2;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(u - 1, 3.0f) + c1 * std::pow(u - 1, 2.0f);
        }
        case Ease::OutBounce: {
            // Four arcs of one parabola, with u shifted to the middle of the arc it falls in. For
            // u = 0.5 the second arc applies: 0.5 - 0.5455 = -0.0455, giving 0.0156 + 0.75 =
            // 0.7656.
            const float n1 = 7.5625f, d1 = 2.75f;
            if (u < 1 / d1) return n1 * u * u;
            if (u < 2 / d1) { u -= 1.5f / d1; return n1 * u * u + 0.75f; }
            if (u < 2.5f / d1) { u -= 2.25f / d1; return n1 * u * u + 0.9375f; }
            u -= 2.625f / d1;
            return n1 * u * u + 0.984375f;
        }
    }
    return u;
}

}  // namespace engine
