#pragma once

#include "platform/core/DateTime.h"

#include <optional>
#include <string>

// ISO 8601 date-time texts of local times, in the round-trip form "2026-01-02T03:04:05.0000000+03:30".
class IsoDateTime {
public:
    struct Local {
        platform::DateTime time;     // the local date-time
        platform::TimeSpan utcOffset; // local minus UTC
    };

    static std::string format(platform::DateTime local, platform::TimeSpan utcOffset);
    // Accepts 0 to 7 fraction digits and an offset of "Z", "+hh:mm" or "-hh:mm" (none means 0).
    static std::optional<Local> parse(const std::string& text);
};
