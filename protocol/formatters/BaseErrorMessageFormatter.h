/*
 * Describes the error union at compile time: its base class, the key of each concrete type and its
 * printed name, from which UnionFormatter makes the formatter. The UnionFor specialization ties
 * that formatter to the base class, so generic code holding a std::shared_ptr to the base finds it
 * without naming it.
 */
#pragma once

#include "protocol/formatters/TypeTraits.h"
#include "protocol/formatters/UnionFormatter.h"
#include "protocol/formatters/UnionTable.h"
#include "protocol/framework/BaseErrorMessage.h"
#include "protocol/framework/FrameworkErrors.h"

#include <span>
#include <string_view>

namespace MessagePack::Formatters {

// The BaseErrorMessage union of the framework's error kinds; a key outside its table reads as nothing.
struct BaseErrorMessageUnion {
    using Base = Pelto::Common::BaseErrorMessage;
    using Members = UnionMembers<
        UnionMember<0, Pelto::Common::AuthorizationError>,
        UnionMember<1, Pelto::Common::BanError>,
        UnionMember<2, Pelto::Common::ClanErrorMessage>,
        UnionMember<3, Pelto::Common::ErrorMessage>,
        UnionMember<4, Pelto::Common::FriendListErrorMessage>,
        UnionMember<5, Pelto::Common::FriendRequestErrorMessage>,
        UnionMember<6, Pelto::Common::MaintenanceError>,
        UnionMember<7, Pelto::Common::ObsoleteVersionError>,
        UnionMember<9, Pelto::Common::ServiceUnavailableMessage>,
        UnionMember<10, Pelto::Common::UnknownUserError>>;
    static constexpr std::string_view fullName = "Pelto.Common.BaseErrorMessage";
    // The span views a constant with static storage, so it stays valid for the whole run.
    static std::span<const UnionKeyName> keyNames();
};

using BaseErrorMessageFormatter = UnionFormatter<BaseErrorMessageUnion>;

} // namespace MessagePack::Formatters

// Has to be visible wherever a shared_ptr to this base is encoded, decoded or dumped, since those
// templates look up UnionFor by element type.
template <>
struct MessagePack::UnionFor<Pelto::Common::BaseErrorMessage> {
    using type = MessagePack::Formatters::BaseErrorMessageFormatter;
};
