/*
 * Converts between calendar fields and ticks by way of a day count relative to 1970-01-01, using
 * integer arithmetic throughout.
 */
#include "platform/core/DateTime.h"

namespace platform {

namespace {

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm), valid for every year 1 to 9999.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day comes last; January and February belong to the year
    // before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March counts as month 0 and February as 11. For 2024-02-29 this gives 337 + 28 = 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 days make a 400-year era, and 719468 shifts day 0 from 0000-03-01 to 1970-01-01.
    // 2024-02-29 gives 5 * 146097 + 8765 - 719468 = 19782.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing: day 1460 is a leap day and stays in year
    // 3, where a plain division by 365 would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: day 30 gives 0 (March), day 31 gives 1 (April).
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // Division truncates toward zero, so an inexact negative quotient steps down: one tick before
    // 1970 is second -1, not 0.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

} // namespace

DateTime DateTime::fromCivil(const CivilTime& c) {
    // Fields are not range-checked; a day past the month's end runs on, so January 32 becomes
    // February 1.
    const int64_t days = daysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day));
    const int64_t seconds = days * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond + c.subSecondTicks);
}

int64_t DateTime::toUnixSeconds() const { return floorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond); }

CivilTime DateTime::civil() const {
    CivilTime c;
    const int64_t days = ticks_ / TimeSpan::TicksPerDay; // ticks are never negative for valid dates
    int64_t rest = ticks_ % TimeSpan::TicksPerDay;
    civilFromDays(days - 719162, c.year, c.month, c.day); // 719162 days from 0001-01-01 to 1970-01-01
    c.hour = static_cast<int>(rest / TimeSpan::TicksPerHour);
    rest %= TimeSpan::TicksPerHour;
    c.minute = static_cast<int>(rest / TimeSpan::TicksPerMinute);
    rest %= TimeSpan::TicksPerMinute;
    c.second = static_cast<int>(rest / TimeSpan::TicksPerSecond);
    c.subSecondTicks = rest % TimeSpan::TicksPerSecond;
    return c;
}

} // namespace platform
