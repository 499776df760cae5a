// Session, login and initial-data messages.
#include "WireTestSupport.h"

#include "protocol/MessageSerializer.h"
#include "protocol/formatters/Codec.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace common::duneforge;
using Pelto::Common::LoginArgs;
using Pelto::Common::LoginRes;
using Pelto::Common::RegisterArgs;
using Pelto::Common::RegisterRes;

namespace {

// An array of 18 elements with nothing set. Eighteen is past the 15 that a one-byte array header
// can count, so the header is dc with a two-byte length.
const std::string EmptyExtraInfo = "dc 00 12 c0 c0 c0 c0 00 00 00 c0 c0 c0 c2 c0 c0 c0 c0 c0 00 00";

} // namespace

TEST(SessionMessages, FrameworkSessionRequestsAsTheClientSendsThem) {
    RegisterArgs reg;
    reg.Version = "1.0.0";
    reg.Platform = Pelto::Common::Platform::Bazaar;
    EXPECT_WIRE(reg, "96 a5 31 2e 30 2e 30 03 c0 00 c0 c0");

    EXPECT_WIRE(ExtraInfo{}, EmptyExtraInfo);
    // Three header bytes plus 18 one-byte elements. The check guards the constant itself, since
    // the login vector below embeds it.
    EXPECT_EQ(bytes(EmptyExtraInfo).size(), 21u);

    LoginArgs login;
    login.Version = "1.0.0";
    login.Platform = Pelto::Common::Platform::Bazaar;
    login.ExtraInfo = ExtraInfo{};
    login.Language = Pelto::Common::Languages::FA;
    // 2 to the power of 32 is the first value that no longer fits an unsigned 32-bit integer, so
    // it shows the switch to the cf form.
    login.UserId = 4294967296;
    login.AuthKey = "k";
    EXPECT_WIRE(login, "96 a5 31 2e 30 2e 30 03 " + EmptyExtraInfo + " 04 cf 00 00 00 01 00 00 00 00 a1 6b");

    RegisterRes res;
    res.UserId = 12;
    res.AuthKey = "abc";
    EXPECT_WIRE(res, "92 0c a3 61 62 63");

    // ExtraInfo's keys are not its declaration order: the processor members sit at 15 to 17.
    ExtraInfo info;
    // The text lands at key 15 and the count at key 17, with the 00 of the unset key 16 between
    // them. Exchanging the last two keys would put the 08 one place too early.
    info.ProcessorType = "arm";
    info.ProcessorCount = 8;
    EXPECT_WIRE(info, "dc 00 12" + nils(4) + " 00 00 00" + nils(3) + " c2" + nils(4) + " a3 61 72 6d 00 08");
}

TEST(SessionMessages, LoginResAndItsValueRecords) {
    LoginRes res;
    res.Config.CdnRoot = "c";
    res.Host = "h";
    // A byte vector is written as binary data (c4, length, bytes), not as an array of numbers.
    res.State = std::vector<std::uint8_t>{0xab};
    res.Services = std::vector<Pelto::Common::Service>{Pelto::Common::Service(5, nullptr)};
    // A group without a value keeps its key and writes nil, so it can be told apart from a group
    // that is missing.
    res.ABGroup = MessagePack::OrderedMap<std::string, std::optional<std::string>>{{"g", "b"}, {"n", std::nullopt}};
    EXPECT_WIRE(res, "97 93 a1 63 c0 c0 c0 c4 01 ab a1 68 91 92 05 c0 c0 82 a1 67 a1 62 a1 6e c0");

    // A service notice under a key that the union does not list decodes to no data.
    const auto withNotice = decodeHex<LoginRes>("97 93 c0 c0 c0 c0 c0 c0 91 92 05 92 08 91 01 c0 c0");
    ASSERT_TRUE(withNotice.Services);
    // The service keeps its id although its notice is unknown. The reader has to step over the
    // whole notice body, 91 01, or the two nils after it would be read from the wrong place.
    EXPECT_EQ(withNotice.Services->at(0).Id, 5);
    EXPECT_EQ(withNotice.Services->at(0).Data, nullptr);

    // A nil in place of a value record makes the whole reply undecodable.
    for (const char* bad : {"97 c0 c0 c0 c0 c0 c0 c0", "97 93 c0 c0 c0 c0 c0 c0 91 c0 c0 c0"}) {
        // The first reply has nil for Config and the second has nil for an entry of Services. Both
        // are plain values without an optional around them, so there is no empty state to decode
        // into.
        try {
            decodeHex<LoginRes>(bad);
            ADD_FAILURE() << bad;
        } catch (const MessagePack::CodecError& e) {
            EXPECT_STREQ(e.what(), "typecode is null, struct not supported");
        }
    }
}

