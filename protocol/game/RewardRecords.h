/*
 * Defines the value records and enums that the reward messages embed. A record is plain data with
 * memberwise equality and a static table of wire keys, and timestamps travel in it next to the
 * state they belong to. Running and coming events share one base record, whose table each of them
 * extends with a single time span. The enums have fixed numbers and a fixed 32-bit type, so their
 * values stay the same on both ends of the wire.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RoomRecords.h"

#include <cstdint>
#include <optional>
#include <string>

// The records of the menu's reward loops: win chests in their slots, daily missions and timed events.

namespace common::duneforge {

// NOT_STARTED is 0, so a value-initialised chest counts as not started.
enum class MenuLootboxState : std::int32_t { NOT_STARTED = 0, PENDING = 1, READY = 2 };

// Numbered from 1, so a value-initialised DailyMissionItem (0) matches no enumerator. A switch
// over it needs to cope with that.
enum class DailyMissionItem : std::int32_t {
    ONE_VS_ONE_BATTLE = 1,
    TWO_VS_TWO_BATTLE = 2,
    FRINDLY_BATTLE = 3,
    FREE_CHEST = 4,
    DAMAGE_DOUBLER = 5,
    UPGRADE_TANK = 6,
    CRITICAL_HIT = 7,
    GEM_TO_COIN = 8,
    BUY_BULLET = 9,
    HOURLY_LEADERBOARD_GOLDEN_PRIZE = 10,
};

// Values 0 to 2 run parallel to LootboxType: bronze, silver, golden. From 3 on there is no
// counterpart, so a cast is only meaningful below that.
enum class FreeChestRewardType : std::int32_t {
    BRONZE_LOOTBOX = 0,
    SILVER_LOOTBOX = 1,
    GOLDEN_LOOTBOX = 2,
    BULLET = 3,
    GEM = 4,
    COIN = 5,
    TICKET = 6,
};

// The wire form of a win chest in its slot (not the menu's chest record of the same name). A PENDING chest is
// ready at `EndTime`.
struct MenuLootbox {
    std::int32_t ID = 0;
    common::duneforge::LootboxType Type{};
    platform::DateTime StartTime;
    // Meaningful together with State: look at State first, since the field holds some value even
    // for a chest that is not PENDING.
    platform::DateTime EndTime;
    common::duneforge::MenuLootboxState State{};

    bool operator==(const MenuLootbox&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = MenuLootbox;
        return fields(field<0>("ID", &T::ID), field<1>("Type", &T::Type), field<2>("StartTime", &T::StartTime),
                      field<3>("EndTime", &T::EndTime), field<4>("State", &T::State));
    }
};

struct DailyMission {
    // Starts as 0, which no DailyMissionItem has, until a real mission is assigned.
    common::duneforge::DailyMissionItem ID{};
    std::optional<std::string> NameFa;
    std::optional<std::string> NameEn;
    std::int32_t TotalCount = 0;
    // Progress towards TotalCount: 2 with a total of 5 leaves 3 to go. Both start at 0, so guard a
    // division by the total.
    std::int32_t CurrentCount = 0;
    // Stored and sent on its own and not computed from the counts. Code that changes CurrentCount
    // must also keep this flag in step.
    bool Completed = false;
    bool Claimed = false;
    std::optional<common::duneforge::Lootbox> Lootbox;

    bool operator==(const DailyMission&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = DailyMission;
        return fields(field<0>("ID", &T::ID), field<1>("NameFa", &T::NameFa), field<2>("NameEn", &T::NameEn),
                      field<3>("TotalCount", &T::TotalCount), field<4>("CurrentCount", &T::CurrentCount),
                      field<5>("Completed", &T::Completed), field<6>("Claimed", &T::Claimed),
                      field<7>("Lootbox", &T::Lootbox));
    }
};

// A timed event. `SpriteNumber` is the shell id whose picture is the event's icon; key 2 is unused.
struct EventMetaData {
    std::int32_t ID = 0;
    std::int32_t SpriteNumber = 0;
    common::duneforge::GameEventType EventType{};
    std::int32_t Tickets = 0;
    std::optional<std::string> NameFa;
    std::optional<std::string> NameEn;
    // Null when the event has no reward record. RewardID is a separate number and remains readable
    // then.
    std::optional<common::duneforge::Lootbox> Reward;
    std::int32_t RewardID = 0;
    std::optional<std::string> info;
    platform::DateTime startTime;
    platform::DateTime endTime;

    bool operator==(const EventMetaData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = EventMetaData;
        // unused<2>() fills the gap between keys 1 and 3, so EventType and the fields after it
        // keep their numbers. The last key is 11, and the derived records continue at 12.
        return fields(field<0>("ID", &T::ID), field<1>("SpriteNumber", &T::SpriteNumber), unused<2>(),
                      field<3>("EventType", &T::EventType), field<4>("Tickets", &T::Tickets),
                      field<5>("NameFa", &T::NameFa), field<6>("NameEn", &T::NameEn), field<7>("Reward", &T::Reward),
                      field<8>("RewardID", &T::RewardID), field<9>("info", &T::info),
                      field<10>("startTime", &T::startTime), field<11>("endTime", &T::endTime));
    }
};

// A running event and the time until it ends.
struct CurrentEventMetaData : common::duneforge::EventMetaData {
    platform::TimeSpan TimeToEnd;

    // Includes the EventMetaData part, so two records are equal only if the shared event fields
    // match as well as the span.
    bool operator==(const CurrentEventMetaData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = CurrentEventMetaData;
        // Appends to the base table, so a change there reaches this record too. A key 12 added to
        // the base would collide with TimeToEnd.
        return extend(common::duneforge::EventMetaData::wireFields(), field<12>("TimeToEnd", &T::TimeToEnd));
    }
};

// The next event and the time until it starts.
struct NextEventMetaData : common::duneforge::EventMetaData {
    platform::TimeSpan TimeToStart;

    bool operator==(const NextEventMetaData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = NextEventMetaData;
        // Key 12 means the time to the start here but the time to the end in CurrentEventMetaData.
        // Only the record type tells them apart.
        return extend(common::duneforge::EventMetaData::wireFields(), field<12>("TimeToStart", &T::TimeToStart));
    }
};

} // namespace common::duneforge
