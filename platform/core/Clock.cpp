/*
 * Supplies UTC time and the local offset in 100-nanosecond ticks, either from the operating system
 * or from values set by hand, which one mutex guards for reading and writing.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {

DateTime SystemClock::utcNow() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since);
    return DateTime(DateTime::UnixEpochTicks + ticks.count());
}

TimeSpan SystemClock::utcOffset(DateTime utc) const {
    const std::time_t t = static_cast<std::time_t>(utc.toUnixSeconds());
    std::tm local{};
    // A failed conversion yields a zero offset, so local time then equals UTC.
    if (!localtime_r(&t, &local)) return TimeSpan();
    // tm_gmtoff is seconds east of UTC, daylight saving included: 3600 becomes 36,000,000,000
    // ticks.
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

DateTime ManualClock::utcNow() const {
    std::lock_guard lock(mutex_);
    return now_;
}

TimeSpan ManualClock::utcOffset(DateTime) const {
    std::lock_guard lock(mutex_);
    return offset_;
}

void ManualClock::set(DateTime utc) {
    std::lock_guard lock(mutex_);
    now_ = utc;
}

void ManualClock::advance(TimeSpan d) {
    std::lock_guard lock(mutex_);
    // Read and write share one lock, so concurrent advances all count.
    now_ = now_ + d;
}

void ManualClock::setOffset(TimeSpan offset) {
    std::lock_guard lock(mutex_);
    offset_ = offset;
}

} // namespace platform
