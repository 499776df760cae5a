/*
 * Gives the clan records their wire form. A record's wireFields() returns a constexpr table that
 * pairs a key number and a name with a pointer to the member, so the formatters can reach the data
 * without code for the particular record. The key ties a value to its member, so it has to stay
 * the same even when declarations are reordered. The enums fix their numbers and their 32-bit base
 * for the same reason. The records are plain values that own their strings and compare member by
 * member.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"

#include <cstdint>
#include <optional>
#include <string>

// The framework's clan records and enums, embedded in its clan, player, battle and login messages.

namespace Pelto::Common {

enum class ClanType : std::int32_t { Closed = 0, Invite = 1, Open = 2 };

enum class ClanRole : std::int32_t { Member = 0, Officer = 1, Coleader = 2, Leader = 3 };

// Kick is the zero value, so a value-initialised RoleChange{} means a kick, not "no change".
// Demote is -1 and relies on the signed base type.
enum class RoleChange : std::int32_t { Kick = 0, Promote = 1, Demote = -1 };

// Zero is a real reason here: ClanErrorCode{} reads as ClanClosed, while UnknownError is 7 and has
// to be set explicitly.
enum class ClanErrorCode : std::int32_t {
    ClanClosed = 0,
    PermissionDenied = 1,
    RequestsLimit = 2,
    MembersLimit = 3,
    MinRating = 4,
    AlreadyMemberOfClan = 5,
    InvalidAction = 6,
    UnknownError = 7,
};

enum class InvitationStatusType : std::int32_t {
    YouAreNotAMember = 0,
    AlreadyMember = 1,
    CantBeClanMember = 2,
    CanSend = 3,
    InvitationSent = 4,
    InviteLimit = 5,
    MembersLimit = 6,
};

struct ClanSettings {
    std::optional<std::string> Name;
    std::int32_t Emblem = 0;
    std::optional<std::string> Description;
    // The qualified type name is needed because the member has the same name as its enum. It
    // starts as Closed, the zero value.
    Pelto::Common::ClanType ClanType{};
    std::int32_t RatingReq = 0;
    std::optional<std::string> Region;

    bool operator==(const ClanSettings&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanSettings;
        return fields(field<0>("Name", &T::Name), field<1>("Emblem", &T::Emblem),
                      field<2>("Description", &T::Description), field<3>("ClanType", &T::ClanType),
                      field<4>("RatingReq", &T::RatingReq), field<5>("Region", &T::Region));
    }
};

struct ClanListItem {
    std::int64_t ClanId = 0;
    std::optional<std::string> Name;
    std::int32_t Emblem = 0;
    std::int32_t Members = 0;
    std::int32_t Rating = 0;
    Pelto::Common::ClanType Type{};

    bool operator==(const ClanListItem&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanListItem;
        // The enum that ClanSettings holds at key 3 as ClanType is at key 5 here as Type, so the
        // two layouts are not interchangeable.
        return fields(field<0>("ClanId", &T::ClanId), field<1>("Name", &T::Name), field<2>("Emblem", &T::Emblem),
                      field<3>("Members", &T::Members), field<4>("Rating", &T::Rating), field<5>("Type", &T::Type));
    }
};

struct PlayerClanShortInfo {
    std::int64_t Id = 0;
    std::optional<std::string> Name;

    bool operator==(const PlayerClanShortInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayerClanShortInfo;
        return fields(field<0>("Id", &T::Id), field<1>("Name", &T::Name));
    }
};

struct BattleClanInfo {
    std::int64_t UserId = 0;
    std::optional<std::string> ClanName;
    std::int64_t ClanId = 0;

    bool operator==(const BattleClanInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleClanInfo;
        return fields(field<0>("UserId", &T::UserId), field<1>("ClanName", &T::ClanName),
                      field<2>("ClanId", &T::ClanId));
    }
};

} // namespace Pelto::Common
