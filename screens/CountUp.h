#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string>

namespace platform {
class Text;
}

// Labels that count up to a new amount.
class CountUp {
public:
    static constexpr double StartWait = 0.9;
    static constexpr int Steps = 10;
    static constexpr double StepWait = 0.1;

    // The status bar's count-up of one resource: after 0.9 s the label rises by a tenth of the gap
    // (1 for a gap below 10) ten times, 0.1 s apart, while it shows less than `target()`, then shows
    // `target()` exactly and runs `finished`. Run it on a component of the label's screen.
    static platform::Routine stepped(platform::Ref<platform::Text> label, std::function<long long()> target,
                                     std::function<void()> finished = {});
    // A tenth of the gap in whole numbers; 1 for a gap below 10.
    static long long stepOf(long long shown, long long target);

    // After `delay` the label counts from the number it shows up by `amount` over `duration`, written
    // with a leading "+" when `plus`. A second call goes on from where the first one got to.
    static platform::TweenHandle by(platform::Text& label, long long amount, float delay, float duration, bool plus);

    // The whole number a label shows, a leading "+" allowed; 0 when it shows none.
    static long long shownValue(const std::string& text);
};
