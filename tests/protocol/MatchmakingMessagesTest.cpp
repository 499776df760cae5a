// Matchmaking, room and battle result messages.
#include "WireTestSupport.h"

#include "protocol/game/RoomRecords.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace common::duneforge;

TEST(MatchmakingMessages, RoomRecordVectors) {
    JoinRoomProperties stranger;
    stranger.GameMode = GameMode::WithStranger;
    stranger.EventID = -1;
    stranger.TeamPlayersCount = 2;
    stranger.IsTurboMode = true;
    expectVectors({
        vec("fresh JoinRoomProperties", JoinRoomProperties{}, "95 00 00 00 00 c2"),
        vec("two-per-team stranger battle with turbo", stranger, "95 01 ff 02 00 c3"),
        vec("Cost", Cost{1, 2, 3}, "93 01 02 03"),
        vec("RoomData", RoomData{}, "9a 00 c0 c0 c0 00 00 00 c0 c0 c0"),
    });
    EXPECT_EQ(static_cast<int>(GameResult::DREW), 1);
    EXPECT_EQ(static_cast<int>(GameResult::LOST), 2);
}
