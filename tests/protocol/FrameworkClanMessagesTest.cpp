// The framework's clan messages: encoded and decoded wherever they are embedded.
#include "WireTestSupport.h"

#include "protocol/formatters/BaseErrorMessageFormatter.h"
#include "protocol/framework/ClanMessages.h"
#include "protocol/framework/FrameworkErrors.h"
#include "protocol/framework/LoginExtra.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace Pelto::Common;

// Pins the encoding of clan records and the gap between a record built locally and one read from
// the wire. Constructors set defaults such as -1 or 3, which the first test shows in the bytes;
// the second decodes short arrays and expects zero values in their place. It ends with the error
// text for a nil value record and with the union envelope of a clan error.
TEST(FrameworkClanMessages, Vectors) {
    ClanRoleArgs demote;
    demote.UserId = 3;
    // Demote is -1, so it takes the single byte ff.
    demote.RoleChange = RoleChange::Demote;
    ClanErrorMessage error;
    error.Message = "m";
    error.Code = ErrorCodes::InvalidPurchase;
    error.ClanErrorCode = ClanErrorCode::UnknownError;
    CreateClanRes created;
    created.ClanId = 9;
    created.Service = Service(1, nullptr);
    // The timestamp in ClanData is 999999900 nanoseconds and 253402300799 seconds: the last 100 ns
    // of year 9999, the constructor's default.
    expectVectors({
        vec("RoleChange.Demote", demote, "92 03 ff"),
        vec("fresh AdvancedFilter", ClansListArgs::AdvancedFilter{}, "97 c0 ff ff ff ff c0 c0"),
        vec("locally built ClanData", ::ClanData{}, "93 c7 0c ff 3b 9a c9 9c 00 00 00 3a ff f4 41 7f ff c0"),
        vec("ClanLeaveArgs", ClanLeaveArgs{}, "90"),
        vec("ClanErrorMessage", error, "93 a1 6d 01 07"),
        vec("CreateClanRes", created, "92 09 92 01 c0"),
    });
}

TEST(FrameworkClanMessages, ConstructorDefaultsDoNotSurviveReading) {
    const auto filter = decodeHex<ClansListArgs::AdvancedFilter>("91 a2 65 75");
    EXPECT_EQ(filter.Region, "eu");
    // A fresh filter writes ff, or -1, for its numbers, but an element missing from the array
    // reads as 0. Code that tests for -1 won't recognize a filter that was read.
    EXPECT_EQ(filter.MembersMin, 0);
    EXPECT_FALSE(filter.ClanType);
    EXPECT_EQ(decodeHex<LoginExtra::ClanConfig>("90").MinClanNameLength, 0);
    EXPECT_EQ(LoginExtra::ClanConfig{}.MinClanNameLength, 3);
    const auto data = decodeHex<::ClanData>("90");
    EXPECT_EQ(data.ClanId, 0);
    // The join time falls back to the zero date as well, not to the end of year 9999.
    EXPECT_EQ(data.ClanJoinTime, platform::DateTime());
    EXPECT_TRUE(decodeHex<ClanLeaveArgs>("93 01 92 02 03 a1 61") == ClanLeaveArgs{});
    // A nil where the value record Service stands is the value-record error.
    try {
        decodeHex<ClanJoinRes>("92 c0 c0");
        ADD_FAILURE();
    } catch (const MessagePack::CodecError& e) {
        // The exact text is compared, so rewording the message breaks this test.
        EXPECT_STREQ(e.what(), "typecode is null, struct not supported");
    }
    // The error travels in the BaseErrorMessage envelope under its key 2.
    std::vector<std::uint8_t> out;
    MessagePack::Writer w(out);
    ClanErrorMessage error;
    MessagePack::Formatters::BaseErrorMessageFormatter::write(w, &error);
    // The key is written in the five-byte d2 form although 2 would fit in one byte.
    EXPECT_EQ(hex(out), "92 d2 00 00 00 02 93 c0 00 00");
}
