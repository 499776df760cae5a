#pragma once

#include <cstdint>
#include <compare>

namespace platform {

// A duration in 100-nanosecond ticks. Components (days, hours, ...) truncate toward zero.
class TimeSpan {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    static constexpr TimeSpan fromSeconds(double s) { return TimeSpan(static_cast<int64_t>(s * TicksPerSecond)); }
    static constexpr TimeSpan fromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds) {
        return TimeSpan(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                        seconds * TicksPerSecond);
    }

    constexpr int64_t ticks() const { return ticks_; }
    constexpr int64_t days() const { return ticks_ / TicksPerDay; }
    constexpr int64_t hours() const { return (ticks_ / TicksPerHour) % 24; }
    constexpr int64_t minutes() const { return (ticks_ / TicksPerMinute) % 60; }
    constexpr int64_t seconds() const { return (ticks_ / TicksPerSecond) % 60; }
    constexpr double totalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double totalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double totalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double totalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

struct CivilTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t subSecondTicks = 0; // 0 .. TicksPerSecond - 1
};

// A point in time: 100-nanosecond ticks since 0001-01-01 00:00:00 of the proleptic Gregorian calendar.
// The value carries no zone; the engine's clock says whether it is UTC or local. It always lies in the years
// 1 to 9999: every way of building one clamps to that range, so no value outside it exists.
class DateTime {
public:
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks) {}
    static DateTime fromCivil(const CivilTime& c);
    static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return fromCivil(CivilTime{year, month, day, hour, minute, second, 0});
    }
    static constexpr DateTime fromUnixSeconds(int64_t s) { return DateTime(UnixEpochTicks) + scaled(s, TimeSpan::TicksPerSecond); }
    static constexpr DateTime fromUnixMillis(int64_t ms) { return DateTime(UnixEpochTicks) + scaled(ms, 10'000); }
    static constexpr DateTime minValue() { return DateTime(0); }
    static constexpr DateTime maxValue() { return DateTime(MaxTicks); }

    constexpr int64_t ticks() const { return ticks_; }
    // Seconds since 1970-01-01, floored (negative before it).
    int64_t toUnixSeconds() const;
    CivilTime civil() const;

    // Saturating: a result beyond the range is its nearest end.
    constexpr DateTime operator+(TimeSpan d) const {
        int64_t sum = 0;
        if (__builtin_add_overflow(ticks_, d.ticks(), &sum)) return d.ticks() < 0 ? minValue() : maxValue();
        return DateTime(sum);
    }
    constexpr DateTime operator-(TimeSpan d) const {
        int64_t difference = 0;
        if (__builtin_sub_overflow(ticks_, d.ticks(), &difference)) return d.ticks() > 0 ? minValue() : maxValue();
        return DateTime(difference);
    }
    constexpr TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime addSeconds(double s) const { return *this + TimeSpan::fromSeconds(s); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    // `count` units of `ticksPerUnit` ticks, saturated at the int64 range.
    static constexpr TimeSpan scaled(int64_t count, int64_t ticksPerUnit) {
        int64_t ticks = 0;
        if (__builtin_mul_overflow(count, ticksPerUnit, &ticks)) ticks = count < 0 ? INT64_MIN : INT64_MAX;
        return TimeSpan(ticks);
    }

    int64_t ticks_ = 0;
};

} // namespace platform
