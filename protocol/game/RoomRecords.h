/*
 * Describes a battle room from both sides: JoinRoomProperties is the wish, and RoomData is the
 * room that results, with its players, terrain and rules. RoomData nests the event rules, the
 * realtime parameters and the price as optional records, so a room can leave out those that do not
 * apply. The enums fix the numbers that travel for modes, outcomes and errors. The records hold
 * values only, and each lists its wire keys in a static table.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/Message.h"
#include "protocol/game/PlayerData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The room a battle runs in, what the client asks of one, and the enums of matchmaking and of a battle's result.

namespace common::duneforge {

// Training is 0 and thus the mode of a value-initialised room or request, so a sender must set any
// other mode explicitly.
enum class GameMode : std::int32_t { Training = 0, WithStranger = 1, WithFriend = 2, Event = 3, Realtime = 4 };

// The default, 0, is NORMAL, so a record whose event type was not set describes an ordinary
// battle.
enum class GameEventType : std::int32_t { NORMAL = 0, SINGLE_INFINITE_WEAPON = 1 };

// The enumerator names themselves are reported to analytics behind a fixed prefix, for instance
// "GameOverReason: RESIGN". Renaming one changes the reported lines even though its number stays.
enum class GameOverReason : std::int32_t { TURNS_FINISHED = 0, RESIGN = 1, DEAD_TANK = 2, PLAYER_DISCONNECTED = 3 };

// The wire's outcome of a battle for one player (not the result screen's enum of the same name, whose order differs).
enum class GameResult : std::int32_t { WON = 0, DREW = 1, LOST = 2 };

// FreeChestRewardType uses the same numbers for its three chest kinds, so renumbering one enum
// breaks that match.
enum class LootboxType : std::int32_t { BRONZE = 0, SILVER = 1, GOLDEN = 2 };

// The number is shown to the player at the end of the failure text: NOT_ENOUGH_RESOURCE appears as
// code 3. Renumbering would alter both the wire and what players see.
enum class StartMatchmakingError : std::int32_t {
    OK = 0,
    IS_IN_ROOM = 1,
    IS_IN_MATCHMAKING_POOL = 2,
    NOT_ENOUGH_RESOURCE = 3,
};

// A price in the three currencies.
struct Cost {
    // The three amounts are independent, so one price can combine currencies. A default-built Cost
    // is zero in each of them.
    std::int32_t Coin = 0;
    std::int32_t Gem = 0;
    std::int32_t Ticket = 0;

    bool operator==(const Cost&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = Cost;
        return fields(field<0>("Coin", &T::Coin), field<1>("Gem", &T::Gem), field<2>("Ticket", &T::Ticket));
    }
};

// The event rules of a room; NORMAL for ordinary battles.
struct GameplayEventData {
    std::int32_t ID = 0;
    // 0 is merely the default and does not say that weapons are unrestricted. UseOneWeapon carries
    // that separately.
    std::int32_t OnlyWeaponId = 0;
    // Kept apart from EventType, so the rules can be read from the flags without deriving them
    // from the event's kind.
    bool IsBulletInfinite = false;
    bool UseOneWeapon = false;
    bool IsInGameLootboxEnabled = false;
    std::optional<std::string> Description;
    common::duneforge::GameEventType EventType{};

    bool operator==(const GameplayEventData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GameplayEventData;
        return fields(field<0>("ID", &T::ID), field<1>("OnlyWeaponId", &T::OnlyWeaponId),
                      field<2>("IsBulletInfinite", &T::IsBulletInfinite), field<3>("UseOneWeapon", &T::UseOneWeapon),
                      field<4>("IsInGameLootboxEnabled", &T::IsInGameLootboxEnabled),
                      field<5>("Description", &T::Description), field<6>("EventType", &T::EventType));
    }
};

// The realtime mode's parameters: shots cost stamina instead of waiting for a turn.
struct RealtimeData {
    // A default-built record has 0 in each float, including MaxStamina and StaminaFillSpeed. Check
    // before dividing by them, for instance when working out a fill time or a bar's share.
    float WeaponsStaminaFactor = 0;
    float MaxStamina = 0;
    float StaminaFillSpeed = 0;
    float SwitchWeaponWait = 0;
    // The outer optional separates no list from an empty one. The ids themselves cannot be null,
    // unlike the entries of the player lists in RoomData.
    std::optional<std::vector<std::int32_t>> Weapons;
    std::int32_t RealTimeWinCoin = 0;

    // Floats are compared exactly, without tolerance, and a NaN makes a record unequal even to
    // itself.
    bool operator==(const RealtimeData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RealtimeData;
        return fields(field<0>("WeaponsStaminaFactor", &T::WeaponsStaminaFactor),
                      field<1>("MaxStamina", &T::MaxStamina), field<2>("StaminaFillSpeed", &T::StaminaFillSpeed),
                      field<3>("SwitchWeaponWait", &T::SwitchWeaponWait), field<4>("Weapons", &T::Weapons),
                      field<5>("RealTimeWinCoin", &T::RealTimeWinCoin));
    }
};

// The room that starts: side -1 is the left list, side +1 the right list.
struct RoomData {
    // 64 bits wide, unlike the 32-bit ids of chests and events. Storing it in an int32 could cut
    // it off.
    std::int64_t Id = 0;
    std::optional<std::string> Name;
    // The list as a whole and each single player can be null, so the list's size is not
    // necessarily the number of players present.
    std::optional<std::vector<std::optional<common::duneforge::PlayerData>>> LeftPlayersData;
    std::optional<std::vector<std::optional<common::duneforge::PlayerData>>> RightPlayersData;
    std::int32_t TerrainNumber = 0;
    // The type needs its namespace because the member has the same name. Inside the struct a bare
    // GameMode is the member.
    common::duneforge::GameMode GameMode{};
    std::int32_t TeamPlayersCount = 0;
    // Null is possible here, so test it before reading the event rules. A present record can still
    // have EventType NORMAL.
    std::optional<common::duneforge::GameplayEventData> gameplayEventData;
    // Realtime parameters are a separate optional and not tied to GameMode by the type. Code
    // handling Realtime (4) must still test it for null.
    std::optional<common::duneforge::RealtimeData> RealtimeData;
    std::optional<common::duneforge::Cost> Cost;

    bool operator==(const RoomData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RoomData;
        // Three entries, keys 7 to 9, hold nested records with tables of their own, so their inner
        // keys start again at 0 without clashing with these.
        return fields(field<0>("Id", &T::Id), field<1>("Name", &T::Name),
                      field<2>("LeftPlayersData", &T::LeftPlayersData),
                      field<3>("RightPlayersData", &T::RightPlayersData),
                      field<4>("TerrainNumber", &T::TerrainNumber), field<5>("GameMode", &T::GameMode),
                      field<6>("TeamPlayersCount", &T::TeamPlayersCount),
                      field<7>("gameplayEventData", &T::gameplayEventData),
                      field<8>("RealtimeData", &T::RealtimeData), field<9>("Cost", &T::Cost));
    }
};

// The wished room; travels only inside other messages (no union key).
class JoinRoomProperties : public Pelto::Common::Message {
public:
    // A mode of 0 asks for Training, so a request that was not filled in still looks like a valid
    // one.
    common::duneforge::GameMode GameMode{};
    // A plain number without a null state, so whether it applies has to be read from the mode and
    // not from the id being 0.
    std::int32_t EventID = 0;
    std::int32_t TeamPlayersCount = 0;
    common::duneforge::GameEventType EventType{};
    bool IsTurboMode = false;

    // The Message base takes part in the comparison, unlike in the plain structs of this header,
    // which have no base.
    bool operator==(const JoinRoomProperties&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = JoinRoomProperties;
        return fields(field<0>("GameMode", &T::GameMode), field<1>("EventID", &T::EventID),
                      field<2>("TeamPlayersCount", &T::TeamPlayersCount), field<3>("EventType", &T::EventType),
                      field<4>("IsTurboMode", &T::IsTurboMode));
    }
};

// Registered with the codec, but no message carries it.
struct TurboModeProperties {
    // Held as text and not as an enum, and nullable, so a reader has to handle null as well as
    // unknown words.
    std::optional<std::string> TurboModeState;
    std::int32_t TurboModeTurn = 0;
    std::int32_t TurboModeTurnTime = 0;
    // The damage factor is kept separately for each team size. Both start at 0, and used as a
    // multiplier that would cancel the damage instead of leaving it unchanged.
    float TurboModeDamageFactor1VS1 = 0;
    float TurboModeDamageFactor2VS2 = 0;

    bool operator==(const TurboModeProperties&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TurboModeProperties;
        return fields(field<0>("TurboModeState", &T::TurboModeState), field<1>("TurboModeTurn", &T::TurboModeTurn),
                      field<2>("TurboModeTurnTime", &T::TurboModeTurnTime),
                      field<3>("TurboModeDamageFactor1VS1", &T::TurboModeDamageFactor1VS1),
                      field<4>("TurboModeDamageFactor2VS2", &T::TurboModeDamageFactor2VS2));
    }
};

} // namespace common::duneforge
