/*
 * Animates number labels in two ways, both of which read their starting value back out of the
 * label's text: `stepped` polls a live target from a coroutine, while `by` hands a tween its range
 * and format.
 */
#include "screens/CountUp.h"

#include "platform/tween/Tweening.h"
#include "platform/ui/Text.h"

#include <charconv>

long long CountUp::stepOf(long long shown, long long target) {
    const long long gap = target - shown;
    // A gap of 57 gives steps of 5, so ten steps cover 50 and the last write in `stepped` adds the
    // other 7.
    return gap < Steps ? 1 : gap / Steps;
}

long long CountUp::shownValue(const std::string& text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole rest must parse, so "+25" gives 25 but "12a" gives 0.
    return error == std::errc{} && end == digits.data() + digits.size() ? value : 0;
}

platform::Routine CountUp::stepped(platform::Ref<platform::Text> label, std::function<long long()> target,
                                   std::function<void()> finished) {
    if (!label) co_return;
    // The step is fixed before the wait, while `target()` is asked again on each pass and at the
    // end.
    const long long step = stepOf(shownValue(label->text()), target());
    co_await platform::seconds(StartWait);
    for (int i = 0; i < Steps; ++i) {
        // The label can be destroyed during a wait, so it is tested after each one.
        if (!label) co_return;
        const long long shown = shownValue(label->text());
        if (shown < target()) label->setText(std::to_string(shown + step));
        co_await platform::seconds(StepWait);
    }
    if (!label) co_return;
    label->setText(std::to_string(target()));
    if (finished) finished();
}

platform::TweenHandle CountUp::by(platform::Text& label, long long amount, float delay, float duration, bool plus) {
    const long long from = shownValue(label.text());
    auto format = [plus](long long v) { return (plus ? "+" : "") + std::to_string(v); };
    platform::TweenHandle tween = platform::Tweening::countUp(label, from, from + amount, duration, format);
    tween->setDelay(delay);
    return tween;
}
