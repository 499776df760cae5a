/*
 * Declares plain value records for a finished battle, its commands and its replays. Their
 * wireFields() tables pair a numeric key and a name with a member pointer for the formatter. The
 * records nest: a replay summary holds a battle result, which holds player entries, score objects
 * and a game version. Equality is defaulted, so a member added without a field entry would count
 * in comparisons yet be missing from the table. Optional members keep an absent value apart from
 * an empty string or list.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/framework/BattleModes.h"
#include "protocol/framework/ClanRecords.h"
#include "protocol/framework/Message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <utility>

// The framework's battle records: a battle's full result, its commands, replay summaries and the player
// records its lists carry. The game's own battles do not use them.

namespace Pelto::Common {

// Draw is zero, so a value-initialised winner, such as the one in BattleEndResultData, reads as a
// draw until it is set.
enum class BattleWinner : std::uint8_t { Draw = 0, Team1 = 1, Team2 = 2 };

enum class UserStatus : std::uint8_t { User = 0, Developer = 1, Cheater = 2, Admin = 3 };

enum class FriendRelationType : std::int32_t {
    CanSendRequest = 0,
    AlreadyFriend = 1,
    RequestAlreadySent = 2,
    WaitUsToAccept = 3,
    FriendRequestedTooMuch = 4,
    RequestLimitExceeded = 5,
};

struct GameVersion {
    std::int32_t LogicVersion = 0;
    std::optional<std::string> DataVersion;

    bool operator==(const GameVersion&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GameVersion;
        return fields(field<0>("LogicVersion", &T::LogicVersion), field<1>("DataVersion", &T::DataVersion));
    }
};

// One player's entry in BattleEndResultData::PlayerInfos. Keys 0 to 21 follow the order of
// declaration, so a new member belongs at the end with key 22; inserting one in the middle and
// renumbering would change what the later keys mean to a peer.
struct BattleEndPlayerInfo {
    std::optional<std::string> Name;
    // Rating is 64-bit here but 32-bit in PlayerStateShortInfo: 3,000,000,000 fits this member and
    // exceeds the limit of 2,147,483,647 there, so a copy in that direction narrows.
    std::int64_t Rating = 0;
    std::uint32_t Level = 0;
    std::optional<std::string> HeroId;
    std::optional<std::string> HeroAssetId;
    bool HeroSurvived = false;
    std::int32_t TeamCode = 0;
    std::int64_t Id = 0;
    std::uint32_t Arena = 0;
    bool HasChestSlot = false;
    std::uint32_t WinsCount = 0;
    std::uint32_t BattleChestsGotCount = 0;
    std::optional<std::string> RewardChestType;
    // Signed, so a drop in rating can be stored as a negative number. The unsigned counters cannot
    // go below zero: decrementing WinsCount at 0 would give 4,294,967,295.
    std::int32_t RatingChange = 0;
    std::int64_t GoldReward = 0;
    std::int64_t TotalExilirUsed = 0;
    std::optional<MessagePack::OrderedMap<std::int32_t, std::int64_t>> CardsTypeCodeToDeployedCount;
    std::optional<MessagePack::OrderedMap<std::string, std::uint32_t>> CardsDeployedCountById;
    std::optional<MessagePack::OrderedMap<std::string, std::uint32_t>> Deck;
    std::uint32_t HeroAbilityUseCount = 0;
    // Three empty cases differ here: no map, a map without the card, and a card whose list is
    // absent. A reader has to test the map and then the list before indexing the numbers, which
    // are 32-bit here and 64-bit in CardIdToLifeTime.
    std::optional<MessagePack::OrderedMap<std::string, std::optional<std::vector<std::int32_t>>>> CardIdToDamagePerformed;
    std::optional<MessagePack::OrderedMap<std::string, std::optional<std::vector<std::int64_t>>>> CardIdToLifeTime;

    bool operator==(const BattleEndPlayerInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleEndPlayerInfo;
        return fields(field<0>("Name", &T::Name), field<1>("Rating", &T::Rating), field<2>("Level", &T::Level),
                      field<3>("HeroId", &T::HeroId), field<4>("HeroAssetId", &T::HeroAssetId),
                      field<5>("HeroSurvived", &T::HeroSurvived), field<6>("TeamCode", &T::TeamCode),
                      field<7>("Id", &T::Id), field<8>("Arena", &T::Arena),
                      field<9>("HasChestSlot", &T::HasChestSlot), field<10>("WinsCount", &T::WinsCount),
                      field<11>("BattleChestsGotCount", &T::BattleChestsGotCount),
                      field<12>("RewardChestType", &T::RewardChestType), field<13>("RatingChange", &T::RatingChange),
                      field<14>("GoldReward", &T::GoldReward), field<15>("TotalExilirUsed", &T::TotalExilirUsed),
                      field<16>("CardsTypeCodeToDeployedCount", &T::CardsTypeCodeToDeployedCount),
                      field<17>("CardsDeployedCountById", &T::CardsDeployedCountById), field<18>("Deck", &T::Deck),
                      field<19>("HeroAbilityUseCount", &T::HeroAbilityUseCount),
                      field<20>("CardIdToDamagePerformed", &T::CardIdToDamagePerformed),
                      field<21>("CardIdToLifeTime", &T::CardIdToLifeTime));
    }
};

// The BattleMode member shares its name with the global enum, so the leading :: in its declaration
// is needed to reach the type from a scope where the bare name means the member.
struct BattleEndResultData {
    enum class ObjectType : std::uint8_t { Hero = 0, Tower = 1 };

    struct TinyScoreObject {
        bool IsDead = false;
        // The braces value-initialise the enum to zero, which is Hero. Without them a
        // default-constructed object would hold an indeterminate type, because the constructor
        // below sets nothing.
        Pelto::Common::BattleEndResultData::ObjectType Type{};
        std::int32_t SideCode = 0;
        std::optional<std::string> HeroId;

        // Provided, so that the type is default-constructible inside its still incomplete enclosing class.
        TinyScoreObject() {}

        bool operator==(const TinyScoreObject&) const = default;

        static constexpr auto wireFields() {
            using namespace MessagePack;
            using T = TinyScoreObject;
            return fields(field<0>("IsDead", &T::IsDead), field<1>("Type", &T::Type),
                          field<2>("SideCode", &T::SideCode), field<3>("HeroId", &T::HeroId));
        }
    };

    // A team's scoring objects as two rows of flags, set by its constructor.
    struct TeamScoreObjectStatus {
        // std::vector<bool> hands out proxies for its flags, so code cannot bind a bool& to an
        // element. The two rows are independent optionals, and nothing here makes their lengths
        // equal.
        std::optional<std::vector<bool>> VitalStates;
        std::optional<std::vector<bool>> ObjectStates;
        TeamScoreObjectStatus() {}
        // Takes both rows by value and moves them into place, so a caller that passes temporaries
        // pays for no copy of the elements. Declaring it suppresses the implicit default
        // constructor, so the empty one above is needed for default construction as well.
        TeamScoreObjectStatus(std::optional<std::vector<bool>> vitalStates, std::optional<std::vector<bool>> objectStates)
            : VitalStates(std::move(vitalStates)), ObjectStates(std::move(objectStates)) {}

        bool operator==(const TeamScoreObjectStatus&) const = default;

        static constexpr auto wireFields() {
            using namespace MessagePack;
            using T = TeamScoreObjectStatus;
            return fields(field<0>("VitalStates", &T::VitalStates), field<1>("ObjectStates", &T::ObjectStates));
        }
    };

    std::optional<std::vector<std::optional<Pelto::Common::BattleEndPlayerInfo>>> PlayerInfos;
    Pelto::Common::BattleWinner Winner{};
    bool HQWin = false;
    // Two levels of lists with an optional at each step: the whole table, an inner list and a
    // single object can each be absent. Reading object 1 of list 0 thus takes three presence tests
    // besides the two bounds checks.
    std::optional<std::vector<std::optional<std::vector<std::optional<Pelto::Common::BattleEndResultData::TinyScoreObject>>>>> ScoreObjects;
    std::optional<std::vector<std::optional<Pelto::Common::BattleEndResultData::TeamScoreObjectStatus>>> TeamScoreObjectStatuses;
    std::optional<std::vector<std::int32_t>> StarsEarned;
    std::uint64_t BattleDuration = 0;
    std::uint32_t RandomSeed = 0;
    std::uint32_t HostArena = 0;
    std::int32_t BattleTypeCode = 0;
    std::optional<Pelto::Common::GameVersion> Version;
    ::BattleMode BattleMode{};
    std::uint64_t StartServerTime = 0;

    bool operator==(const BattleEndResultData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleEndResultData;
        return fields(field<0>("PlayerInfos", &T::PlayerInfos), field<1>("Winner", &T::Winner),
                      field<2>("HQWin", &T::HQWin), field<3>("ScoreObjects", &T::ScoreObjects),
                      field<4>("TeamScoreObjectStatuses", &T::TeamScoreObjectStatuses),
                      field<5>("StarsEarned", &T::StarsEarned), field<6>("BattleDuration", &T::BattleDuration),
                      field<7>("RandomSeed", &T::RandomSeed), field<8>("HostArena", &T::HostArena),
                      field<9>("BattleTypeCode", &T::BattleTypeCode), field<10>("Version", &T::Version),
                      field<11>("BattleMode", &T::BattleMode), field<12>("StartServerTime", &T::StartServerTime));
    }
};

// Like BattleCommandCommon, this puts the time at key 0 and the state bytes at key 1, but key 2 is
// RandomState here and PlayerID in BattleCommandEvent, so the layouts are not interchangeable.
struct CommandInfo {
    std::uint64_t TimeStamp = 0;
    std::optional<std::vector<std::uint8_t>> CommandState;
    std::uint32_t RandomState = 0;

    bool operator==(const CommandInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = CommandInfo;
        return fields(field<0>("TimeStamp", &T::TimeStamp), field<1>("CommandState", &T::CommandState),
                      field<2>("RandomState", &T::RandomState));
    }
};

// Rating has key 0 and Name key 1, the reverse of BattleEndPlayerInfo, so the keys of one record
// cannot be reused for the other.
struct PlayerStateShortInfo {
    std::int32_t Rating = 0;
    std::optional<std::string> Name;
    std::int32_t Level = 0;

    bool operator==(const PlayerStateShortInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayerStateShortInfo;
        return fields(field<0>("Rating", &T::Rating), field<1>("Name", &T::Name), field<2>("Level", &T::Level));
    }
};

struct PlayerShortInfo {
    std::int64_t UserId = 0;
    std::optional<Pelto::Common::PlayerStateShortInfo> StateInfo;
    std::optional<Pelto::Common::PlayerClanShortInfo> ClanInfo;

    bool operator==(const PlayerShortInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayerShortInfo;
        return fields(field<0>("UserId", &T::UserId), field<1>("StateInfo", &T::StateInfo),
                      field<2>("ClanInfo", &T::ClanInfo));
    }
};

struct BattleReplayShortInfo {
    std::int64_t ReplayId = 0;
    std::optional<Pelto::Common::BattleEndResultData> BattleResult;
    platform::DateTime EndsAt;
    std::optional<std::vector<std::optional<Pelto::Common::BattleClanInfo>>> ClanInfos;
    // Kept apart from the Version inside BattleResult: it can be read when BattleResult is absent,
    // and nothing here forces the two to match.
    std::optional<Pelto::Common::GameVersion> Version;

    bool operator==(const BattleReplayShortInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleReplayShortInfo;
        return fields(field<0>("ReplayId", &T::ReplayId), field<1>("BattleResult", &T::BattleResult),
                      field<2>("EndsAt", &T::EndsAt), field<3>("ClanInfos", &T::ClanInfos),
                      field<4>("Version", &T::Version));
    }
};

// The common head of a battle command: its time and its state.
class BattleCommandCommon : public Pelto::Common::Message {
public:
    std::uint64_t Time = 0;
    std::optional<std::vector<std::uint8_t>> CommandState;

    bool operator==(const BattleCommandCommon&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleCommandCommon;
        return fields(field<0>("Time", &T::Time), field<1>("CommandState", &T::CommandState));
    }
};

// Adds no members and declares no table, so wireFields() resolves to the inherited one and the
// keys stay 0 and 1. The defaulted comparison covers the base part.
class BattleCommandArgs : public Pelto::Common::BattleCommandCommon {
public:
    bool operator==(const BattleCommandArgs&) const = default;
};

class BattleCommandEvent : public Pelto::Common::BattleCommandCommon {
public:
    std::int64_t PlayerID = 0;

    bool operator==(const BattleCommandEvent&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleCommandEvent;
        // Appends to the base table: Time and CommandState keep keys 0 and 1, and PlayerID takes
        // 2. A new member given key 2 in BattleCommandCommon would collide with it.
        return extend(Pelto::Common::BattleCommandCommon::wireFields(), field<2>("PlayerID", &T::PlayerID));
    }
};

} // namespace Pelto::Common
