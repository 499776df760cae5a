#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"

#include <cstdint>
#include <optional>
#include <string>

// The player's clan membership inside the framework's login extras.

// Built locally with no clan (-1) and the last instant of the year 9999 as its join time.
struct ClanData {
    platform::DateTime ClanJoinTime = platform::DateTime::maxValue();
    std::int64_t ClanId = -1;
    std::optional<std::string> Name;

    bool operator==(const ClanData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanData;
        return fields(field<0>("ClanJoinTime", &T::ClanJoinTime), field<1>("ClanId", &T::ClanId),
                      field<2>("Name", &T::Name));
    }
};
