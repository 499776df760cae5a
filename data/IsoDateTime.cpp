/*
 * Turns a local date-time and its UTC offset into fixed-width text and back. Parsing moves one
 * cursor, pos, through the text: the helpers advance it past what they accept, and a mismatch ends
 * the parse with nullopt. Time and offset are returned separately, so the caller subtracts the
 * offset to get UTC.
 */
#include "data/IsoDateTime.h"

#include <fmt/format.h>

#include <cstdlib>

using platform::DateTime;
using platform::TimeSpan;

namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Reads `count` digits at `pos`; false when they are not all digits.
bool digits(const std::string& s, size_t& pos, size_t count, int& out) {
    // Checked before the loop so that s[pos + i] stays inside the text; pos itself moves only
    // after the whole run has matched.
    if (pos + count > s.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

std::string IsoDateTime::format(DateTime local, TimeSpan utcOffset) {
    const platform::CivilTime c = local.civil();
    // Whole minutes only. An offset of -210 minutes gives sign '-' and magnitude 210, written as
    // "-03:30".
    const int64_t offsetMinutes = utcOffset.ticks() / TimeSpan::TicksPerMinute;
    const char sign = offsetMinutes < 0 ? '-' : '+';
    const int64_t magnitude = std::llabs(offsetMinutes);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", c.year, c.month, c.day, c.hour,
                       c.minute, c.second, c.subSecondTicks, sign, magnitude / 60, magnitude % 60);
}

std::optional<IsoDateTime::Local> IsoDateTime::parse(const std::string& s) {
    size_t pos = 0;
    platform::CivilTime c;
    if (!digits(s, pos, 4, c.year) || !expect(s, pos, '-') || !digits(s, pos, 2, c.month) || !expect(s, pos, '-') ||
        !digits(s, pos, 2, c.day) || !expect(s, pos, 'T') || !digits(s, pos, 2, c.hour) || !expect(s, pos, ':') ||
        !digits(s, pos, 2, c.minute) || !expect(s, pos, ':') || !digits(s, pos, 2, c.second)) {
        return std::nullopt;
    }
    // The month test must come before daysInMonth, which indexes its table with m - 1. 2023-02-29
    // fails here, as does a second of 60.
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > daysInMonth(c.year, c.month) ||
        c.hour > 23 || c.minute > 59 || c.second > 59) {
        return std::nullopt;
    }
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        size_t count = 0;
        int64_t fraction = 0;
        // An eighth fraction digit is left unread and then fails the end-of-text check.
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && count < 7) {
            fraction = fraction * 10 + (s[pos] - '0');
            ++pos;
            ++count;
        }
        if (count == 0) return std::nullopt;
        // Pads to seven digits, the unit of subSecondTicks: ".5" reads as 5 and becomes 5000000.
        for (; count < 7; ++count) fraction *= 10;
        c.subSecondTicks = fraction;
    }
    TimeSpan offset;
    if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int sign = s[pos] == '-' ? -1 : 1;
        ++pos;
        int hours = 0, minutes = 0;
        if (!digits(s, pos, 2, hours) || !expect(s, pos, ':') || !digits(s, pos, 2, minutes) || hours > 14 ||
            minutes > 59) {
            return std::nullopt;
        }
        // The sign covers hours and minutes together, so "-03:30" is -210 minutes, not -150.
        offset = TimeSpan(sign * (hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute));
    }
    if (pos != s.size()) return std::nullopt;
    return Local{DateTime::fromCivil(c), offset};
}
