/*
 * A coroutine loop that reports each remaining second before waiting it out.
 */
#include "screens/CountDown.h"

platform::Routine CountDown::run(int endValue, std::function<void(int)> onEachSecond) {
    for (int value = endValue; value >= 0; --value) {
        if (onEachSecond) onEachSecond(value);
        co_await platform::seconds(1);
    }
}
