/*
 * Defines messages as typed records whose wireFields() tables give the formatters the key and name
 * of each member. Most requests end in Args and their answers in Res; the types that end in Event
 * carry a notice and have no answer type here. Account links are used in two ways: directly, with
 * a LinkCode, an id and a key, or through a code that one device obtains and another sends back.
 * Both ways end in an answer with a user id and an AuthKey. Members that hold a link key or a
 * linkage code are declared with secretField, and a new member of that sort should be too.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/framework/BattleResultRecords.h"
#include "protocol/framework/FriendStatus.h"
#include "protocol/framework/LoginRecords.h"
#include "protocol/framework/Message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The framework's own friend feature, its account links, and its session, echo, batch, analytics and
// feedback messages.

namespace Pelto::Common {

// Unknown is the zero value, so a request whose LinkCode was not set names no kind of link. The
// numbers are also the inner map keys of GetLinksRes, so changing one changes the meaning of both
// uses.
enum class LinkCode : std::int32_t { Unknown = 0, DEV = 1, FB = 2, GC = 3, GGS = 4, INST = 5 };

class FindFriendArgs : public Pelto::Common::Message {
public:
    // The name can be absent, but Id cannot: 0 is its unset value. A search by name therefore
    // still sends an Id of 0.
    std::optional<std::string> Name;
    std::int64_t Id = 0;

    bool operator==(const FindFriendArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FindFriendArgs;
        return fields(field<0>("Name", &T::Name), field<1>("Id", &T::Id));
    }
};

class FindFriendRes : public Pelto::Common::Message {
public:
    // One search hit: the player's short record together with a relation. The constructor below
    // means that this is not an aggregate, so it cannot be filled from a brace list of its
    // members; create it and then assign them.
    struct FindFriendInfo {
        // The short record may be absent even when the hit itself is present, so check it
        // separately.
        std::optional<Pelto::Common::PlayerShortInfo> ShortInfo;
        Pelto::Common::FriendRelationType FriendRelationType{};

        // Provided, so that the type is default-constructible inside its still incomplete enclosing class.
        FindFriendInfo() {}

        bool operator==(const FindFriendInfo&) const = default;

        static constexpr auto wireFields() {
            using namespace MessagePack;
            using T = FindFriendInfo;
            return fields(field<0>("ShortInfo", &T::ShortInfo),
                          field<1>("FriendRelationType", &T::FriendRelationType));
        }
    };

    // A reader passes three optional layers to reach a player: the list, the hit and its
    // ShortInfo. An absent list and an empty one compare as different.
    std::optional<std::vector<std::optional<Pelto::Common::FindFriendRes::FindFriendInfo>>> Friends;

    bool operator==(const FindFriendRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FindFriendRes;
        return fields(field<0>("Friends", &T::Friends));
    }
};

class FriendRequestArgs : public Pelto::Common::Message {
public:
    // The same wire form as InformInvitationArgs, one 64-bit id at key 0, so the message type has
    // to tell the two requests apart.
    std::int64_t FriendId = 0;

    bool operator==(const FriendRequestArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendRequestArgs;
        return fields(field<0>("FriendId", &T::FriendId));
    }
};

class RemoveFrindArgs : public Pelto::Common::Message {
public:
    // The id is named UserId here, not FriendId as in FriendRequestArgs, although both sit at key
    // 0.
    std::int64_t UserId = 0;

    bool operator==(const RemoveFrindArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RemoveFrindArgs;
        return fields(field<0>("UserId", &T::UserId));
    }
};

class GameFriendsArgs : public Pelto::Common::Message {
public:

    bool operator==(const GameFriendsArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class GameFriendsRes : public Pelto::Common::Message {
public:
    // Bare ids with no names or presence. They have the type that FriendsStatusArgs takes, so this
    // list can be passed on to ask for the details.
    std::optional<std::vector<std::int64_t>> Friends;

    bool operator==(const GameFriendsRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GameFriendsRes;
        return fields(field<0>("Friends", &T::Friends));
    }
};

class FriendsStatusArgs : public Pelto::Common::Message {
public:
    // The ids are not optional, so a single entry cannot be absent, but the whole list can.
    std::optional<std::vector<std::int64_t>> FriendsId;

    bool operator==(const FriendsStatusArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendsStatusArgs;
        return fields(field<0>("FriendsId", &T::FriendsId));
    }
};

// One friend's presence in FriendsStatusRes. The FriendStatus member is declared with a leading ::
// because its enum is in the global namespace and shares its name. It starts as Busy, the zero
// value, so a default item does not read as offline.
struct FriendStatusItem {
    std::int64_t UserId = 0;
    std::optional<std::string> Name;
    platform::DateTime LastActivity;
    ::FriendStatus FriendStatus{};

    bool operator==(const FriendStatusItem&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendStatusItem;
        return fields(field<0>("UserId", &T::UserId), field<1>("Name", &T::Name),
                      field<2>("LastActivity", &T::LastActivity), field<3>("FriendStatus", &T::FriendStatus));
    }
};

class FriendsStatusRes : public Pelto::Common::Message {
public:
    // The entries carry their own UserId, so match them to the requested ids by that and not by
    // position; an entry may also be absent.
    std::optional<std::vector<std::optional<Pelto::Common::FriendStatusItem>>> Friends;

    bool operator==(const FriendsStatusRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendsStatusRes;
        return fields(field<0>("Friends", &T::Friends));
    }
};

class InformInvitationArgs : public Pelto::Common::Message {
public:
    std::int64_t FriendId = 0;

    bool operator==(const InformInvitationArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = InformInvitationArgs;
        return fields(field<0>("FriendId", &T::FriendId));
    }
};

class InformInvitationRes : public Pelto::Common::Message {
public:
    // A point in time, not a waiting period, so compare it with a clock before using it.
    platform::DateTime NextTime;

    bool operator==(const InformInvitationRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = InformInvitationRes;
        return fields(field<0>("NextTime", &T::NextTime));
    }
};

// Has the same members and keys as CreateLinkArgs, so the message type decides whether a link is
// checked or created.
class CheckLinkArgs : public Pelto::Common::Message {
public:
    Pelto::Common::LinkCode LinkCode{};
    std::optional<std::string> LinkId;
    std::optional<std::string> LinkKey;

    bool operator==(const CheckLinkArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = CheckLinkArgs;
        // secretField takes the key and member pointer just as field does, so LinkKey keeps its
        // place at key 2 while being marked as secret.
        return fields(field<0>("LinkCode", &T::LinkCode), field<1>("LinkId", &T::LinkId),
                      secretField<2>("LinkKey", &T::LinkKey));
    }
};

class CheckLinkRes : public Pelto::Common::Message {
public:
    // Starts at 0, so test for a real id before using it together with AuthKey.
    std::int64_t UserId = 0;
    std::optional<std::string> AuthKey;

    bool operator==(const CheckLinkRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = CheckLinkRes;
        return fields(field<0>("UserId", &T::UserId), field<1>("AuthKey", &T::AuthKey));
    }
};

class CreateLinkArgs : public Pelto::Common::Message {
public:
    Pelto::Common::LinkCode LinkCode{};
    std::optional<std::string> LinkId;
    // The key belongs to LinkId in the service that LinkCode names, so the three members have to
    // be set together.
    std::optional<std::string> LinkKey;

    bool operator==(const CreateLinkArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = CreateLinkArgs;
        return fields(field<0>("LinkCode", &T::LinkCode), field<1>("LinkId", &T::LinkId),
                      secretField<2>("LinkKey", &T::LinkKey));
    }
};

class GetLinkUsersArgs : public Pelto::Common::Message {
public:
    Pelto::Common::LinkCode LinkCode{};
    // One LinkCode covers the whole list, so ids of different link kinds need separate requests.
    std::optional<std::vector<std::optional<std::string>>> LinkIds;

    bool operator==(const GetLinkUsersArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetLinkUsersArgs;
        return fields(field<0>("LinkCode", &T::LinkCode), field<1>("LinkIds", &T::LinkIds));
    }
};

class GetLinkUsersRes : public Pelto::Common::Message {
public:
    // Maps a string to a 64-bit user id. The values are not optional, so a link id without a user
    // cannot be shown by an absent value.
    std::optional<MessagePack::OrderedMap<std::string, std::int64_t>> Users;

    bool operator==(const GetLinkUsersRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetLinkUsersRes;
        return fields(field<0>("Users", &T::Users));
    }
};

class GetLinksArgs : public Pelto::Common::Message {
public:
    // These are user ids, the reverse of GetLinkUsersArgs, which starts from link ids.
    std::optional<std::vector<std::int64_t>> Users;

    bool operator==(const GetLinksArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetLinksArgs;
        return fields(field<0>("Users", &T::Users));
    }
};

class GetLinksRes : public Pelto::Common::Message {
public:
    // Two nested maps: user id, then LinkCode, then the link's text. For example, user 42 with the
    // FB link "abc" is held as 42 -> { 2 -> "abc" }. The outer map, a user's inner map and the
    // text can each be absent, so check all three on the way down.
    std::optional<MessagePack::OrderedMap<std::int64_t, std::optional<MessagePack::OrderedMap<Pelto::Common::LinkCode, std::optional<std::string>>>>> Links;

    bool operator==(const GetLinksRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetLinksRes;
        return fields(field<0>("Links", &T::Links));
    }
};

// First step of linking by code: it carries nothing, and the answer brings the code that the other
// device then sends in LinkageRequest.
class LinkageCodeRequest : public Pelto::Common::Message {
public:

    bool operator==(const LinkageCodeRequest&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

// `Code` links another device to this account while it stays valid: a secret.
class LinkageCodeRequestRes : public Pelto::Common::Message {
public:
    std::optional<std::string> Code;
    std::int32_t ValidDuration = 0;

    bool operator==(const LinkageCodeRequestRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = LinkageCodeRequestRes;
        // The code is marked as secret and its duration is not, so the two use different field
        // helpers in one table.
        return fields(secretField<0>("Code", &T::Code), field<1>("ValidDuration", &T::ValidDuration));
    }
};

class LinkageRequest : public Pelto::Common::Message {
public:
    // The value from LinkageCodeRequestRes, marked as secret here too since it is the same code.
    std::optional<std::string> Code;

    bool operator==(const LinkageRequest&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = LinkageRequest;
        return fields(secretField<0>("Code", &T::Code));
    }
};

class LinkageRequestRes : public Pelto::Common::Message {
public:
    // Has the same layout as CheckLinkRes: the user id at key 0 and the AuthKey at key 1.
    std::int64_t UserId = 0;
    std::optional<std::string> AuthKey;

    bool operator==(const LinkageRequestRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = LinkageRequestRes;
        return fields(field<0>("UserId", &T::UserId), field<1>("AuthKey", &T::AuthKey));
    }
};

class SetDeviceArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> Token;

    bool operator==(const SetDeviceArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SetDeviceArgs;
        return fields(field<0>("Token", &T::Token));
    }
};

class ServicesEvent : public Pelto::Common::Message {
public:
    // The elements are not optional, unlike the single Service of TapsellValidationRequestRes, so
    // only the list can be absent.
    std::optional<std::vector<Pelto::Common::Service>> Services;

    bool operator==(const ServicesEvent&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ServicesEvent;
        return fields(field<0>("Services", &T::Services));
    }
};

// A bare signal: the arrival of the type is the whole content. MaintenanceEvent has the same empty
// table and differs by type alone.
class SessionDisposeEvent : public Pelto::Common::Message {
public:

    bool operator==(const SessionDisposeEvent&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class MaintenanceEvent : public Pelto::Common::Message {
public:

    bool operator==(const MaintenanceEvent&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class EchoArgs : public Pelto::Common::Message {
public:
    // EchoRes has the same type at the same key, so a number sent here can be compared directly
    // with the one returned.
    std::int32_t Data = 0;

    bool operator==(const EchoArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = EchoArgs;
        return fields(field<0>("Data", &T::Data));
    }
};

class EchoRes : public Pelto::Common::Message {
public:
    std::int32_t Data = 0;

    bool operator==(const EchoRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = EchoRes;
        return fields(field<0>("Data", &T::Data));
    }
};

class BatchArgs : public Pelto::Common::Message {
public:
    // A vector, so the commands keep the order in which they were added. A single entry may be
    // absent, as may the whole list.
    std::optional<std::vector<std::optional<Pelto::Common::CommandInfo>>> Commands;

    bool operator==(const BatchArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BatchArgs;
        return fields(field<0>("Commands", &T::Commands));
    }
};

// Answers a whole batch with one time and one list of services. It has no entry per command, so
// the outcome of a single command cannot be read from it.
class BatchRes : public Pelto::Common::Message {
public:
    // A raw unsigned number, not the DateTime that other messages here use, so the two cannot be
    // compared without a conversion.
    std::uint64_t Time = 0;
    std::optional<std::vector<Pelto::Common::Service>> Services;

    bool operator==(const BatchRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BatchRes;
        return fields(field<0>("Time", &T::Time), field<1>("Services", &T::Services));
    }
};

class AnalyticsEventArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> Key;
    // A single string, so structured event data has to be turned into text before it is put here.
    std::optional<std::string> Data;

    bool operator==(const AnalyticsEventArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = AnalyticsEventArgs;
        return fields(field<0>("Key", &T::Key), field<1>("Data", &T::Data));
    }
};

// Carries no data, so it can confirm an event but not describe a result.
class AnalyticsEventRes : public Pelto::Common::Message {
public:

    bool operator==(const AnalyticsEventRes&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class FeedBackArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> Category;
    std::optional<std::string> Text;
    // Starts at 0 and cannot be absent, so an unset rating looks the same as a rating of 0.
    std::int32_t Satisfaction = 0;

    bool operator==(const FeedBackArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FeedBackArgs;
        return fields(field<0>("Category", &T::Category), field<1>("Text", &T::Text),
                      field<2>("Satisfaction", &T::Satisfaction));
    }
};

} // namespace Pelto::Common
