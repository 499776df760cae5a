#pragma once

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"

#include <cstdint>

namespace platform {

// The running engine's time: game time since start, the frame's delta, the fixed step, the frame
// count, and wall-clock now from the engine's clock.
class Time {
public:
    static double time();
    static float deltaTime();
    static float fixedDeltaTime();
    static int64_t frameCount();
    static DateTime utcNow();
    static DateTime localNow();
    static Clock& clock();
};

} // namespace platform
