#pragma once

#include "platform/core/Vector2.h"

#include <vector>

// The pushes that splitting kinds give their sub-shells, as plain numbers. Sub-shell i alternates
// its side: +1 for even i, -1 for odd i. Force tables are read at i modulo their length.
class SubShellSpread {
public:
    static int alternatingSign(int i) { return i % 2 == 0 ? 1 : -1; }

    // (s x xForces[i], yForces[i]).
    static platform::Vector2 tablePush(int i, const std::vector<float>& xForces, const std::vector<float>& yForces);
    // ((xForces[i] + rx) x s, yForces[i] + ry), the stone's push with its random spread.
    static platform::Vector2 stonePush(int i, const std::vector<float>& xForces, const std::vector<float>& yForces,
                                       int rx, int ry);
    // The ring: (cos a, 1.5 x sin a) x 960 with a = 180 - 30 i degrees.
    static platform::Vector2 umbrellaPush(int i);
    // The burst's velocity: the shell's velocity + k x (0.385 x d, 0.385), k = i - floor(count / 2),
    // d = -1 when the shell moves left, else +1.
    static platform::Vector2 clusterVelocity(int i, int count, platform::Vector2 shellVelocity);
    // The pellet's force: the muzzle force + (e x d, e), e = -150 + i x (300 / count in whole
    // numbers), d = -1 when the muzzle force points left, else +1.
    static platform::Vector2 shotgunForce(int i, int count, platform::Vector2 muzzleForce);
    // The two rollers' pushes; side is the shooter's team side (-1 left, +1 right).
    static platform::Vector2 rollerForce(int side) { return {-1000.0f * static_cast<float>(side), 100.0f}; }
    static platform::Vector2 revRollerForce(int side) { return {-2300.0f * static_cast<float>(side), 2000.0f}; }
};
