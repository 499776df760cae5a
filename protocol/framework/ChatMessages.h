/*
 * Declares chat and inbox messages as value types derived from Message, along with the Post and
 * InboxEntry records they carry. The wireFields() tables pair keys and names with members;
 * messages without data return an empty table, so their type alone carries the meaning. Post
 * appears in the login reply, the post notification and the reply to a posted message, so a change
 * to its keys reaches all three. Requests that answer or cancel something name it by id and do not
 * carry the record itself.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/PostDataBaseFormatter.h"
#include "protocol/framework/Message.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The framework's chat with typed posts, and its inbox.

namespace Pelto::Common {

// Values run without gaps from 0 to 5 and then take only odd numbers from 7 to 15, so 6, 8, 10, 12
// and 14 have no name. With its fixed 32-bit base the enum can still hold such a number, so a
// switch over it needs a default branch.
enum class InboxEntryType : std::int32_t {
    ClanInvite = 0,
    ClanJoinApprove = 1,
    FriendRequest = 2,
    ClanJoinReject = 3,
    ClanJoin = 4,
    RankPromote = 5,
    RankDemote = 7,
    ClanKickOut = 9,
    FriendRequestReject = 11,
    FriendRequestAccept = 13,
    PlayerWannaToBeTeam = 15,
};

// One chat post; key 2 is unused.
struct Post {
    std::optional<std::string> UUID;
    platform::DateTime CreatedAt;
    // Ownership is shared: copying a Post copies the pointer, and both copies see the same data.
    // The defaulted comparison uses std::shared_ptr equality, which compares addresses, so posts
    // whose Data objects are separate but alike are unequal.
    std::shared_ptr<Pelto::Common::PostDataBase> Data;

    bool operator==(const Post&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = Post;
        // The placeholder spells out that no member has key 2. Data has to stay at 3, because
        // moving it down would change the layout.
        return fields(field<0>("UUID", &T::UUID), field<1>("CreatedAt", &T::CreatedAt), unused<2>(),
                      field<3>("Data", &T::Data));
    }
};

class ChatServerHostArgs : public Pelto::Common::Message {
public:

    bool operator==(const ChatServerHostArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class ChatServerHostRes : public Pelto::Common::Message {
public:
    std::optional<std::string> Host;
    std::optional<std::string> Key;

    bool operator==(const ChatServerHostRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ChatServerHostRes;
        return fields(field<0>("Host", &T::Host), field<1>("Key", &T::Key));
    }
};

class ChatServerChangeEvent : public Pelto::Common::Message {
public:

    bool operator==(const ChatServerChangeEvent&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class ChatLoginArgs : public Pelto::Common::Message {
public:
    std::int64_t UserId = 0;
    std::optional<std::string> AuthKey;
    // Starts at 0, unlike ClanData::ClanId, which starts at -1 for no clan, so a value copied from
    // there can be negative.
    std::int64_t ClanId = 0;
    platform::DateTime LastPostDate;

    bool operator==(const ChatLoginArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ChatLoginArgs;
        return fields(field<0>("UserId", &T::UserId), field<1>("AuthKey", &T::AuthKey),
                      field<2>("ClanId", &T::ClanId), field<3>("LastPostDate", &T::LastPostDate));
    }
};

class ChatLoginRes : public Pelto::Common::Message {
public:
    std::uint64_t Time = 0;
    std::optional<std::vector<std::optional<Pelto::Common::Post>>> Posts;
    // A separate number, not computed from Posts: it can be set while Posts is absent, and nothing
    // here keeps it equal to the length of the list.
    std::int32_t RecentPostsSize = 0;

    bool operator==(const ChatLoginRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ChatLoginRes;
        return fields(field<0>("Time", &T::Time), field<1>("Posts", &T::Posts),
                      field<2>("RecentPostsSize", &T::RecentPostsSize));
    }
};

class ChatNotifyPost : public Pelto::Common::Message {
public:
    bool IsNew = false;
    // The member takes the name of its type, so the type is written with its full namespace;
    // inside this class a bare Post means the member.
    std::optional<Pelto::Common::Post> Post;

    bool operator==(const ChatNotifyPost&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ChatNotifyPost;
        return fields(field<0>("IsNew", &T::IsNew), field<1>("Post", &T::Post));
    }
};

class ChatPostMessageArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> Text;

    bool operator==(const ChatPostMessageArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ChatPostMessageArgs;
        return fields(field<0>("Text", &T::Text));
    }
};

class ChatPostMessageRes : public Pelto::Common::Message {
public:
    // Hides the base class name Message inside this class, so code added here has to write
    // Pelto::Common::Message to mean the base.
    std::optional<Pelto::Common::Post> Message;

    bool operator==(const ChatPostMessageRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ChatPostMessageRes;
        return fields(field<0>("Message", &T::Message));
    }
};

class ChatPostFriendlyBattleRequestArgs : public Pelto::Common::Message {
public:

    bool operator==(const ChatPostFriendlyBattleRequestArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class AcceptClanFriendlyBattleRequestArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> PostUUID;
    std::int64_t SenderId = 0;

    bool operator==(const AcceptClanFriendlyBattleRequestArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = AcceptClanFriendlyBattleRequestArgs;
        return fields(field<0>("PostUUID", &T::PostUUID), field<1>("SenderId", &T::SenderId));
    }
};

class CancelClanFriendlyBattleRequestArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> PostUUID;

    bool operator==(const CancelClanFriendlyBattleRequestArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = CancelClanFriendlyBattleRequestArgs;
        return fields(field<0>("PostUUID", &T::PostUUID));
    }
};

class HanldeJoinArgs : public Pelto::Common::Message {
public:
    // One message covers both answers. The default is false, so a message left untouched stands
    // for a refusal.
    bool Accept = false;
    std::optional<std::string> PostUUID;

    bool operator==(const HanldeJoinArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = HanldeJoinArgs;
        return fields(field<0>("Accept", &T::Accept), field<1>("PostUUID", &T::PostUUID));
    }
};

class InboxEntryListArgs : public Pelto::Common::Message {
public:

    bool operator==(const InboxEntryListArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

struct InboxEntry {
    std::int64_t Id = 0;
    Pelto::Common::InboxEntryType EntryType{};
    // An optional string, unlike Post::Data, which points to a typed object.
    std::optional<std::string> Data;
    std::int64_t UserId = 0;
    platform::DateTime CreatedAt;

    bool operator==(const InboxEntry&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = InboxEntry;
        return fields(field<0>("Id", &T::Id), field<1>("EntryType", &T::EntryType), field<2>("Data", &T::Data),
                      field<3>("UserId", &T::UserId), field<4>("CreatedAt", &T::CreatedAt));
    }
};

class InboxEntryListRes : public Pelto::Common::Message {
public:
    // The lower-case spelling is used for the field name as well as the member, so renaming the
    // member alone would leave the two out of step.
    std::optional<std::vector<std::optional<Pelto::Common::InboxEntry>>> entries;

    bool operator==(const InboxEntryListRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = InboxEntryListRes;
        return fields(field<0>("entries", &T::entries));
    }
};

class InboxEntryAction : public Pelto::Common::Message {
public:
    bool IsAccept = false;
    // Has the same 64-bit width as InboxEntry::Id, so an id passes through without narrowing.
    std::int64_t EntryId = 0;

    bool operator==(const InboxEntryAction&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = InboxEntryAction;
        return fields(field<0>("IsAccept", &T::IsAccept), field<1>("EntryId", &T::EntryId));
    }
};

// Holds neither an entry nor an id; the entries themselves are in InboxEntryListRes.
class InboxNotifyNewEntry : public Pelto::Common::Message {
public:

    bool operator==(const InboxNotifyNewEntry&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

} // namespace Pelto::Common
