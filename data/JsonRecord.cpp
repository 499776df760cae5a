/*
 * Reads and writes durations as text for JSON members. Both directions work on a non-negative
 * magnitude and handle the sign apart: the parser strips it first and applies it last, the
 * formatter writes it in front. The parser cuts the text into days, clock fields and fraction
 * before it converts the clock digits.
 */
#include "data/JsonRecord.h"

#include <fmt/format.h>

namespace JsonRecord {

namespace {

// Reads a run of decimal digits; false for an empty, over-long or non-digit run.
bool digits(std::string_view text, int64_t& out) {
    // Twelve digits stay below 10^12, so the sum in out cannot overflow.
    if (text.empty() || text.size() > 12) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::optional<platform::TimeSpan> parseTimeSpan(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int64_t days = 0;
    const size_t firstColon = text.find(':');
    if (firstColon == std::string_view::npos) return std::nullopt;
    // Only a dot before the first colon separates days; in "1.02:03:04.5" the later dot starts the
    // fraction.
    const size_t dayDot = text.substr(0, firstColon).find('.');
    if (dayDot != std::string_view::npos) {
        if (!digits(text.substr(0, dayDot), days)) return std::nullopt;
        text.remove_prefix(dayDot + 1);
    }
    // Searched afresh because removing the day prefix shifts the positions.
    const size_t colon1 = text.find(':');
    const size_t colon2 = colon1 == std::string_view::npos ? colon1 : text.find(':', colon1 + 1);
    if (colon2 == std::string_view::npos) return std::nullopt;
    std::string_view secondsPart = text.substr(colon2 + 1);
    std::string_view fraction;
    if (const size_t dot = secondsPart.find('.'); dot != std::string_view::npos) {
        fraction = secondsPart.substr(dot + 1);
        secondsPart = secondsPart.substr(0, dot);
        if (fraction.empty() || fraction.size() > 7) return std::nullopt;
    }
    int64_t hours = 0, minutes = 0, seconds = 0, fractionTicks = 0;
    // A third colon ends up in secondsPart and is refused as a non-digit.
    if (!digits(text.substr(0, colon1), hours) || !digits(text.substr(colon1 + 1, colon2 - colon1 - 1), minutes) ||
        !digits(secondsPart, seconds) || hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    if (!fraction.empty()) {
        if (!digits(fraction, fractionTicks)) return std::nullopt;
        // Scales to ticks: ".25" reads as 25 and becomes 2500000.
        for (size_t i = fraction.size(); i < 7; ++i) fractionTicks *= 10;
    }
    // Keeps the tick sum within 64 bits: 10,000,000 days are 8.64e18 ticks, below the limit of
    // about 9.22e18.
    if (days > 10'000'000) return std::nullopt;
    const int64_t ticks = platform::TimeSpan::fromParts(days, hours, minutes, seconds).ticks() + fractionTicks;
    return platform::TimeSpan(negative ? -ticks : ticks);
}

std::string formatTimeSpan(platform::TimeSpan span) {
    int64_t ticks = span.ticks();
    const bool negative = ticks < 0;
    // The most negative tick count has no positive twin; clamp it one tick in.
    if (negative) ticks = ticks == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -ticks;
    const int64_t days = ticks / platform::TimeSpan::TicksPerDay;
    // The remainder drops hours already counted as days: 26 hours give 1 day and 2 hours,
    // "1.02:00:00".
    const int64_t hours = ticks / platform::TimeSpan::TicksPerHour % 24;
    const int64_t minutes = ticks / platform::TimeSpan::TicksPerMinute % 60;
    const int64_t seconds = ticks / platform::TimeSpan::TicksPerSecond % 60;
    const int64_t fraction = ticks % platform::TimeSpan::TicksPerSecond;
    std::string text = negative ? "-" : "";
    if (days > 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (fraction > 0) text += fmt::format(".{:07}", fraction);
    return text;
}

} // namespace JsonRecord
