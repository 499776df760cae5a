// Friend, friendly battle and leaderboard messages.
#include "WireTestSupport.h"

#include "protocol/game/FriendMessages.h"
#include "protocol/game/ReplyTexts.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace common::duneforge;

// Pins the bytes of friend, friendly battle and leaderboard messages, and the exact reply texts
// for leaderboard prizes. Entries made with frame include the envelope of union key and body,
// while those made with vec hold the body alone. Enum numbers are fixed too, partly through the
// bytes and partly through casts, because the peer sees numbers and not names.
TEST(FriendMessages, Vectors) {
    Friend offline;
    offline.PlayerID = 12;
    offline.Username = "f";
    offline.State = FriendshipState::ACCEPTED;
    offline.Status = PlayerFriendStatus::OFFLINE;
    GetPlayerFriendsRes friends;
    // A list may hold a missing friend: the second entry becomes a c0 inside the two-element array
    // and is not dropped.
    friends.Friends = std::vector<std::optional<Friend>>{offline, std::nullopt};
    friends.MissedFriendlyBattleRequestsCount = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{12, 2}};
    RequestFriendlyBattleRes refused;
    refused.Error = FriendlyBattleError::RECEIVER_IS_OFLINE;
    // Midnight on this day is 1577836800 seconds, 5e 0b e1 00. It fits 32 bits without a fraction,
    // so the short d6 ff form is used.
    refused.TimeOutTime = platform::DateTime::fromCivil(2020, 1, 1);
    GetLeaderboardRes board;
    LeaderboardPlayer row;
    row.ID = 1;
    row.Rank = 3;
    board.Leaderboard = std::vector<std::optional<LeaderboardPlayer>>{row};
    // A time span travels as a count of 100 ns ticks: 90 seconds are 900,000,000, or ce 35 a4 e9
    // 00.
    board.RemainingTime = platform::TimeSpan::fromParts(0, 0, 0, 90);
    GetLeaderboardArgs ask;
    ask.Type = LeaderboardType::EVENT;
    ask.EventID = 300;
    // 300 is above 255 and takes the 16-bit form cd 01 2c, while EVENT, 5, fits one byte.
    expectVectors({
        frame("GetPlayerFriendsArgs", GetPlayerFriendsArgs{}, "92 d2 00 00 00 45 90"),
        frame("GetPlayerLeaderboardRewardsArgs", GetPlayerLeaderboardRewardsArgs{}, "92 d2 00 00 00 57 90"),
        frame("FriendlyBattleMissedRequestsSeenArgs as sent", FriendlyBattleMissedRequestsSeenArgs{},
              "92 d2 00 00 00 a6 91 00"),
        vec("ACCEPTED and OFFLINE friend", offline, "96 0c a1 66 00 00 03 01"),
        vec("GetPlayerFriendsRes", friends, "92 92 96 0c a1 66 00 00 03 01 c0 81 0c 02"),
        vec("RECEIVER_IS_OFLINE", refused, "94 c2 c0 d6 ff 5e 0b e1 00 04"),
        vec("GetLeaderboardRes", board, "93 91 95 01 c0 00 00 03 ce 35 a4 e9 00 c0"),
        vec("GetLeaderboardArgs", ask, "92 05 cd 01 2c"),
    });
    // Renumbering these would change the meaning of bytes already agreed with the peer, even
    // though the code would still compile.
    EXPECT_EQ(static_cast<int>(FriendshipState::REQUESTED), 0);
    EXPECT_EQ(static_cast<int>(LeaderboardType::ALLTIME), 4);
}

TEST(FriendMessages, PrizeTextsAreTheShopsOwn) {
    // The text is compared byte for byte. A hex escape takes in all hex digits that follow it, so
    // a plain letter from a to f must not come directly after one.
    EXPECT_EQ(ReplyTexts::LeaderboardRewardFailed,
              "\xd8\xae\xd8\xb7\xd8\xa7 \xd8\xaf\xd8\xb1 \xd8\xaf\xd8\xb1\xdb\x8c\xd8\xa7\xd9\x81\xd8\xaa "
              "\xd8\xac\xd8\xa7\xdb\x8c\xd8\xb2\xd9\x87!");
    EXPECT_EQ(ReplyTexts::LeaderboardRewardReceived,
              "\xd8\xac\xd8\xa7\xdb\x8c\xd8\xb2\xd9\x87 \xd8\xaf\xd8\xb1\xdb\x8c\xd8\xa7\xd9\x81\xd8\xaa \xd8\xb4\xd8\xaf");
}
