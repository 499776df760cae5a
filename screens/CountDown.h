#pragma once

#include "platform/core/Routine.h"

#include <functional>

// The one-second count-down: `onEachSecond` gets `endValue`, then one less each second down to 0; the
// routine ends one second after the last call. A negative `endValue` ends at once without a call.
class CountDown {
public:
    static platform::Routine run(int endValue, std::function<void(int)> onEachSecond);
};
