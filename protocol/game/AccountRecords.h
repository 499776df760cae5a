#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"

#include <cstdint>
#include <optional>

// Why a spending request failed, the parts of a resource-flow report, and the content of a redeemed gift code.

namespace common::duneforge {

enum class ErrorType : std::int32_t { GENERAL = 0, NOT_ENOUGH_COIN = 1, NOT_ENOUGH_GEM = 2, NOT_ENOUGH_TICKET = 3 };

enum class GameResource : std::int32_t { COIN = 1, GEM = 2, TICKET = 3 };

// SOURCE: gained; SINK: spent.
enum class FlowType : std::int32_t { SOURCE = 1, SINK = 2 };

enum class FlowReason : std::int32_t {
    SHOP = 0,
    EXCHANGE = 1,
    GIFT_CODE = 2,
    INVITE = 3,
    VIDEO_AD = 4,
    BUY_WEAPON = 5,
    TANK_UPGRADE = 6,
    SKIP_UPGRADE_TIME = 7,
    SKIP_OPEN_CHEST_TIME = 8,
    FRIENDLY_BATTLE = 9,
    BATTLE = 10,
    LEVELUP_CHEST = 11,
    DAILY_REWARD = 12,
    OPEN_CHEST = 13,
    LEADERBOARD_GIFT = 14,
    JOIN_TELEGRAM = 15,
    JOIN_INSTAGRAM = 16,
    MORE_REWARD_BY_AD = 17,
    EMAIL_VERIFY = 18,
    FREE_CHEST = 19,
    DAILY_MISSION = 20,
    DAILY_MISSION_CHEST = 21,
    INITIAL_COIN = 22,
    INITIAL_GEM = 23,
    AVATAR = 24,
    TANK_SKIN = 25,
};

// `Weapons` maps a shell id to a count.
struct GiftCodeData {
    std::int32_t Coins = 0;
    std::int32_t Gems = 0;
    std::int32_t Tickets = 0;
    std::optional<MessagePack::OrderedMap<std::int32_t, std::int32_t>> Weapons;

    bool operator==(const GiftCodeData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GiftCodeData;
        return fields(field<0>("Coins", &T::Coins), field<1>("Gems", &T::Gems), field<2>("Tickets", &T::Tickets),
                      field<3>("Weapons", &T::Weapons));
    }
};

} // namespace common::duneforge
