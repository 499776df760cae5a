/*
 * Defines the concrete notices that can stand behind a ServiceData pointer, each with a
 * wireFields() list that fixes the index of its members. The base has no members, so a notice
 * carries no kind number of its own; the kind comes from the union key around it. Comparing two
 * notices through base references is true for any pair, so compare them as their concrete types.
 * The inherited virtual destructor keeps these structs from being aggregates: those without a
 * member-wise constructor are default-built and then filled member by member.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/BattleResultRecords.h"
#include "protocol/framework/ServiceData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <utility>

// The framework's service notices: the members of the ServiceData union, which arrive only inside the
// service list of LoginRes, where they are decoded and not read. RedirectServiceData nests a notice in the
// union's envelope; code that encodes or decodes one includes protocol/formatters/ServiceDataFormatter.h,
// which includes this file.

namespace Pelto::Common::ServiceData {

struct BattleResultServiceData : Pelto::Common::ServiceData::ServiceData {
    // The result can be absent while ReplayId is still set, so check it before reading.
    std::optional<Pelto::Common::BattleEndResultData> Result;
    std::int64_t ReplayId = 0;

    bool operator==(const BattleResultServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BattleResultServiceData;
        return fields(field<0>("Result", &T::Result), field<1>("ReplayId", &T::ReplayId));
    }
};

// A ClanId of 42 with ClanCreation true puts 42 at index 0 and true at index 1.
struct ClanServiceData : Pelto::Common::ServiceData::ServiceData {
    std::int64_t ClanId = 0;
    bool ClanCreation = false;

    bool operator==(const ClanServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanServiceData;
        return fields(field<0>("ClanId", &T::ClanId), field<1>("ClanCreation", &T::ClanCreation));
    }
};

struct CreateDonateServiceData : Pelto::Common::ServiceData::ServiceData {
    std::optional<std::string> ItemId;
    std::optional<std::string> PostUuid;
    std::int64_t RequesterId = 0;
    // Needed because the constructor below suppresses the implicit default one, and without it an
    // empty notice could not be built first and filled afterwards.
    CreateDonateServiceData() = default;
    // Both strings are taken by value and moved into the members, so a caller that passes
    // temporaries pays for no string copy.
    CreateDonateServiceData(std::optional<std::string> itemId, std::optional<std::string> postUuid, std::int64_t requesterId)
        : ItemId(std::move(itemId)), PostUuid(std::move(postUuid)), RequesterId(requesterId) {}

    bool operator==(const CreateDonateServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = CreateDonateServiceData;
        return fields(field<0>("ItemId", &T::ItemId), field<1>("PostUuid", &T::PostUuid),
                      field<2>("RequesterId", &T::RequesterId));
    }
};

struct DonationBonusServiceData : Pelto::Common::ServiceData::ServiceData {
    std::optional<std::string> ItemId;
    // Starts false, so a notice whose Success was never set reads as unsuccessful.
    bool Success = false;
    std::int64_t ClanId = 0;

    bool operator==(const DonationBonusServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = DonationBonusServiceData;
        return fields(field<0>("ItemId", &T::ItemId), field<1>("Success", &T::Success),
                      field<2>("ClanId", &T::ClanId));
    }
};

struct DonationRequestCreatedServiceData : Pelto::Common::ServiceData::ServiceData {
    std::optional<std::string> ItemId;
    std::uint32_t Count = 0;
    std::int64_t ClanId = 0;
    platform::DateTime AvailableTill;
    DonationRequestCreatedServiceData() = default;
    // The parameters follow the member order and the wire indices 0 to 3. Count and ClanId are
    // both integers of different widths, so swapped arguments may still compile; keep the order in
    // mind at call sites.
    DonationRequestCreatedServiceData(std::optional<std::string> itemId, std::uint32_t count, std::int64_t clanId,
                                      platform::DateTime availableTill)
        : ItemId(std::move(itemId)), Count(count), ClanId(clanId), AvailableTill(availableTill) {}

    bool operator==(const DonationRequestCreatedServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = DonationRequestCreatedServiceData;
        return fields(field<0>("ItemId", &T::ItemId), field<1>("Count", &T::Count), field<2>("ClanId", &T::ClanId),
                      field<3>("AvailableTill", &T::AvailableTill));
    }
};

// Has the same first two members as DonationRequestCreatedServiceData, at the same indices, but no
// clan or end time. The two are unrelated types, and neither converts to the other.
struct DonationRequestServiceData : Pelto::Common::ServiceData::ServiceData {
    std::optional<std::string> ItemId;
    std::uint32_t Count = 0;
    DonationRequestServiceData() = default;
    DonationRequestServiceData(std::optional<std::string> itemId, std::uint32_t count)
        : ItemId(std::move(itemId)), Count(count) {}

    bool operator==(const DonationRequestServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = DonationRequestServiceData;
        return fields(field<0>("ItemId", &T::ItemId), field<1>("Count", &T::Count));
    }
};

struct DonationServiceData : Pelto::Common::ServiceData::ServiceData {
    std::optional<std::string> ItemId;
    DonationServiceData() = default;
    // Marked explicit so that a bare string is not silently turned into a donation notice.
    explicit DonationServiceData(std::optional<std::string> itemId) : ItemId(std::move(itemId)) {}

    bool operator==(const DonationServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = DonationServiceData;
        return fields(field<0>("ItemId", &T::ItemId));
    }
};

struct OutOfDateReplaysData : Pelto::Common::ServiceData::ServiceData {
    // An absent list and an empty one are different values and compare unequal. Order counts too:
    // the ids 7, 9 do not equal 9, 7.
    std::optional<std::vector<std::int64_t>> ReplayIds;
    OutOfDateReplaysData() = default;
    // Takes the whole list by value and moves it in, so handing over a temporary does not copy the
    // ids.
    explicit OutOfDateReplaysData(std::optional<std::vector<std::int64_t>> replayIds) : ReplayIds(std::move(replayIds)) {}

    bool operator==(const OutOfDateReplaysData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = OutOfDateReplaysData;
        return fields(field<0>("ReplayIds", &T::ReplayIds));
    }
};

// Passes a notice on to another receiver; the notice travels in the ServiceData union's envelope.
struct RedirectServiceData : Pelto::Common::ServiceData::ServiceData {
    std::int64_t RecieverId = 0;
    // Shares ownership of the nested notice and can be null, so check it before use. The nested
    // notice may itself be a redirect, which means code that walks it must expect more than one
    // level; a redirect that pointed to itself would never be freed. The full type name is needed
    // because the member hides ServiceData inside this struct.
    std::shared_ptr<Pelto::Common::ServiceData::ServiceData> ServiceData;
    RedirectServiceData() = default;
    RedirectServiceData(std::int64_t recieverId, std::shared_ptr<Pelto::Common::ServiceData::ServiceData> serviceData)
        : RecieverId(recieverId), ServiceData(std::move(serviceData)) {}

    // Compares the nested notice by pointer, not by content: two redirects to receiver 5 that hold
    // separate but identical notices are unequal, while two that share one notice are equal.
    bool operator==(const RedirectServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RedirectServiceData;
        return fields(field<0>("RecieverId", &T::RecieverId), field<1>("ServiceData", &T::ServiceData));
    }
};

// ReferredId names the referred side here, whereas the approved and rejected notices carry a
// ReferralId; the two ids are separate members and should not be mixed up.
struct ReferralApprovalServiceData : Pelto::Common::ServiceData::ServiceData {
    std::int64_t ReferredId = 0;
    std::optional<std::string> DeviceId;
    std::optional<std::string> Name;

    bool operator==(const ReferralApprovalServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ReferralApprovalServiceData;
        return fields(field<0>("ReferredId", &T::ReferredId), field<1>("DeviceId", &T::DeviceId),
                      field<2>("Name", &T::Name));
    }
};

// Has exactly the same layout as ReferralRejectedServiceData, a single 64-bit id at index 0. The
// encoded members alone cannot tell approval from rejection; only the union key can.
struct ReferralApprovedServiceData : Pelto::Common::ServiceData::ServiceData {
    std::int64_t ReferralId = 0;

    bool operator==(const ReferralApprovedServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ReferralApprovedServiceData;
        return fields(field<0>("ReferralId", &T::ReferralId));
    }
};

// Kept as a type of its own, despite the matching layout, so that the C++ type records the outcome
// after decoding.
struct ReferralRejectedServiceData : Pelto::Common::ServiceData::ServiceData {
    std::int64_t ReferralId = 0;

    bool operator==(const ReferralRejectedServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ReferralRejectedServiceData;
        return fields(field<0>("ReferralId", &T::ReferralId));
    }
};

struct ReferrerLevelUpRewardServiceData : Pelto::Common::ServiceData::ServiceData {
    std::int64_t ReferredId = 0;
    // Unsigned and zero until filled, so level 0 cannot be told from an unset level.
    std::uint32_t Level = 0;
    std::optional<std::string> Name;

    bool operator==(const ReferrerLevelUpRewardServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ReferrerLevelUpRewardServiceData;
        return fields(field<0>("ReferredId", &T::ReferredId), field<1>("Level", &T::Level),
                      field<2>("Name", &T::Name));
    }
};

// The start notice carries a 64-bit id and the end notice a 32-bit place, so the end notice does
// not say which tournament it belongs to.
struct TournamentStartServiceData : Pelto::Common::ServiceData::ServiceData {
    std::int64_t Id = 0;

    bool operator==(const TournamentStartServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TournamentStartServiceData;
        return fields(field<0>("Id", &T::Id));
    }
};

struct TournamentEndServiceData : Pelto::Common::ServiceData::ServiceData {
    std::int32_t Place = 0;

    bool operator==(const TournamentEndServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TournamentEndServiceData;
        return fields(field<0>("Place", &T::Place));
    }
};

struct VideoAdServiceData : Pelto::Common::ServiceData::ServiceData {
    std::optional<std::string> SuggestionId;
    // Raw bytes, kept undecoded at this level and compared byte by byte. An absent value and an
    // empty byte list are different.
    std::optional<std::vector<std::uint8_t>> RewardData;

    bool operator==(const VideoAdServiceData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = VideoAdServiceData;
        return fields(field<0>("SuggestionId", &T::SuggestionId), field<1>("RewardData", &T::RewardData));
    }
};

} // namespace Pelto::Common::ServiceData
