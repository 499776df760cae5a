/*
 * Declares the plain values exchanged for battles, replays and player lookups. Each class derives
 * from Message, owns its data, and publishes a static wireFields table that ties a numeric key and
 * a name to a member pointer, so generic code can walk its members. The defaulted equality picks
 * up a new member by itself, but the table does not, so a new member also needs a row there. Peers
 * find members by key, so a key in use must stay with its member.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/BattleResultRecords.h"
#include "protocol/framework/Message.h"
#include "protocol/framework/PlayerCardRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The framework's battle protocol (login, commands, checks, the end), replays and player profiles and lists.

namespace Pelto::Common {

class BattleLoginArgs : public Pelto::Common::Message {
public:
    std::int64_t UserId = 0;
    // An absent key and an empty string are different values and compare unequal, so test the
    // optional before reading the text.
    std::optional<std::string> AuthKey;

    bool operator==(const BattleLoginArgs&) const = default;

    // The namespace is opened inside the function to keep its names out of every source that
    // includes this header. The alias T shortens the member pointers, which must name their class
    // even within it.
    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleLoginArgs;
        return fields(field<0>("UserId", &T::UserId), field<1>("AuthKey", &T::AuthKey));
    }
};

class BattleLoginRes : public Pelto::Common::Message {
public:
    // A bare unsigned number with no unit in its type. Compare two such times before subtracting
    // them, because 5 - 7 wraps to 18446744073709551614.
    std::uint64_t Time = 0;
    // The vector owns its bytes, so the message stays valid after the buffer it was decoded from
    // is gone.
    std::optional<std::vector<std::uint8_t>> State;
    // Absence is possible at two levels: the whole list, or a single element that keeps its
    // position without a record. Check both before using an event.
    std::optional<std::vector<std::optional<Pelto::Common::BattleCommandEvent>>> Commands;
    std::optional<std::vector<std::optional<Pelto::Common::BattleClanInfo>>> ClanInfos;

    bool operator==(const BattleLoginRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleLoginRes;
        return fields(field<0>("Time", &T::Time), field<1>("State", &T::State), field<2>("Commands", &T::Commands),
                      field<3>("ClanInfos", &T::ClanInfos));
    }
};

class BattleCommandRes : public Pelto::Common::Message {
public:
    // Zero is also the value of a fresh object, so it cannot serve as proof that a time was
    // received.
    std::uint64_t Time = 0;

    bool operator==(const BattleCommandRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleCommandRes;
        return fields(field<0>("Time", &T::Time));
    }
};

class BattleCheckArgs : public Pelto::Common::Message {
public:
    std::uint64_t Time = 0;
    std::optional<std::string> Hash;

    bool operator==(const BattleCheckArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleCheckArgs;
        return fields(field<0>("Time", &T::Time), field<1>("Hash", &T::Hash));
    }
};

class BattleCheckRes : public Pelto::Common::Message {
public:
    // A missing state and a state of zero bytes are distinct; looking only at the size after
    // value_or would merge them.
    std::optional<std::vector<std::uint8_t>> State;

    bool operator==(const BattleCheckRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleCheckRes;
        return fields(field<0>("State", &T::State));
    }
};

// Has no members, so the type of the message is all it says. The empty table states that
// explicitly.
class BattleCheatArgs : public Pelto::Common::Message {
public:

    bool operator==(const BattleCheatArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class BattleCheatRes : public Pelto::Common::Message {
public:
    // BattleEndArgs and ReplayInfoRes hold the same record, so a change to BattleEndResultData
    // alters the layout of all three messages.
    std::optional<Pelto::Common::BattleEndResultData> BattleResult;

    bool operator==(const BattleCheatRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleCheatRes;
        return fields(field<0>("BattleResult", &T::BattleResult));
    }
};

class BattleEndArgs : public Pelto::Common::Message {
public:
    std::optional<Pelto::Common::BattleEndResultData> Result;

    bool operator==(const BattleEndArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleEndArgs;
        return fields(field<0>("Result", &T::Result));
    }
};

// With no members of its own, two values are equal whenever their Message bases are.
class BattleEndRes : public Pelto::Common::Message {
public:

    bool operator==(const BattleEndRes&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class BattlePanicArgs : public Pelto::Common::Message {
public:
    std::uint64_t Time = 0;
    std::int64_t PlayerID = 0;

    bool operator==(const BattlePanicArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattlePanicArgs;
        return fields(field<0>("Time", &T::Time), field<1>("PlayerID", &T::PlayerID));
    }
};

class MatchEvent : public Pelto::Common::Message {
public:
    // Nothing here checks the form of the text, so the user of an event must handle both a missing
    // and a malformed endpoint.
    std::optional<std::string> Endpoint;

    bool operator==(const MatchEvent&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = MatchEvent;
        return fields(field<0>("Endpoint", &T::Endpoint));
    }
};

class ReplayInfoArgs : public Pelto::Common::Message {
public:
    std::int64_t UserId = 0;
    std::int64_t ReplayId = 0;

    bool operator==(const ReplayInfoArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ReplayInfoArgs;
        return fields(field<0>("UserId", &T::UserId), field<1>("ReplayId", &T::ReplayId));
    }
};

class ReplayInfoRes : public Pelto::Common::Message {
public:
    // A calendar time, unlike the integer Time of the battle messages, so the two cannot be
    // compared directly. It is not optional, so an unset value shows only as the default DateTime.
    platform::DateTime EndsAt;
    // Signed and without a unit in its type; a negative duration fits the member and must be
    // handled where it is used.
    std::int32_t Duration = 0;
    std::optional<std::vector<std::uint8_t>> InitState;
    std::optional<Pelto::Common::BattleEndResultData> Result;
    std::optional<Pelto::Common::GameVersion> Version;
    std::optional<std::vector<std::optional<Pelto::Common::BattleClanInfo>>> ClanInfos;
    std::optional<std::vector<std::optional<Pelto::Common::BattleCommandEvent>>> Commands;

    bool operator==(const ReplayInfoRes&) const = default;

    // ClanInfos comes before Commands here, under keys 5 and 6, while BattleLoginRes has Commands
    // at 2 and ClanInfos at 3. Rows must not be copied between the two tables without renumbering.
    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ReplayInfoRes;
        return fields(field<0>("EndsAt", &T::EndsAt), field<1>("Duration", &T::Duration),
                      field<2>("InitState", &T::InitState), field<3>("Result", &T::Result),
                      field<4>("Version", &T::Version), field<5>("ClanInfos", &T::ClanInfos),
                      field<6>("Commands", &T::Commands));
    }
};

class ReplayShortInfoArgs : public Pelto::Common::Message {
public:
    // The list may be absent, but its elements are plain numbers, so unlike the records in the
    // reply a single id cannot be missing.
    std::optional<std::vector<std::int64_t>> ReplaysId;

    bool operator==(const ReplayShortInfoArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ReplayShortInfoArgs;
        return fields(field<0>("ReplaysId", &T::ReplaysId));
    }
};

class ReplayShortInfoRes : public Pelto::Common::Message {
public:
    // The type does not promise one entry per requested id, so check the length as well as each
    // element before matching by index.
    std::optional<std::vector<std::optional<Pelto::Common::BattleReplayShortInfo>>> ShortInfos;

    bool operator==(const ReplayShortInfoRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ReplayShortInfoRes;
        return fields(field<0>("ShortInfos", &T::ShortInfos));
    }
};

class ShareReplayArgs : public Pelto::Common::Message {
public:
    std::int64_t ReplayId = 0;
    // This member hides the base class name inside the class, so code here that means the type
    // must write Pelto::Common::Message.
    std::optional<std::string> Message;

    bool operator==(const ShareReplayArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ShareReplayArgs;
        return fields(field<0>("ReplayId", &T::ReplayId), field<1>("Message", &T::Message));
    }
};

class ShareReplayRes : public Pelto::Common::Message {
public:
    // The moment the cooldown ends, not its length; the time left has to be worked out against a
    // current DateTime.
    platform::DateTime CooldownEnd;

    bool operator==(const ShareReplayRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ShareReplayRes;
        return fields(field<0>("CooldownEnd", &T::CooldownEnd));
    }
};

class PlayerInfoArgs : public Pelto::Common::Message {
public:
    std::int64_t User = 0;

    bool operator==(const PlayerInfoArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayerInfoArgs;
        return fields(field<0>("User", &T::User));
    }
};

class PlayerInfoRes : public Pelto::Common::Message {
public:
    // The leading colons select the PlayerInfo of the global namespace; without them a type of
    // that name added to Pelto::Common would be picked instead.
    std::optional<::PlayerInfo> StateInfo;
    // The empty braces value-initialise this member and the next; without them an enum member
    // would start with an indeterminate value.
    Pelto::Common::InvitationStatusType InvitationStatus{};
    Pelto::Common::FriendRelationType FriendRelation{};
    std::optional<Pelto::Common::PlayerClanShortInfo> ClanInfo;

    bool operator==(const PlayerInfoRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayerInfoRes;
        return fields(field<0>("StateInfo", &T::StateInfo), field<1>("InvitationStatus", &T::InvitationStatus),
                      field<2>("FriendRelation", &T::FriendRelation), field<3>("ClanInfo", &T::ClanInfo));
    }
};

class PlayersShortInfoArgs : public Pelto::Common::Message {
public:
    std::optional<std::vector<std::int64_t>> Users;

    bool operator==(const PlayersShortInfoArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayersShortInfoArgs;
        return fields(field<0>("Users", &T::Users));
    }
};

class PlayersShortInfoRes : public Pelto::Common::Message {
public:
    // An element without a value still takes up an index, so the size of the list is not the
    // number of players found.
    std::optional<std::vector<std::optional<Pelto::Common::PlayerShortInfo>>> Players;

    bool operator==(const PlayersShortInfoRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayersShortInfoRes;
        return fields(field<0>("Players", &T::Players));
    }
};

class PlayersTopArgs : public Pelto::Common::Message {
public:
    // No region and an empty region are separate values, and equality keeps them apart.
    std::optional<std::string> Region;

    bool operator==(const PlayersTopArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayersTopArgs;
        return fields(field<0>("Region", &T::Region));
    }
};

class PlayersTopRes : public Pelto::Common::Message {
public:
    std::optional<std::vector<std::optional<Pelto::Common::PlayerShortInfo>>> Players;
    // Nothing ties its length to that of Players, and either list may be absent. Check both sizes
    // before pairing entries by index; signed elements allow for negative values.
    std::optional<std::vector<std::int32_t>> Displacement;

    bool operator==(const PlayersTopRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayersTopRes;
        return fields(field<0>("Players", &T::Players), field<1>("Displacement", &T::Displacement));
    }
};

} // namespace Pelto::Common
