/*
 * Declares clan requests, replies and a change event as value types derived from Message, with a
 * constexpr wireFields() table of keys, names and member pointers and a defaulted comparison. A
 * clan's details combine its settings with member entries, which reuse PlayerStateShortInfo from
 * the battle records for rating, name and level. The requests to invite, leave, change a role or
 * change settings carry no clan id, so their handler has to learn the clan from elsewhere. Lists
 * hold optional elements, so a reader tests the list and then the element.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/BattleResultRecords.h"
#include "protocol/framework/ClanRecords.h"
#include "protocol/framework/LoginRecords.h"
#include "protocol/framework/Message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The framework's clan requests, replies and event: search and top lists, details, creating, joining,
// inviting, leaving, member standing and settings.

namespace Pelto::Common {

struct ClanMemberInfo {
    std::int64_t UserId = 0;
    // Optional, whereas UserId sits in the entry itself, so a member can still be identified when
    // UserInfo is absent.
    std::optional<Pelto::Common::PlayerStateShortInfo> UserInfo;
    Pelto::Common::ClanRole Role{};
    std::int32_t Donations = 0;

    bool operator==(const ClanMemberInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanMemberInfo;
        return fields(field<0>("UserId", &T::UserId), field<1>("UserInfo", &T::UserInfo), field<2>("Role", &T::Role),
                      field<3>("Donations", &T::Donations));
    }
};

class ClansListArgs : public Pelto::Common::Message {
public:
    // The search filter; built locally with no bounds (-1) and nothing asked of the type or of joining.
    struct AdvancedFilter {
        std::optional<std::string> Region;
        // In these four bounds -1 stands for no limit, which leaves 0 free as a real bound: a
        // filter with MembersMax at 0 is not the same as one with it at -1, and the two compare
        // unequal.
        std::int32_t MembersMin = -1;
        std::int32_t MembersMax = -1;
        std::int32_t RatingMin = -1;
        std::int32_t RatingReq = -1;
        // The member hides the type's name inside AdvancedFilter, which is why the type is written
        // with its namespace.
        std::optional<Pelto::Common::ClanType> ClanType;
        // Has three states: absent, false and true. Testing the optional itself asks only whether
        // a value is present, so a filter holding false still passes if (CanJoin); the answer
        // itself is *CanJoin.
        std::optional<bool> CanJoin;

        // Provided, so that the type is default-constructible inside its still incomplete enclosing class.
        AdvancedFilter() {}

        bool operator==(const AdvancedFilter&) const = default;

        static constexpr auto wireFields() {
            using namespace MessagePack;
            using T = AdvancedFilter;
            return fields(field<0>("Region", &T::Region), field<1>("MembersMin", &T::MembersMin),
                          field<2>("MembersMax", &T::MembersMax), field<3>("RatingMin", &T::RatingMin),
                          field<4>("RatingReq", &T::RatingReq), field<5>("ClanType", &T::ClanType),
                          field<6>("CanJoin", &T::CanJoin));
        }
    };

    std::optional<std::string> Name;
    // An absent filter and a present one with default bounds are different values and compare
    // unequal, though neither sets a limit.
    std::optional<Pelto::Common::ClansListArgs::AdvancedFilter> Advanced;

    bool operator==(const ClansListArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClansListArgs;
        return fields(field<0>("Name", &T::Name), field<1>("Advanced", &T::Advanced));
    }
};

class ClansListRes : public Pelto::Common::Message {
public:
    std::optional<std::vector<std::optional<Pelto::Common::ClanListItem>>> Clans;

    bool operator==(const ClansListRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClansListRes;
        return fields(field<0>("Clans", &T::Clans));
    }
};

class ClansTopArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> Region;

    bool operator==(const ClansTopArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClansTopArgs;
        return fields(field<0>("Region", &T::Region));
    }
};

// Has the same single-list layout as ClansListRes but is a distinct type, so one cannot be
// assigned to the other.
class ClansTopRes : public Pelto::Common::Message {
public:
    std::optional<std::vector<std::optional<Pelto::Common::ClanListItem>>> Clans;

    bool operator==(const ClansTopRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClansTopRes;
        return fields(field<0>("Clans", &T::Clans));
    }
};

class ClanInfoArgs : public Pelto::Common::Message {
public:
    std::int64_t ClanId = 0;

    bool operator==(const ClanInfoArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanInfoArgs;
        return fields(field<0>("ClanId", &T::ClanId));
    }
};

class ClanInfoRes : public Pelto::Common::Message {
public:
    std::int64_t ClanId = 0;
    std::optional<Pelto::Common::ClanSettings> Info;
    std::optional<std::vector<std::optional<Pelto::Common::ClanMemberInfo>>> Members;
    // Stored as given: nothing here computes it from the ratings inside Members.
    std::int32_t Rating = 0;
    std::int32_t DonationRatio = 0;

    bool operator==(const ClanInfoRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanInfoRes;
        return fields(field<0>("ClanId", &T::ClanId), field<1>("Info", &T::Info), field<2>("Members", &T::Members),
                      field<3>("Rating", &T::Rating), field<4>("DonationRatio", &T::DonationRatio));
    }
};

class CreateClanArgs : public Pelto::Common::Message {
public:
    std::optional<Pelto::Common::ClanSettings> Info;

    bool operator==(const CreateClanArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = CreateClanArgs;
        return fields(field<0>("Info", &T::Info));
    }
};

class CreateClanRes : public Pelto::Common::Message {
public:
    std::int64_t ClanId = 0;
    // Held directly and not as an optional, so there is no absent state to test for. It has key 1
    // here but key 0 in ClanJoinRes, which carries no clan id ahead of it.
    Pelto::Common::Service Service;

    bool operator==(const CreateClanRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = CreateClanRes;
        return fields(field<0>("ClanId", &T::ClanId), field<1>("Service", &T::Service));
    }
};

class ClanJoinArgs : public Pelto::Common::Message {
public:
    std::int64_t ClanId = 0;
    // Hides the base class name Message inside this class; the base is still reachable as
    // Pelto::Common::Message.
    std::optional<std::string> Message;

    bool operator==(const ClanJoinArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanJoinArgs;
        return fields(field<0>("ClanId", &T::ClanId), field<1>("Message", &T::Message));
    }
};

class ClanJoinRes : public Pelto::Common::Message {
public:
    Pelto::Common::Service Service;
    // A platform::DateTime, while ClanChangedEvent::NewCooldown is a plain unsigned number, so
    // using the two together takes a conversion.
    platform::DateTime ValidTill;

    bool operator==(const ClanJoinRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanJoinRes;
        return fields(field<0>("Service", &T::Service), field<1>("ValidTill", &T::ValidTill));
    }
};

class ClanInviteArgs : public Pelto::Common::Message {
public:
    std::int64_t InvitedUserId = 0;

    bool operator==(const ClanInviteArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanInviteArgs;
        return fields(field<0>("InvitedUserId", &T::InvitedUserId));
    }
};

// With no members of its own, two of these compare equal whenever their Message parts do.
class ClanLeaveArgs : public Pelto::Common::Message {
public:

    bool operator==(const ClanLeaveArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class ClanRoleArgs : public Pelto::Common::Message {
public:
    std::int64_t UserId = 0;
    // The braces value-initialise it to zero, so a message that sets only UserId still carries a
    // defined value.
    Pelto::Common::RoleChange RoleChange{};

    bool operator==(const ClanRoleArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanRoleArgs;
        return fields(field<0>("UserId", &T::UserId), field<1>("RoleChange", &T::RoleChange));
    }
};

class ClanSettingsArgs : public Pelto::Common::Message {
public:
    // The layout matches CreateClanArgs, so the payload alone does not tell creating a clan from
    // changing its settings; the message type does.
    std::optional<Pelto::Common::ClanSettings> Info;

    bool operator==(const ClanSettingsArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanSettingsArgs;
        return fields(field<0>("Info", &T::Info));
    }
};

class ClanChangedEvent : public Pelto::Common::Message {
public:
    // Defaults to 0, while a locally built ClanData uses -1 for no clan, so code that passes ids
    // between them must not treat the two defaults as one value.
    std::int64_t NewClanId = 0;
    std::uint64_t NewCooldown = 0;

    bool operator==(const ClanChangedEvent&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanChangedEvent;
        return fields(field<0>("NewClanId", &T::NewClanId), field<1>("NewCooldown", &T::NewCooldown));
    }
};

} // namespace Pelto::Common