TEST(SessionMessages, VersionCheckAuthenticationAndRouter) {
    VersionCheckArgs check;
    // 10040430 is 0x0099346e. MessagePack has no three-byte integer, so the value takes the 32-bit
    // form with a leading zero byte.
    check.Version = 10040430;
    check.Market = 1;
    EXPECT_WIRE(check, "92 ce 00 99 34 6e 01");

    VersionCheckRes status;
    // The cast shows that the enum travels as its bare number, with no need for a named value.
    status.Status = static_cast<VersionStatus>(9);
    status.Message = "m";
    EXPECT_WIRE(status, "92 09 a1 6d");

    AuthenticationAsOldUserArgs old;
    old.DeviceID = "d";
    old.Username = "u";
    old.Password = "p";
    old.Version = 10040430;
    old.Market = 1;
    old.Diameter = 42;
    EXPECT_WIRE(old, "9b a1 64 a1 75 a1 70 c0 ce 00 99 34 6e c0 c0 c0 01 2a c0");
    // EXPECT_WIRE above covers the body alone, while serialize puts the envelope in front.
    // Seventeen characters are six bytes as hex with five spaces: the array header and the key 9
    // in its five-byte form.
    EXPECT_EQ(hex(MessagePack::MessageSerializer::serialize(old)).substr(0, 17), "92 d2 00 00 00 09");
    // The quotes are part of the search, so it looks for the password as a printed string and not
    // for a letter p in some name.
    EXPECT_EQ(MessagePack::MessageSerializer::dump(&old).find("\"p\""), std::string::npos);

    AuthenticationAsGuestRes guest;
    guest.Result = true;
    PlayerData found;
    found.PlayerID = 3;
    guest.FoundedRegisteredAccount = std::vector<std::optional<PlayerData>>{found};
    EXPECT_WIRE(guest, "94 c3 c0 91 dc 00 1b 03 c0 00 00 c2 00 00 00 c0 c0" + nils(10) + " c0 00 00 00" + nils(2) +
                           " 00 c0");

    EXPECT_WIRE(Pelto::Router::GetEndPointArgs{}, "90");
    Pelto::Router::GetEndPointRes endPoint;
    endPoint.NextRouterIP = "1";
    // The largest 16-bit number, cd ff ff. Port 80 beside it fits in a single byte.
    endPoint.NextRouterPort = 65535;
    endPoint.InstancePort = 80;
    EXPECT_WIRE(endPoint, "94 a1 31 cd ff ff c0 50");
}

