// Chest, daily reward, mission, event and advertisement messages.
#include "WireTestSupport.h"

#include "protocol/game/RewardRecords.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace common::duneforge;

TEST(RewardMessages, EventRecordsLeaveKeyTwoUnused) {
    const std::string head = "00 00 c0 00 00 c0 c0 c0 00 c0";
    const std::string zeroTime = " c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00";
    CurrentEventMetaData running;
    running.TimeToEnd = platform::TimeSpan::fromParts(0, 0, 0, 90);
    expectVectors({
        vec("EventMetaData", EventMetaData{}, "9c " + head + zeroTime + zeroTime),
        vec("CurrentEventMetaData, 90 s left", running, "9d " + head + zeroTime + zeroTime + " ce 35 a4 e9 00"),
        vec("NextEventMetaData", NextEventMetaData{}, "9d " + head + zeroTime + zeroTime + " 00"),
    });
    // Whatever stands at key 2 is skipped.
    EXPECT_EQ(decodeHex<EventMetaData>("93 05 06 92 01 02").SpriteNumber, 6);
}
