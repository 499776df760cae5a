/*
 * Binds the subtypes of ServiceData to their wire keys and selects the codec for pointers to that
 * base. On write, the exact dynamic type picks the key; on read, the key picks the record to
 * build. Keys 8 and 12 are gaps: an envelope of [8, value] has its value skipped and yields null.
 * A new subtype needs an entry in Members and a row in the key table of the .cpp.
 */
#pragma once

#include "protocol/formatters/TypeTraits.h"
#include "protocol/formatters/UnionFormatter.h"
#include "protocol/formatters/UnionTable.h"
#include "protocol/framework/ServiceData.h"
#include "protocol/framework/ServiceNotices.h"

#include <span>
#include <string_view>

namespace MessagePack::Formatters {

// The ServiceData union of the framework's service notices; a key outside its table reads as nothing.
struct ServiceDataUnion {
    using Base = Pelto::Common::ServiceData::ServiceData;
    using Members = UnionMembers<
        UnionMember<0, Pelto::Common::ServiceData::BattleResultServiceData>,
        UnionMember<1, Pelto::Common::ServiceData::ClanServiceData>,
        UnionMember<2, Pelto::Common::ServiceData::CreateDonateServiceData>,
        UnionMember<3, Pelto::Common::ServiceData::DonationBonusServiceData>,
        UnionMember<4, Pelto::Common::ServiceData::DonationRequestCreatedServiceData>,
        UnionMember<5, Pelto::Common::ServiceData::DonationRequestServiceData>,
        UnionMember<6, Pelto::Common::ServiceData::DonationServiceData>,
        UnionMember<7, Pelto::Common::ServiceData::OutOfDateReplaysData>,
        UnionMember<9, Pelto::Common::ServiceData::RedirectServiceData>,
        UnionMember<10, Pelto::Common::ServiceData::ReferralApprovalServiceData>,
        UnionMember<11, Pelto::Common::ServiceData::ReferralApprovedServiceData>,
        UnionMember<13, Pelto::Common::ServiceData::ReferralRejectedServiceData>,
        UnionMember<14, Pelto::Common::ServiceData::ReferrerLevelUpRewardServiceData>,
        UnionMember<15, Pelto::Common::ServiceData::TournamentEndServiceData>,
        UnionMember<16, Pelto::Common::ServiceData::TournamentStartServiceData>,
        UnionMember<17, Pelto::Common::ServiceData::VideoAdServiceData>>;
    // Goes into the InvalidUnion error that read throws when the envelope is not a 2-element
    // array.
    static constexpr std::string_view fullName = "Pelto.Common.ServiceData.ServiceData";
    static std::span<const UnionKeyName> keyNames();
};

using ServiceDataFormatter = UnionFormatter<ServiceDataUnion>;

} // namespace MessagePack::Formatters

// Must be visible wherever a shared_ptr to ServiceData is encoded or decoded, since the primary
// UnionFor template is only declared and has no type to fall back on.
template <>
struct MessagePack::UnionFor<Pelto::Common::ServiceData::ServiceData> {
    using type = MessagePack::Formatters::ServiceDataFormatter;
};