TEST(SessionMessages, InitialDataReconnectAndPushes) {
    EXPECT_WIRE(GetInitialDataArgs{}, "90");

    GetInitialDataRes initial;
    initial.GameDetails = "{}";
    // Key 3 is placed before key 1 and has to come out in that order: the map keeps insertion
    // order and does not sort.
    initial.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{3, 10}, {1, 2}};
    initial.TakenSocialPrizes = std::vector<SocialType>{SocialType::TELEGRAM};
    // An empty list is written as 90. The unset PlayerData in the same vector is c0, so empty and
    // absent stay distinct.
    initial.PlayerBoughtAvatars = std::vector<std::int32_t>{};
    PlayerTankData tank;
    tank.TankID = 2;
    tank.PlayerBoughtSkins = std::vector<std::int32_t>{0};
    initial.PlayerTanksData = std::vector<std::optional<PlayerTankData>>{tank};
    EXPECT_WIRE(initial, "96 a2 7b 7d c0 82 03 0a 01 02 91 01 90 91 96 02 00 00 00 00 91 00");

    // A FullPlayerData without element 31 (an array of 31 elements): no booster.
    FullPlayerData account;
    account.PlayerID = 5;
    std::string accountHex = encodeHex(account);
    // The edit below depends on this header: 0x21 is 33 elements, and the first eight characters
    // are its three bytes.
    ASSERT_EQ(accountHex.substr(0, 8), "dc 00 21");
    // The new header counts 0x1f, or 31, elements. Cutting six characters drops the last two
    // bytes, which works because elements 31 and 32 are one byte each while unset. The rest keeps
    // its leading space, so the parts join correctly.
    accountHex = "dc 00 1f" + accountHex.substr(8, accountHex.size() - 8 - 6);
    const auto withAccount = decodeHex<GetInitialDataRes>("92 c0 " + accountHex);
    ASSERT_TRUE(withAccount.PlayerData);
    EXPECT_EQ(withAccount.PlayerData->PlayerID, 5);
    EXPECT_EQ(withAccount.PlayerData->XpFactor, std::nullopt);

    ReconnectArgs reconnect;
    reconnect.PlayerID = 77;
    EXPECT_WIRE(reconnect, "91 4d");

    ReconnectRes state;
    state.result = true;
    Destruction cut;
    cut.Position = GameVector2(1, 2);
    // Turn 18 comes before 17 to show the order is kept, and 17 has nil in place of a list. The
    // unset Size of the cut is nil too.
    state.Destructions = MessagePack::OrderedMap<std::int32_t, std::optional<std::vector<std::optional<Destruction>>>>{
        {18, std::vector<std::optional<Destruction>>{cut}}, {17, std::nullopt}};
    EXPECT_WIRE(state, "93 82 12 91 92 92 ca 3f 80 00 00 ca 40 00 00 00 c0 11 c0 c0 c3");
    EXPECT_WIRE(ReconnectRes{}, "93 c0 c0 c2");

    ForceLogout logout;
    logout.Message = "bye";
    EXPECT_WIRE(logout, "91 a3 62 79 65");
    BackendLog log;
    EXPECT_WIRE(log, "91 c0");
}

TEST(SessionMessages, AccountRecords) {
    // Two hours are 72,000,000,000 units of 100 ns, which gives the 64-bit number cf 00 00 00 10
    // c3 88 d0 00.
    XpFactor booster{1.5f, platform::TimeSpan::fromParts(0, 2, 0, 0)};
    EXPECT_WIRE(booster, "92 ca 3f c0 00 00 cf 00 00 00 10 c3 88 d0 00");

    Lootbox box;
    box.Coin = 200;
    box.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{7, 1}};
    // A present booster with default values is written as a two-element array holding a zero float
    // and a zero time. Leaving the member unset would be a different case.
    box.XpFactor = XpFactor{};
    EXPECT_WIRE(box, "96 cc c8 00 81 07 01 00 92 ca 00 00 00 00 00 00");

    TankPartState part;
    part.TankPart = TankPart::MOTOR;
    part.UpgradeLevel = 3;
    part.State = TankPartUpgradeState::PENDING;
    part.EndTime = platform::DateTime::fromCivil(2020, 1, 1);
    EXPECT_WIRE(part, "94 02 03 01 d6 ff 5e 0b e1 00");

    EXPECT_WIRE((WeaponCount{4, 9}), "92 04 09");
    TurboModeData turbo;
    turbo.turboMode = "on";
    // The whole number 2 is stored in a float member, so it is written as ca 40 00 00 00 and not
    // as the byte 02.
    turbo.turboModeDamageFactor2VS2 = 2;
    EXPECT_WIRE(turbo, "95 a2 6f 6e 00 ca 00 00 00 00 ca 40 00 00 00 00");
}
