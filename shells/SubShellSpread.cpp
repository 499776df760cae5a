/*
 * Computes pushes and velocities from a sub-shell's index and the given numbers alone, with no
 * state or randomness of its own, so equal input gives equal spread.
 */
#include "shells/SubShellSpread.h"

#include <cmath>
#include <numbers>

namespace {

// Wraps the index so that a short table serves any number of sub-shells: with 3 values, i = 4
// reads entry 1. An empty table gives 0 and avoids a modulo by zero.
float entry(const std::vector<float>& values, int i) {
    if (values.empty()) return 0;
    return values[static_cast<size_t>(i) % values.size()];
}

} // namespace

platform::Vector2 SubShellSpread::tablePush(int i, const std::vector<float>& xForces, const std::vector<float>& yForces) {
    return {static_cast<float>(alternatingSign(i)) * entry(xForces, i), entry(yForces, i)};
}

platform::Vector2 SubShellSpread::stonePush(int i, const std::vector<float>& xForces, const std::vector<float>& yForces,
                                            int rx, int ry) {
    return {(entry(xForces, i) + static_cast<float>(rx)) * static_cast<float>(alternatingSign(i)),
            entry(yForces, i) + static_cast<float>(ry)};
}

// i = 0 gives (-960, 0) and i = 3 gives (0, 1440); twelve sub-shells close the ring.
platform::Vector2 SubShellSpread::umbrellaPush(int i) {
    const double a = (180.0 - 30.0 * i) * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(a) * 960.0), static_cast<float>(1.5 * std::sin(a) * 960.0)};
}

platform::Vector2 SubShellSpread::clusterVelocity(int i, int count, platform::Vector2 shellVelocity) {
    // Five sub-shells get k from -2 to 2, four get -2 to 1, so an even count leans to the negative
    // side.
    const float k = static_cast<float>(i - count / 2);
    const float d = shellVelocity.x < 0 ? -1.0f : 1.0f;
    return shellVelocity + platform::Vector2{k * 0.385f * d, k * 0.385f};
}

platform::Vector2 SubShellSpread::shotgunForce(int i, int count, platform::Vector2 muzzleForce) {
    // For count = 5 the step is 60 and e runs -150, -90, -30, 30, 90; the check keeps a count of 0
    // from dividing by zero.
    const int q = count > 0 ? 300 / count : 0;
    const float e = static_cast<float>(-150 + i * q);
    const float d = muzzleForce.x < 0 ? -1.0f : 1.0f;
    return muzzleForce + platform::Vector2{e * d, e};
}
