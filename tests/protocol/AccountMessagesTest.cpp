// Account, code, profile, news and report messages, and the enums of a resource-flow report.
#include "WireTestSupport.h"

#include "protocol/game/AccountMessages.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace common::duneforge;

// Compares messages with MessagePack bytes written out by hand, then checks enum numbers and the
// text form of messages that hold secrets. Bodies are arrays whose fields are told apart by
// position, so an unset field still takes a place and a moved one breaks the vector. The vec
// entries hold a body alone, while the frame entries wrap it in a two-element array behind a
// 32-bit message number. The tests share no state and can run in any order.
TEST(AccountMessages, Vectors) {
    SaveAccountArgs account;
    account.Username = "u";
    account.Password = "p";
    RecoverPasswordArgs recover;
    recover.Email = "e";
    SaveResourceFlowArgs flow;
    flow.Value = 200;
    flow.GameResource = GameResource::COIN;
    flow.FlowType = FlowType::SOURCE;
    // The reason is the last byte of the body, 12 in hex, which is 18. The value 200 is over 127
    // and so needs the prefix cc before c8.
    flow.FlowReason = FlowReason::EMAIL_VERIFY;
    SubmitGiftCodeRes gift;
    // The gift's unset last field becomes c0 inside the inner array. The second c0 is the reply's
    // own unset field, standing between the gift and the result.
    gift.GiftCodeData = GiftCodeData{5, 1, 2, std::nullopt};
    gift.Result = true;
    GetPlayerResourcesRes resources;
    // The map is written as 81 03 0a, one pair of 3 and 10. Coins of 1000 follow as cd 03 e8, and
    // the two numbers left unset go out as zeros.
    resources.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{3, 10}};
    resources.Coins = 1000;
    GetNewsArgs news;
    // Too large for 16 bits, so it takes the prefix ce and four bytes, 00 99 34 6e.
    news.Version = 10040430;
    GetNewsRes texts;
    // An empty entry is written as c0 and keeps its place, so the list still counts two.
    texts.Messages = std::vector<std::optional<std::string>>{"a", std::nullopt};
    expectVectors({
        // The register form sends no e-mail; the password recovery no user name.
        vec("SaveAccountArgs", account, "93 a1 75 a1 70 c0"),
        vec("RecoverPasswordArgs", recover, "92 a1 65 c0"),
        frame("SaveResourceFlowArgs", flow, "92 d2 00 00 00 88 94 cc c8 01 01 12"),
        vec("SubmitGiftCodeRes without shells", gift, "93 94 05 01 02 c0 c0 c3"),
        vec("GetPlayerResourcesRes", resources, "94 81 03 0a cd 03 e8 00 00"),
        frame("GetNewsArgs", news, "92 d2 00 00 00 b2 91 ce 00 99 34 6e"),
        vec("GetNewsRes", texts, "91 92 a1 61 c0"),
        frame("GetPlayerResourcesArgs", GetPlayerResourcesArgs{}, "92 d2 00 00 00 b5 90"),
        frame("CheckAnyoneSubmittedInviteCodesArgs", CheckAnyoneSubmittedInviteCodesArgs{}, "92 d2 00 00 00 42 90"),
        vec("GetProfileRes without a profile", GetProfileRes{}, "91 c0"),
    });
}

TEST(AccountMessages, ReportEnumsKeepTheirNumbers) {
    const std::pair<FlowReason, int> reasons[] = {
        {FlowReason::SHOP, 0},          {FlowReason::SKIP_OPEN_CHEST_TIME, 8}, {FlowReason::LEVELUP_CHEST, 11},
        {FlowReason::JOIN_TELEGRAM, 15}, {FlowReason::JOIN_INSTAGRAM, 16},     {FlowReason::FREE_CHEST, 19},
        {FlowReason::INITIAL_GEM, 23},  {FlowReason::AVATAR, 24},               {FlowReason::TANK_SKIN, 25},
    };
    // Enums travel as plain numbers, so inserting or reordering a name would change what the other
    // side reads without any decoding error. The list has gaps, which is why explicit values are
    // compared.
    for (const auto& [reason, value] : reasons) EXPECT_EQ(static_cast<int>(reason), value);
    EXPECT_EQ(static_cast<int>(GameResource::TICKET), 3);
    EXPECT_EQ(static_cast<int>(FlowType::SINK), 2);
    // The next check reads cc 80 as 128 in the fourth place: an unknown reason is kept as its
    // number and neither refused nor replaced.
    EXPECT_EQ(static_cast<int>(ErrorType::NOT_ENOUGH_TICKET), 3);
    // A value that no name stands for decodes to that number.
    EXPECT_EQ(decodeHex<SaveResourceFlowArgs>("94 00 07 09 cc 80").FlowReason, static_cast<FlowReason>(128));
}

TEST(AccountMessages, DumpsRedactCredentialsCodesAndThePushToken) {
    // Each hidden value below contains the word "secret", so one search finds a leak from any of
    // these fields.
    SubmitRegisterVerificationCodeArgs verify;
    verify.Username = "name";
    verify.Password = "pass-secret";
    verify.Code = "code-secret";
    SaveAccountRes saved;
    saved.Password = "pass-secret";
    SaveFirebaseTokenArgs push;
    push.FirebaseToken = "token-secret";
    RecoverAccountArgs recover;
    recover.Password = "pass-secret";
    // Both conditions are needed: a dump that left the field out would pass the first, and one
    // that hid only some of the fields would pass the second.
    for (const std::string& text :
         {MessagePack::dump(verify), MessagePack::dump(saved), MessagePack::dump(push), MessagePack::dump(recover)}) {
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
        EXPECT_NE(text.find("<redacted>"), std::string::npos) << text;
    }
    // Redaction must stay limited to the secret fields; the user name remains readable in the same
    // dump.
    EXPECT_NE(MessagePack::dump(verify).find("Username = \"name\""), std::string::npos);
}
