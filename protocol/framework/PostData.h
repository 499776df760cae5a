/*
 * Defines the concrete payloads a chat post can carry, from plain text to donation and battle
 * requests. Each derives from PostDataBase, inherits its Type and lists that member first in its
 * own wireFields(), followed by its own data from index 1. The constructor gives a locally built
 * payload the right Type; after reading, Type holds whatever was sent, so it need not agree with
 * the C++ type of the object. Comparing two payloads through PostDataBase references checks only
 * Type, not the derived members.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/BattleResultRecords.h"
#include "protocol/framework/PostDataBase.h"

#include <cstdint>
#include <optional>
#include <string>

// The kinds of a chat post's data: the members of the PostDataBase union. Each constructor sets `Type`;
// reading assigns the `Type` that stands in element 0, whatever the union key was.

namespace Pelto::Common {

// Join is zero, so a value-initialised ActivityType reads as Join and cannot be told from one that
// was set.
enum class ActivityType : std::int32_t { Join = 0, Left = 1, Kick = 2, Promote = 3, Demote = 4, RejectJoin = 5 };

// Two of these with the texts "a" and "b" are unequal by this type's operator, yet equal when
// compared as PostDataBase, since both have PostType::Message.
struct MessagePostData : Pelto::Common::PostDataBase {
    std::int64_t SenderId = 0;
    std::optional<std::string> Text;
    MessagePostData() { Type = PostType::Message; }

    bool operator==(const MessagePostData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = MessagePostData;
        return fields(field<0>("Type", &T::Type), field<1>("SenderId", &T::SenderId), field<2>("Text", &T::Text));
    }
};

struct ActivityPostData : Pelto::Common::PostDataBase {
    // The type is written with its namespace because the member takes the same name and hides the
    // enumeration inside this struct.
    Pelto::Common::ActivityType ActivityType{};
    std::optional<std::string> SubjectStr;
    std::int64_t SubjectId = 0;
    std::optional<std::string> ObjectStr;
    std::int64_t ObjectId = 0;
    std::optional<std::string> RankStr;
    ActivityPostData() { Type = PostType::Activity; }

    bool operator==(const ActivityPostData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ActivityPostData;
        // Subject and object each pair a string with a number, at indices 2 and 3 and at 4 and 5;
        // the pairs have matching types, so a mix-up would compile.
        return fields(field<0>("Type", &T::Type), field<1>("ActivityType", &T::ActivityType),
                      field<2>("SubjectStr", &T::SubjectStr), field<3>("SubjectId", &T::SubjectId),
                      field<4>("ObjectStr", &T::ObjectStr), field<5>("ObjectId", &T::ObjectId),
                      field<6>("RankStr", &T::RankStr));
    }
};

struct DonationPostData : Pelto::Common::PostDataBase {
    std::int32_t ReceivedCount = 0;
    std::int32_t Count = 0;
    std::optional<std::string> ItemId;
    std::int64_t SenderId = 0;
    platform::DateTime AvailableTill;
    DonationPostData() { Type = PostType::Donation; }

    bool operator==(const DonationPostData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = DonationPostData;
        // ReceivedCount comes before Count: 3 received out of a Count of 10 puts 3 at index 1 and
        // 10 at index 2.
        return fields(field<0>("Type", &T::Type), field<1>("ReceivedCount", &T::ReceivedCount),
                      field<2>("Count", &T::Count), field<3>("ItemId", &T::ItemId),
                      field<4>("SenderId", &T::SenderId), field<5>("AvailableTill", &T::AvailableTill));
    }
};

struct BattleReplayPostData : Pelto::Common::PostDataBase {
    // Can be absent even when ReplayId is set, so check it before reading the summary.
    std::optional<Pelto::Common::BattleReplayShortInfo> BattleShortInfo;
    std::int64_t ReplayId = 0;
    std::optional<std::string> Message;
    std::optional<std::string> SenderName;
    std::int64_t SenderId = 0;
    BattleReplayPostData() { Type = PostType::BattleReplay; }

    bool operator==(const BattleReplayPostData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleReplayPostData;
        return fields(field<0>("Type", &T::Type), field<1>("BattleShortInfo", &T::BattleShortInfo),
                      field<2>("ReplayId", &T::ReplayId), field<3>("Message", &T::Message),
                      field<4>("SenderName", &T::SenderName), field<5>("SenderId", &T::SenderId));
    }
};

struct JoinRequestPostData : Pelto::Common::PostDataBase {
    // Holds a PlayerShortInfo, not the global PlayerInfo record, although the member bears that
    // name.
    std::optional<Pelto::Common::PlayerShortInfo> PlayerInfo;
    std::int64_t Requested = 0;
    std::optional<std::string> RequestedName;
    std::optional<std::string> Message;
    bool Handled = false;
    JoinRequestPostData() { Type = PostType::JoinRequest; }

    bool operator==(const JoinRequestPostData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = JoinRequestPostData;
        return fields(field<0>("Type", &T::Type), field<1>("PlayerInfo", &T::PlayerInfo),
                      field<2>("Requested", &T::Requested), field<3>("RequestedName", &T::RequestedName),
                      field<4>("Message", &T::Message), field<5>("Handled", &T::Handled));
    }
};

struct FriendlyBattleRequestPostData : Pelto::Common::PostDataBase {
    std::int64_t SenderId = 0;
    // Starts false, so a newly built request counts as not yet handled.
    bool Handled = false;
    FriendlyBattleRequestPostData() { Type = PostType::FriendlyBattleRequest; }

    bool operator==(const FriendlyBattleRequestPostData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendlyBattleRequestPostData;
        return fields(field<0>("Type", &T::Type), field<1>("SenderId", &T::SenderId),
                      field<2>("Handled", &T::Handled));
    }
};

} // namespace Pelto::Common
