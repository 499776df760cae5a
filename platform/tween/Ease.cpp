/*
 * Turns linear progress into eased progress with one closed formula per curve. The clamps at the
 * top pin both ends, so out-of-range progress is accepted and rounding in the sine and power terms
 * can't show at 0 or 1.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace platform {

float evaluateEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float pi = std::numbers::pi_v<float>;
    // Makes InBack dip to about -0.1 early on and OutBack climb to about 1.1 before settling.
    constexpr float back = 1.70158f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (back + 1) * u * u * u + back * u * u;
    }
    }
    return t;
}

} // namespace platform
