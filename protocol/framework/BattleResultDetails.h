#pragma once

#include "protocol/formatters/FieldTable.h"

#include <cstdint>
#include <optional>
#include <vector>

// A battle's winner and each player's trophy change and stars; embedded nowhere.

namespace Pelto::Common::Battle {

struct BattleResultDetails {
    struct PlayerResult {
        std::int32_t TrophyChange = 0;
        std::int32_t Stars = 0;

        // Provided, so that the type is default-constructible inside its still incomplete enclosing class.
        PlayerResult() {}

        bool operator==(const PlayerResult&) const = default;

        static constexpr auto wireFields() {
            using namespace MessagePack;
            using T = PlayerResult;
            return fields(field<0>("TrophyChange", &T::TrophyChange), field<1>("Stars", &T::Stars));
        }
    };

    std::int64_t WinnerId = 0;
    std::optional<std::vector<std::optional<Pelto::Common::Battle::BattleResultDetails::PlayerResult>>> PlayerResults;

    bool operator==(const BattleResultDetails&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleResultDetails;
        return fields(field<0>("WinnerId", &T::WinnerId), field<1>("PlayerResults", &T::PlayerResults));
    }
};

} // namespace Pelto::Common::Battle
