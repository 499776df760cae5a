#pragma once

#include "platform/core/Random.h"

// The scenery's own random numbers (waits, pushes, shakes, sparks). The scenery is presentation
// only, so it never draws from the simulation's source.
class SceneryRandom {
public:
    static platform::Random& source() {
        static platform::Random random(0x5ce7e41u);
        return random;
    }
};
