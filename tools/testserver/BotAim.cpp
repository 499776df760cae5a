#include "tools/testserver/BotAim.h"

#include <cmath>
#include <numbers>

std::optional<float> BotAim::powerTo(float tx, float ty, float angleDegrees) const {
    const double a = angleDegrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double dx = tx - x, dy = ty - y;
    if (std::fabs(c) < 1e-6 || dx * c <= 0) return std::nullopt; // straight up, or facing away
    // dy = dx tan(a) - g dx^2 / (2 v^2 cos^2(a))
    const double rise = dx * s / c - dy;
    if (rise <= 0) return std::nullopt;
    const double v2 = Gravity * dx * dx / (2 * c * c * rise);
    return static_cast<float>(std::sqrt(v2) / SpeedPerPower);
}
