// The framework's service notices, errors, team, tournament, shop and news messages, the login extras and the
// hello messages: encoded and decoded wherever they are embedded.
#include "WireTestSupport.h"

#include "protocol/formatters/ServiceDataFormatter.h"
#include "protocol/framework/FrameworkErrors.h"
#include "protocol/framework/FrameworkShopMessages.h"
#include "protocol/framework/HelloMessages.h"
#include "protocol/framework/LoginExtra.h"
#include "protocol/framework/TeamMessages.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace Pelto::Common;

TEST(FrameworkNoticeMessages, Vectors) {
    BanError ban;
    ban.Message = "x";
    ServiceData::TournamentEndServiceData place;
    place.Place = 3;
    const ServiceData::RedirectServiceData redirect(5, std::make_shared<ServiceData::TournamentEndServiceData>(place));
    TapsellValidationRequestRes valid;
    valid.Valid = true;
    expectVectors({
        vec("BanError", ban, "94 a1 78 00 00 c0"),
        // The nested notice travels in the ServiceData envelope under its key 15.
        vec("RedirectServiceData", redirect, "92 05 92 d2 00 00 00 0f 91 03"),
        vec("TapsellValidationRequestRes, no notice", valid, "92 c3 c0"),
        vec("TeamStatusRequest", TeamStatusRequest{}, "90"),
        vec("TournamentInfoArgs", TournamentInfoArgs{}, "90"),
        vec("ShopItemsArgs", ShopItemsArgs{}, "90"),
        vec("DonationRequestServiceData", ServiceData::DonationRequestServiceData("i", 2), "92 a1 69 02"),
    });
}

TEST(FrameworkNoticeMessages, ReadingAssignsEveryMember) {
    const auto unavailable = decodeHex<ServiceUnavailableMessage>("92 a1 74 02");
    EXPECT_EQ(unavailable.Message, "t");
    EXPECT_EQ(unavailable.Code, ErrorCodes::CantConnectStore);
    EXPECT_EQ(ServiceUnavailableMessage("down").Message, "down");
    EXPECT_EQ(decodeHex<AuthorizationError>("91 a1 61").Code, ErrorCodes::UnSet);
    EXPECT_EQ(decodeHex<ServiceData::DonationRequestServiceData>("91 a1 69").Count, 0u);

    const LoginExtra local;
    EXPECT_EQ(local.WaitForMatchMakeTimeout, 20);
    ASSERT_TRUE(local.ClansConfig);
    EXPECT_EQ(local.ClansConfig->MaxMembers, 50);
    EXPECT_EQ(local.FaqUrl, std::string(LoginExtra::DefaultFaqUrl));
    const auto read = decodeHex<LoginExtra>("93 c0 00 00");
    EXPECT_EQ(read.WaitForMatchMakeTimeout, 0);
    EXPECT_FALSE(read.ClanData);
    EXPECT_FALSE(read.ClansConfig);
    EXPECT_FALSE(read.FaqUrl);

    // A key of a nested notice that the union does not list reads as nothing.
    EXPECT_EQ(decodeHex<ServiceData::RedirectServiceData>("92 05 92 08 91 03").ServiceData, nullptr);
    common::Hello::HelloMessageRes hello;
    hello.Message = "hi";
    EXPECT_WIRE(hello, "92 a2 68 69 c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00");
}
