/*
 * Holds the key-to-name rows of the ServiceData union and the one place where its formatter is
 * compiled. UnionCodec.h is included here, and not in the header, because the explicit
 * instantiation needs the template bodies.
 */
#include "protocol/formatters/ServiceDataFormatter.h"

#include "protocol/formatters/UnionCodec.h"

#include <array>

namespace MessagePack::Formatters {

namespace {

// A member key without a row here still encodes and decodes, but its name in dump output is empty.
// The size is explicit, so a new row must raise 16 or the table will not compile.
constexpr std::array<UnionKeyName, 16> KeyNames = {{
    {0, "Pelto.Common.ServiceData.BattleResultServiceData"},
    {1, "Pelto.Common.ServiceData.ClanServiceData"},
    {2, "Pelto.Common.ServiceData.CreateDonateServiceData"},
    {3, "Pelto.Common.ServiceData.DonationBonusServiceData"},
    {4, "Pelto.Common.ServiceData.DonationRequestCreatedServiceData"},
    {5, "Pelto.Common.ServiceData.DonationRequestServiceData"},
    {6, "Pelto.Common.ServiceData.DonationServiceData"},
    {7, "Pelto.Common.ServiceData.OutOfDateReplaysData"},
    {9, "Pelto.Common.ServiceData.RedirectServiceData"},
    {10, "Pelto.Common.ServiceData.ReferralApprovalServiceData"},
    {11, "Pelto.Common.ServiceData.ReferralApprovedServiceData"},
    {13, "Pelto.Common.ServiceData.ReferralRejectedServiceData"},
    {14, "Pelto.Common.ServiceData.ReferrerLevelUpRewardServiceData"},
    {15, "Pelto.Common.ServiceData.TournamentEndServiceData"},
    {16, "Pelto.Common.ServiceData.TournamentStartServiceData"},
    {17, "Pelto.Common.ServiceData.VideoAdServiceData"},
}};

} // namespace

std::span<const UnionKeyName> ServiceDataUnion::keyNames() { return KeyNames; }

} // namespace MessagePack::Formatters

template struct MessagePack::UnionFormatter<MessagePack::Formatters::ServiceDataUnion>;
