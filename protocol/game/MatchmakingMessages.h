/*
 * Defines the messages around one battle as plain data, from joining to the rewards and the
 * rematch. StartMatchmakingArgs and RevengeArgs both carry optional join properties, RoomStarted
 * carries the room, and GameIsOver carries the outcome. Each class pairs a defaulted comparison
 * with a static wireFields table, which is empty for messages whose arrival is the whole content.
 * The classes check nothing themselves, so ranges and agreement between members are up to the code
 * that fills and reads them.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/framework/Message.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RoomRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Matchmaking, the room that starts, the end of a battle and its follow-ups (extra coins, a rematch), and the
// battle's two daily-mission reports.

namespace common::duneforge {

class StartMatchmakingArgs : public Pelto::Common::Message {
public:
    // The type is written with its namespace because the member has the same name, which would
    // otherwise take over the type's name inside the class.
    std::optional<common::duneforge::JoinRoomProperties> JoinRoomProperties;

    bool operator==(const StartMatchmakingArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = StartMatchmakingArgs;
        return fields(field<0>("JoinRoomProperties", &T::JoinRoomProperties));
    }
};

// `Error` counts only when `Result` is false.
class StartMatchmakingRes : public Pelto::Common::Message {
public:
    // Starts false, so a default-made response reads as a failure.
    bool Result = false;
    // The braces give a defined starting value; without them the member could be left
    // indeterminate. It holds a value even after a success, so test Result first.
    common::duneforge::StartMatchmakingError Error{};

    bool operator==(const StartMatchmakingRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = StartMatchmakingRes;
        // Result takes slot 0 and Error slot 1; both are listed whatever the outcome.
        return fields(field<0>("Result", &T::Result), field<1>("Error", &T::Error));
    }
};

class CancelMatchmakingArgs : public Pelto::Common::Message {
public:

    bool operator==(const CancelMatchmakingArgs&) const = default;

    // An empty table: the message type itself is the request, and there is nothing to fill in.
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class CancelMatchmakingRes : public Pelto::Common::Message {
public:

    bool operator==(const CancelMatchmakingRes&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

// The players found so far for side -1 (left) and side +1 (right).
class UpdateMatchmakingInfo : public Pelto::Common::Message {
public:
    // Two levels of optional: the list may be absent, and an entry inside it may be empty. A
    // list's size can therefore exceed the number of players it holds; two entries with one empty
    // give one player.
    std::optional<std::vector<std::optional<common::duneforge::PlayerData>>> LeftPlayersData;
    std::optional<std::vector<std::optional<common::duneforge::PlayerData>>> RightPlayersData;

    bool operator==(const UpdateMatchmakingInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = UpdateMatchmakingInfo;
        // The two sides share one type, so swapping the pointers would still compile and silently
        // exchange left and right.
        return fields(field<0>("LeftPlayersData", &T::LeftPlayersData),
                      field<1>("RightPlayersData", &T::RightPlayersData));
    }
};

// `Weapons` maps a shell id to the player's count.
class RoomStarted : public Pelto::Common::Message {
public:
    // Check for a value before reading the room; a default-made message has none.
    std::optional<common::duneforge::RoomData> RoomData;
    // An absent map and a map with no shells are distinct values and compare unequal.
    std::optional<MessagePack::OrderedMap<std::int32_t, std::int32_t>> Weapons;

    bool operator==(const RoomStarted&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RoomStarted;
        return fields(field<0>("RoomData", &T::RoomData), field<1>("Weapons", &T::Weapons));
    }
};

// The end of a battle: the winning side (-1 or +1) and this player's outcome and rewards.
class GameIsOver : public Pelto::Common::Message {
public:
    // The default 0 matches neither side, so an unfilled message names no winner.
    std::int32_t WinnerSide = 0;
    common::duneforge::GameResult GameResult{};
    common::duneforge::GameOverReason GameOverReason{};
    // Absent means no bundle, which differs from a present bundle whose amounts are all zero.
    std::optional<common::duneforge::Lootbox> Lootbox;
    // Not optional, so it holds a value whether or not GotMenuLootbox is set.
    common::duneforge::LootboxType MenuLootboxType{};
    std::int32_t Coins = 0;
    std::int32_t InGameXP = 0;
    std::int32_t ResultXP = 0;
    bool CanGetMoreReward = false;
    std::int32_t OldLevel = 0;
    std::int32_t NewLevel = 0;
    // Stored apart from OldLevel and NewLevel, and nothing here ties the three together. The
    // filling code must keep them in step, for example 4, 5 and true.
    bool IsLevelUped = false;
    bool GotMenuLootbox = false;
    std::int32_t LeaderboardRank = 0;
    std::int32_t LeaderboardScore = 0;
    // A plain float here, unlike the XpFactor record, which also holds a duration. The default 0
    // is not a neutral multiplier, since multiplying by it gives 0.
    float XpFactor = 0;

    bool operator==(const GameIsOver&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GameIsOver;
        // Sixteen fields fill slots 0 to 15 without gaps. Several neighbours are 32-bit integers,
        // such as Coins, InGameXP and ResultXP, so the compiler will not catch two swapped
        // pointers.
        return fields(field<0>("WinnerSide", &T::WinnerSide), field<1>("GameResult", &T::GameResult),
                      field<2>("GameOverReason", &T::GameOverReason), field<3>("Lootbox", &T::Lootbox),
                      field<4>("MenuLootboxType", &T::MenuLootboxType), field<5>("Coins", &T::Coins),
                      field<6>("InGameXP", &T::InGameXP), field<7>("ResultXP", &T::ResultXP),
                      field<8>("CanGetMoreReward", &T::CanGetMoreReward), field<9>("OldLevel", &T::OldLevel),
                      field<10>("NewLevel", &T::NewLevel), field<11>("IsLevelUped", &T::IsLevelUped),
                      field<12>("GotMenuLootbox", &T::GotMenuLootbox),
                      field<13>("LeaderboardRank", &T::LeaderboardRank),
                      field<14>("LeaderboardScore", &T::LeaderboardScore), field<15>("XpFactor", &T::XpFactor));
    }
};

class GetMoreRewardArgs : public Pelto::Common::Message {
public:
    // Signed and unchecked here, so a negative number can be stored; the receiver has to judge the
    // amount.
    std::int32_t Coins = 0;

    bool operator==(const GetMoreRewardArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetMoreRewardArgs;
        return fields(field<0>("Coins", &T::Coins));
    }
};

class GetMoreRewardRes : public Pelto::Common::Message {
public:
    // Starts at 0, so an unfilled response grants no extra coins.
    std::int32_t ExtraCoins = 0;

    bool operator==(const GetMoreRewardRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetMoreRewardRes;
        return fields(field<0>("ExtraCoins", &T::ExtraCoins));
    }
};

// Asks for a rematch, or accepts the opponent's request.
class RevengeArgs : public Pelto::Common::Message {
public:
    std::int32_t OpponentID = 0;
    // Optional, so a rematch message can be built with the opponent's ID alone.
    std::optional<common::duneforge::JoinRoomProperties> JoinRoomProperties;

    bool operator==(const RevengeArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RevengeArgs;
        // The opponent's ID sits in slot 0 and the join properties in slot 1.
        return fields(field<0>("OpponentID", &T::OpponentID), field<1>("JoinRoomProperties", &T::JoinRoomProperties));
    }
};

class RevengeRejectedOrTimeout : public Pelto::Common::Message {
public:

    bool operator==(const RevengeRejectedOrTimeout&) const = default;

    // Empty table: rejection and timeout share this one message, so a receiver cannot tell them
    // apart from its content.
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class RevengeRequestRecieved : public Pelto::Common::Message {
public:

    bool operator==(const RevengeRequestRecieved&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class TakenDailyMissionDamageDoublerArgs : public Pelto::Common::Message {
public:

    bool operator==(const TakenDailyMissionDamageDoublerArgs&) const = default;

    // Carries no mission or player ID, so the receiver must know the player from elsewhere, such
    // as the connection.
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class TakenDailyMissionCriticalHitArgs : public Pelto::Common::Message {
public:

    bool operator==(const TakenDailyMissionCriticalHitArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class MissionCompleted : public Pelto::Common::Message {
public:
    // Optional text: an absent message and an empty string are different values, so handle both
    // before showing it.
    std::optional<std::string> Message;

    bool operator==(const MissionCompleted&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = MissionCompleted;
        return fields(field<0>("Message", &T::Message));
    }
};

} // namespace common::duneforge
