#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/ClanData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The framework's login extras. Embedded in no message the client meets.

// Built locally with a wait of 20 for matchmaking, a clan record and clan limits of their own defaults, and
// the FAQ page's address.
struct LoginExtra {
    // The clan limits, with the framework's own defaults when built locally.
    struct ClanConfig {
        std::int64_t DonationTimeOut = 0;
        std::int32_t MinClanNameLength = 3;
        std::int32_t MaxClanNameLength = 20;
        std::int32_t MaxClanDescLength = 200;
        std::int32_t MaxMembers = 50;

        // Provided, so that the type is default-constructible inside its still incomplete enclosing class.
        ClanConfig() {}

        bool operator==(const ClanConfig&) const = default;

        static constexpr auto wireFields() {
            using namespace MessagePack;
            using T = ClanConfig;
            return fields(field<0>("DonationTimeOut", &T::DonationTimeOut),
                          field<1>("MinClanNameLength", &T::MinClanNameLength),
                          field<2>("MaxClanNameLength", &T::MaxClanNameLength),
                          field<3>("MaxClanDescLength", &T::MaxClanDescLength),
                          field<4>("MaxMembers", &T::MaxMembers));
        }
    };

    std::optional<std::string> EndPoint;
    std::int64_t InboxUnreadCount = 0;
    std::int32_t WaitForTeammateTimeout = 0;
    std::int32_t WaitForMatchMakeTimeout = 20;
    bool SendBattleCheck = false;
    std::int64_t DonationRequestTimeOut = 0;
    std::int64_t DonationTimeOut = 0;
    std::optional<::ClanData> ClanData = ::ClanData{};
    std::optional<::LoginExtra::ClanConfig> ClansConfig = ClanConfig{};
    std::optional<std::string> FaqUrl = std::string(DefaultFaqUrl);
    // The FAQ page that a locally built LoginExtra points to.
    static constexpr std::string_view DefaultFaqUrl = "https://duneforge.example/faq";

    bool operator==(const LoginExtra&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = LoginExtra;
        return fields(field<0>("EndPoint", &T::EndPoint), field<1>("InboxUnreadCount", &T::InboxUnreadCount),
                      field<2>("WaitForTeammateTimeout", &T::WaitForTeammateTimeout),
                      field<3>("WaitForMatchMakeTimeout", &T::WaitForMatchMakeTimeout),
                      field<4>("SendBattleCheck", &T::SendBattleCheck),
                      field<5>("DonationRequestTimeOut", &T::DonationRequestTimeOut),
                      field<6>("DonationTimeOut", &T::DonationTimeOut), field<7>("ClanData", &T::ClanData),
                      field<8>("ClansConfig", &T::ClansConfig), field<9>("FaqUrl", &T::FaqUrl));
    }
};
