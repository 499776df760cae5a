// Matchmaking, room and battle result messages.
#include "WireTestSupport.h"

#include "protocol/game/EnumNames.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/ReplyTexts.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace common::duneforge;

// Pins the bytes of matchmaking, room and battle result messages, then the enum numbers and names
// that texts rely on. The first test nests records inside others, compares them with fixed hex,
// and decodes arrays of the wrong length to show that extra elements are skipped and missing ones
// become zero. The second checks nameOf and a reply text joined with an error number.
TEST(MatchmakingMessages, Vectors) {
    JoinRoomProperties stranger;
    stranger.GameMode = GameMode::WithStranger;
    // A negative event id takes one byte, ff, between the game mode 01 and the team size 02.
    stranger.EventID = -1;
    stranger.TeamPlayersCount = 2;
    stranger.IsTurboMode = true;
    StartMatchmakingArgs start;
    start.JoinRoomProperties = stranger;
    GameIsOver over;
    // 1.5 is exact in binary, so its float form ca 3f c0 00 00 can be compared byte for byte. It
    // is the last of 16 elements; a one-byte array header ends at 15, which is why the array
    // starts with dc 00 10.
    over.XpFactor = 1.5f;
    StartMatchmakingRes refused;
    refused.Error = StartMatchmakingError::NOT_ENOUGH_RESOURCE;
    RevengeArgs revenge;
    revenge.OpponentID = 7;
    revenge.JoinRoomProperties = JoinRoomProperties{};
    RoomStarted room;
    // RoomData is optional and must be set before the arrow accesses below; using it while empty
    // would be undefined behavior.
    room.RoomData = RoomData{};
    // This is 2 to the power of 32, the first value too big for 32 bits, so it forces the
    // nine-byte cf form and would expose a narrowing to 32 bits.
    room.RoomData->Id = 4294967296;
    room.RoomData->LeftPlayersData = std::vector<std::optional<PlayerData>>{std::nullopt};
    room.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{17, 3}};
    expectVectors({
        vec("fresh JoinRoomProperties", JoinRoomProperties{}, "95 00 00 00 00 c2"),
        vec("two-per-team stranger battle with turbo", stranger, "95 01 ff 02 00 c3"),
        frame("StartMatchmakingArgs", start, "92 d2 00 00 00 0f 91 95 01 ff 02 00 c3"),
        frame("CancelMatchmakingArgs", CancelMatchmakingArgs{}, "92 d2 00 00 00 11 90"),
        frame("RevengeRejectedOrTimeout", RevengeRejectedOrTimeout{}, "92 d2 00 00 00 8a 90"),
        frame("TakenDailyMissionDamageDoublerArgs", TakenDailyMissionDamageDoublerArgs{}, "92 d2 00 00 00 91 90"),
        frame("TakenDailyMissionCriticalHitArgs", TakenDailyMissionCriticalHitArgs{}, "92 d2 00 00 00 92 90"),
        vec("StartMatchmakingRes refused", refused, "92 c2 03"),
        vec("RevengeArgs", revenge, "92 07 95 00 00 00 00 c2"),
        vec("GameIsOver with an XP factor of 1.5",
            over, "dc 00 10 00 00 00 c0 00 00 00 00 c2 00 00 c2 c2 00 00 ca 3f c0 00 00"),
        vec("RoomStarted", room,
            "92 9a cf 00 00 00 01 00 00 00 00 c0 91 c0 c0 00 00 00 c0 c0 c0 81 11 03"),
        vec("Cost", Cost{1, 2, 3}, "93 01 02 03"),
    });
    // Members without a reader: the element is skipped whole, and missing trailing members are zero.
    for (const char* empty : {"90", "93 01 92 03 04 a1 61", "dc 00 01 c0"})
        EXPECT_TRUE(decodeHex<RevengeRequestRecieved>(empty) == RevengeRequestRecieved{}) << empty;
    // Three elements of sixteen: index 1 holds 1, which is DREW, and the members past the end get
    // zero values.
    const auto short3 = decodeHex<GameIsOver>("93 01 01 00");
    EXPECT_EQ(short3.GameResult, GameResult::DREW);
    EXPECT_EQ(short3.Coins, 0);
    EXPECT_FALSE(short3.IsLevelUped);
    EXPECT_EQ(short3.XpFactor, 0.0f);
    // Index 1 is the game result; the number 7 is kept as it came and not rejected or replaced.
    EXPECT_EQ(decodeHex<GameIsOver>("92 00 07").GameResult, static_cast<GameResult>(7));
}

TEST(MatchmakingMessages, EnumsTheTextsName) {
    EXPECT_EQ(static_cast<int>(GameResult::DREW), 1);
    EXPECT_EQ(static_cast<int>(GameResult::LOST), 2);
    EXPECT_EQ(nameOf(GameOverReason::TURNS_FINISHED), "TURNS_FINISHED");
    EXPECT_EQ(nameOf(GameOverReason::PLAYER_DISCONNECTED), "PLAYER_DISCONNECTED");
    // A number without a name is printed in decimal, so a new reason from the peer still gives
    // usable text.
    EXPECT_EQ(nameOf(static_cast<GameOverReason>(9)), "9");
    EXPECT_EQ(nameOf(DailyMissionItem::HOURLY_LEADERBOARD_GOLDEN_PRIZE), "HOURLY_LEADERBOARD_GOLDEN_PRIZE");
    EXPECT_EQ(nameOf(TankPart::ARMOR), "ARMOR");
    // The text already ends in a space, so the number is added directly. Adding two plain
    // character pointers would not compile, hence the std::string.
    EXPECT_EQ(std::string(ReplyTexts::StartMatchmakingFailed) + "3",
              "\xd8\xae\xd8\xb7\xd8\xa7 \xd8\xaf\xd8\xb1 \xd8\xb4\xd8\xb1\xd9\x88\xd8\xb9 \xd8\xa8\xd8\xa7\xd8\xb2\xdb\x8c. "
              "\xda\xa9\xd8\xaf \xd8\xae\xd8\xb7\xd8\xa7 3");
}
