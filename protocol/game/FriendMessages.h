/*
 * Defines the friend, friendly-battle and leaderboard messages, together with three small records
 * that travel inside them. Each class or record lists its members with numeric keys in wireFields,
 * and the peer must use the same numbers. Requests name the other player by id, except for adding
 * a friend, which uses an invite code. Replies carry a flag or a text about the outcome, and
 * separate notices, such as those named Received, bring an event along with the data to show it.
 * Nothing here remembers earlier messages, so ids are what links one to the next.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/framework/Message.h"
#include "protocol/game/PlayerRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Friends and friend requests, blocking, friendly battles, leaderboards and their prizes.

namespace common::duneforge {

// The numbers are what is stored in the Friend record, so they must stay as they are; a new state
// needs a new number.
enum class FriendshipState : std::int32_t { REQUESTED = 0, PENDING = 1, BLOCKED = 2, ACCEPTED = 3 };

// ONLINE is 0, so a status that was never set reads as online.
enum class PlayerFriendStatus : std::int32_t { ONLINE = 0, OFFLINE = 1 };

enum class LeaderboardType : std::int32_t { HOURLY = 0, DAILY = 1, WEEKLY = 2, MONTHLY = 3, ALLTIME = 4, EVENT = 5 };

// Says which side caused the failure: 1 and 2 are the same lack of resources, first for the sender
// and then for the receiver of the challenge.
enum class FriendlyBattleError : std::int32_t {
    OK = 0,
    NOT_ENOUGH_RESOURCE_SENDER = 1,
    NOT_ENOUGH_RESOURCE_RECEIVER = 2,
    RECEIVER_IS_IN_ROOM = 3,
    RECEIVER_IS_OFLINE = 4,
};

// A plain record without the message base, so it travels only inside another message, such as the
// list in GetPlayerFriendsRes.
struct Friend {
    std::int32_t PlayerID = 0;
    std::optional<std::string> Username;
    std::int32_t Avatar = 0;
    std::int32_t Level = 0;
    // State is about the friendship, while Status is about whether the friend is online; the two
    // are independent. The empty braces make a fresh record REQUESTED and ONLINE, both 0.
    common::duneforge::FriendshipState State{};
    common::duneforge::PlayerFriendStatus Status{};

    bool operator==(const Friend&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = Friend;
        return fields(field<0>("PlayerID", &T::PlayerID), field<1>("Username", &T::Username),
                      field<2>("Avatar", &T::Avatar), field<3>("Level", &T::Level), field<4>("State", &T::State),
                      field<5>("Status", &T::Status));
    }
};

// Serves both for the rows of a board and for the player's own place in GetLeaderboardRes.
struct LeaderboardPlayer {
    std::int32_t ID = 0;
    std::optional<std::string> Username;
    std::int32_t Avatar = 0;
    std::int32_t SumXp = 0;
    // Stored with the row, so a reader need not work it out from the position in the list.
    std::int32_t Rank = 0;

    bool operator==(const LeaderboardPlayer&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = LeaderboardPlayer;
        // The player's id is named ID here and PlayerID in Friend, but both are key 0. The keys
        // part ways at 3, which is SumXp here and Level there.
        return fields(field<0>("ID", &T::ID), field<1>("Username", &T::Username), field<2>("Avatar", &T::Avatar),
                      field<3>("SumXp", &T::SumXp), field<4>("Rank", &T::Rank));
    }
};

// One prize, described by the board it comes from and the rank. ClaimLeaderboardRewardArgs has
// members of the same two names, so a claim can be filled from this record.
struct LeaderboardReward {
    // Qualified because the member has the name of its type; inside the record the plain name
    // means the member. The default is HOURLY (0).
    common::duneforge::LeaderboardType LeaderboardType{};
    std::optional<std::string> Name;
    std::int32_t Rank = 0;
    // Null when the record names no box, so test it before showing the content.
    std::optional<common::duneforge::Lootbox> Lootbox;

    bool operator==(const LeaderboardReward&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = LeaderboardReward;
        return fields(field<0>("LeaderboardType", &T::LeaderboardType), field<1>("Name", &T::Name),
                      field<2>("Rank", &T::Rank), field<3>("Lootbox", &T::Lootbox));
    }
};

class GetPlayerFriendsArgs : public Pelto::Common::Message {
public:

    bool operator==(const GetPlayerFriendsArgs&) const = default;

    // The request has no parameters, so its table is empty but still present.
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

// `MissedFriendlyBattleRequestsCount`: per friend's player id, the challenges the player missed.
class GetPlayerFriendsRes : public Pelto::Common::Message {
public:
    // The list can be null or empty, and each friend in it can be null as well.
    std::optional<std::vector<std::optional<common::duneforge::Friend>>> Friends;
    // An entry of 42 with 3 says that three challenges from friend 42 were missed. A friend
    // without an entry has no count here, and the whole map can be null.
    std::optional<MessagePack::OrderedMap<std::int32_t, std::int32_t>> MissedFriendlyBattleRequestsCount;

    bool operator==(const GetPlayerFriendsRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetPlayerFriendsRes;
        return fields(field<0>("Friends", &T::Friends),
                      field<1>("MissedFriendlyBattleRequestsCount", &T::MissedFriendlyBattleRequestsCount));
    }
};

class AddFriendArgs : public Pelto::Common::Message {
public:
    // A text code rather than a numeric id; the other friend requests here take FriendID.
    std::optional<std::string> FriendInviteCode;

    bool operator==(const AddFriendArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = AddFriendArgs;
        return fields(field<0>("FriendInviteCode", &T::FriendInviteCode));
    }
};

class AddFriendRes : public Pelto::Common::Message {
public:
    std::optional<std::string> Error;
    bool Result = false;

    bool operator==(const AddFriendRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = AddFriendRes;
        // The error text is key 0 and the flag key 1, the reverse of the replies in
        // AccountMessages.h that start with Result. The same order holds for the accept, remove,
        // block and unblock replies.
        return fields(field<0>("Error", &T::Error), field<1>("Result", &T::Result));
    }
};

// Brings the name, avatar and level along with the id, so the request can be shown without asking
// for a profile first.
class FriendRequestReceived : public Pelto::Common::Message {
public:
    // This is the id to pass on as FriendID when the request is accepted or rejected.
    std::int32_t PlayerID = 0;
    std::optional<std::string> Username;
    std::int32_t Avatar = 0;
    std::int32_t Level = 0;

    bool operator==(const FriendRequestReceived&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendRequestReceived;
        return fields(field<0>("PlayerID", &T::PlayerID), field<1>("Username", &T::Username),
                      field<2>("Avatar", &T::Avatar), field<3>("Level", &T::Level));
    }
};

class AcceptFriendRequestArgs : public Pelto::Common::Message {
public:
    std::int32_t FriendID = 0;

    bool operator==(const AcceptFriendRequestArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = AcceptFriendRequestArgs;
        return fields(field<0>("FriendID", &T::FriendID));
    }
};

class AcceptFriendRequestRes : public Pelto::Common::Message {
public:
    std::optional<std::string> Error;
    // False by default, so a reply that was never filled in reads as a refusal without a text.
    bool Result = false;

    bool operator==(const AcceptFriendRequestRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = AcceptFriendRequestRes;
        return fields(field<0>("Error", &T::Error), field<1>("Result", &T::Result));
    }
};

// Has the same four keys as FriendRequestReceived, so only the type tells a new request from an
// accepted one.
class FriendRequestAccepted : public Pelto::Common::Message {
public:
    std::int32_t PlayerID = 0;
    std::optional<std::string> Username;
    std::int32_t Avatar = 0;
    std::int32_t Level = 0;

    bool operator==(const FriendRequestAccepted&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendRequestAccepted;
        return fields(field<0>("PlayerID", &T::PlayerID), field<1>("Username", &T::Username),
                      field<2>("Avatar", &T::Avatar), field<3>("Level", &T::Level));
    }
};

class RejectFriendRequestArgs : public Pelto::Common::Message {
public:
    std::int32_t FriendID = 0;

    bool operator==(const RejectFriendRequestArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RejectFriendRequestArgs;
        return fields(field<0>("FriendID", &T::FriendID));
    }
};

// Stops at key 2: unlike the other two friend-request notices it has no level, so code shared
// between them cannot count on one.
class FriendRequestRejected : public Pelto::Common::Message {
public:
    std::int32_t PlayerID = 0;
    std::optional<std::string> Username;
    std::int32_t Avatar = 0;

    bool operator==(const FriendRequestRejected&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendRequestRejected;
        return fields(field<0>("PlayerID", &T::PlayerID), field<1>("Username", &T::Username),
                      field<2>("Avatar", &T::Avatar));
    }
};

// Takes the same single id as blocking, accepting and rejecting. Passing the wrong class still
// compiles as a message, so the class chosen is what decides the action.
class RemoveFriendArgs : public Pelto::Common::Message {
public:
    std::int32_t FriendID = 0;

    bool operator==(const RemoveFriendArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RemoveFriendArgs;
        return fields(field<0>("FriendID", &T::FriendID));
    }
};

// Does not repeat the friend's id, so the caller has to remember whom the reply is about.
class RemoveFriendRes : public Pelto::Common::Message {
public:
    std::optional<std::string> Error;
    bool Result = false;

    bool operator==(const RemoveFriendRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RemoveFriendRes;
        return fields(field<0>("Error", &T::Error), field<1>("Result", &T::Result));
    }
};

class BlockFriendArgs : public Pelto::Common::Message {
public:
    std::int32_t FriendID = 0;

    bool operator==(const BlockFriendArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BlockFriendArgs;
        return fields(field<0>("FriendID", &T::FriendID));
    }
};

// As with removal, the id is not repeated, only the outcome.
class BlockFriendRes : public Pelto::Common::Message {
public:
    std::optional<std::string> Error;
    bool Result = false;

    bool operator==(const BlockFriendRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BlockFriendRes;
        return fields(field<0>("Error", &T::Error), field<1>("Result", &T::Result));
    }
};

// A request of its own rather than a flag on BlockFriendArgs, so neither one toggles: each names
// the state it asks for.
class UnBlockFriendArgs : public Pelto::Common::Message {
public:
    std::int32_t FriendID = 0;

    bool operator==(const UnBlockFriendArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = UnBlockFriendArgs;
        return fields(field<0>("FriendID", &T::FriendID));
    }
};

class UnBlockFriendRes : public Pelto::Common::Message {
public:
    std::optional<std::string> Error;
    bool Result = false;

    bool operator==(const UnBlockFriendRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = UnBlockFriendRes;
        return fields(field<0>("Error", &T::Error), field<1>("Result", &T::Result));
    }
};

// Names only the friend; the stake or the terms are not part of the message.
class RequestFriendlyBattleArgs : public Pelto::Common::Message {
public:
    std::int32_t FriendID = 0;

    bool operator==(const RequestFriendlyBattleArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RequestFriendlyBattleArgs;
        return fields(field<0>("FriendID", &T::FriendID));
    }
};

class RequestFriendlyBattleRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;
    // A moment and not a duration, so the time left has to be worked out against a clock. It is
    // not optional, so even a failed reply holds some value here, and Result should be read first.
    platform::DateTime TimeOutTime;
    // Defaults to OK (0) while Result defaults to false. A fresh reply therefore contradicts
    // itself, and code that reports a failure has to set this member as well.
    common::duneforge::FriendlyBattleError Error{};

    bool operator==(const RequestFriendlyBattleRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RequestFriendlyBattleRes;
        // The table mixes a flag, a text, a time and an enum; the enum is the part to branch on,
        // since the text is free-form.
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message),
                      field<2>("TimeOutTime", &T::TimeOutTime), field<3>("Error", &T::Error));
    }
};

class FriendlyBattleRequestReceived : public Pelto::Common::Message {
public:
    // Named FriendID here although the friend notices say PlayerID; it fits the FriendID of the
    // accept and reject messages.
    std::int32_t FriendID = 0;
    std::optional<std::string> Username;
    std::int32_t Avatar = 0;
    std::int32_t Level = 0;
    platform::DateTime TimeOutTime;
    // False until set, so a notice without this value counts as one the player cannot afford.
    bool HasEnoughResource = false;

    bool operator==(const FriendlyBattleRequestReceived&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendlyBattleRequestReceived;
        return fields(field<0>("FriendID", &T::FriendID), field<1>("Username", &T::Username),
                      field<2>("Avatar", &T::Avatar), field<3>("Level", &T::Level),
                      field<4>("TimeOutTime", &T::TimeOutTime), field<5>("HasEnoughResource", &T::HasEnoughResource));
    }
};

class AcceptFriendlyBattleArgs : public Pelto::Common::Message {
public:
    std::int32_t FriendID = 0;

    bool operator==(const AcceptFriendlyBattleArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = AcceptFriendlyBattleArgs;
        return fields(field<0>("FriendID", &T::FriendID));
    }
};

// Has the same layout as AcceptFriendlyBattleArgs, a single id at key 0, so the two answers differ
// in type alone.
class RejectFriendlyBattleArgs : public Pelto::Common::Message {
public:
    std::int32_t FriendID = 0;

    bool operator==(const RejectFriendlyBattleArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RejectFriendlyBattleArgs;
        return fields(field<0>("FriendID", &T::FriendID));
    }
};

// Has no Result flag, only an optional text, so success cannot be read from a member.
class RejectFriendlyBattleRes : public Pelto::Common::Message {
public:
    std::optional<std::string> Message;

    bool operator==(const RejectFriendlyBattleRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RejectFriendlyBattleRes;
        return fields(field<0>("Message", &T::Message));
    }
};

// Carries a text but no id, while FriendlyBattleRejectReceived carries an id but no text; the
// first suits a message to show, the second finding the friend concerned.
class FriendlyBattleRequestRejected : public Pelto::Common::Message {
public:
    std::optional<std::string> Message;

    bool operator==(const FriendlyBattleRequestRejected&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendlyBattleRequestRejected;
        return fields(field<0>("Message", &T::Message));
    }
};

class FriendlyBattleRejectReceived : public Pelto::Common::Message {
public:
    std::int32_t FriendID = 0;

    bool operator==(const FriendlyBattleRejectReceived&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendlyBattleRejectReceived;
        return fields(field<0>("FriendID", &T::FriendID));
    }
};

class FriendlyBattleMissedRequestsSeenArgs : public Pelto::Common::Message {
public:
    // The keys of MissedFriendlyBattleRequestsCount are player ids too, so this value can name one
    // entry of that map.
    std::int32_t PlayerID = 0;

    bool operator==(const FriendlyBattleMissedRequestsSeenArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendlyBattleMissedRequestsSeenArgs;
        return fields(field<0>("PlayerID", &T::PlayerID));
    }
};

// `EventID` is the first running event's id, 0 when none runs.
class GetLeaderboardArgs : public Pelto::Common::Message {
public:
    // The default 0 is HOURLY, so a request that leaves it unset asks for the hourly board.
    // EventID travels with every type, not just with EVENT.
    common::duneforge::LeaderboardType Type{};
    std::int32_t EventID = 0;

    bool operator==(const GetLeaderboardArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetLeaderboardArgs;
        return fields(field<0>("Type", &T::Type), field<1>("EventID", &T::EventID));
    }
};

// `RemainingTime` is the time left until the board's prizes are given.
class GetLeaderboardRes : public Pelto::Common::Message {
public:
    std::optional<std::vector<std::optional<common::duneforge::LeaderboardPlayer>>> Leaderboard;
    // A duration, in contrast to the TimeOutTime moments above: it starts to age once the reply is
    // made, so a countdown must note when the reply arrived.
    platform::TimeSpan RemainingTime;
    // Kept apart from the list, so the player's own row can be given even when the list does not
    // contain it. Null means that no row was given.
    std::optional<common::duneforge::LeaderboardPlayer> MyRank;

    bool operator==(const GetLeaderboardRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetLeaderboardRes;
        return fields(field<0>("Leaderboard", &T::Leaderboard), field<1>("RemainingTime", &T::RemainingTime),
                      field<2>("MyRank", &T::MyRank));
    }
};

class GetPlayerLeaderboardRewardsArgs : public Pelto::Common::Message {
public:

    bool operator==(const GetPlayerLeaderboardRewardsArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class GetPlayerLeaderboardRewardsRes : public Pelto::Common::Message {
public:
    // Several prizes can wait at once, each with its own board and rank. The list and its entries
    // can be null.
    std::optional<std::vector<std::optional<common::duneforge::LeaderboardReward>>> Rewards;
    // Coins and Gems stand beside the list and not inside a prize, so they belong to the reply as
    // a whole.
    std::int32_t Coins = 0;
    std::int32_t Gems = 0;

    bool operator==(const GetPlayerLeaderboardRewardsRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetPlayerLeaderboardRewardsRes;
        return fields(field<0>("Rewards", &T::Rewards), field<1>("Coins", &T::Coins), field<2>("Gems", &T::Gems));
    }
};

// Picks a prize by rank and board together, since the same rank can occur on several boards.
class ClaimLeaderboardRewardArgs : public Pelto::Common::Message {
public:
    std::int32_t Rank = 0;
    common::duneforge::LeaderboardType LeaderboardType{};

    bool operator==(const ClaimLeaderboardRewardArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClaimLeaderboardRewardArgs;
        // Rank is key 0 and the board key 1, while in LeaderboardReward the board is key 0 and the
        // rank key 2. Both are whole numbers underneath, so copy by member and not by position.
        return fields(field<0>("Rank", &T::Rank), field<1>("LeaderboardType", &T::LeaderboardType));
    }
};

class ClaimLeaderboardRewardRes : public Pelto::Common::Message {
public:
    bool Result = false;
    // Optional next to the flag, so a reader should check both Result and this before opening the
    // box.
    std::optional<common::duneforge::Lootbox> Lootbox;

    bool operator==(const ClaimLeaderboardRewardRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClaimLeaderboardRewardRes;
        return fields(field<0>("Result", &T::Result), field<1>("Lootbox", &T::Lootbox));
    }
};

} // namespace common::duneforge
