// Chest, daily reward, mission, event and advertisement messages.
#include "WireTestSupport.h"

#include "protocol/game/RewardMessages.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace common::duneforge;

namespace {

// The twelve-byte timestamp form: four bytes of nanoseconds, then signed seconds, here negative
// because an unset DateTime is the start of year 1. The leading space lets it be appended directly
// to other hex text.
const std::string ZeroTime = " c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00";

} // namespace

TEST(RewardMessages, Vectors) {
    // The ten leading elements that the event records share. With two unset dates they make the 12
    // elements of 9c. The current and next events add one more and start with 9d.
    const std::string head = "00 00 c0 00 00 c0 c0 c0 00 c0";
    CurrentEventMetaData running;
    // 90 seconds go out as 900,000,000 units of 100 ns, which is the ce 35 a4 e9 00 at the end of
    // the vector.
    running.TimeToEnd = platform::TimeSpan::fromParts(0, 0, 0, 90);
    GetActiveEventsRes events;
    events.ActiveEvents = std::vector<std::optional<CurrentEventMetaData>>{};
    events.NextEvent = NextEventMetaData{};
    ClaimDailyMissionRewardArgs claim;
    claim.MissionID = DailyMissionItem::CRITICAL_HIT;
    MenuLootbox chest;
    chest.ID = 2;
    chest.Type = LootboxType::GOLDEN;
    chest.EndTime = platform::DateTime::fromCivil(2020, 1, 1);
    chest.State = MenuLootboxState::PENDING;
    GetMenuLootboxesRes slots;
    // An empty slot stays in the list as nil, so the array still counts two elements (92) and a
    // slot keeps its position.
    slots.MenuLootboxes = std::vector<std::optional<MenuLootbox>>{chest, std::nullopt};
    slots.CanSkipByAd = true;
    AdWatchedArgs watched;
    watched.Where = "MoreReward";
    expectVectors({
        vec("EventMetaData", EventMetaData{}, "9c " + head + ZeroTime + ZeroTime),
        vec("CurrentEventMetaData, 90 s left", running, "9d " + head + ZeroTime + ZeroTime + " ce 35 a4 e9 00"),
        vec("NextEventMetaData", NextEventMetaData{}, "9d " + head + ZeroTime + ZeroTime + " 00"),
        vec("GetActiveEventsRes, no running event", events, "92 90 9d " + head + ZeroTime + ZeroTime + " 00"),
        vec("ClaimDailyMissionRewardArgs CRITICAL_HIT", claim, "91 07"),
        vec("GetMenuLootboxesRes", slots, "92 92 95 02 02" + ZeroTime + " d6 ff 5e 0b e1 00 01 c0 c3"),
        frame("GetMenuLootboxesArgs", GetMenuLootboxesArgs{}, "92 d2 00 00 00 59 90"),
        frame("ClaimDailyRewardArgs", ClaimDailyRewardArgs{}, "92 d2 00 00 00 5b 90"),
        frame("ClaimFreeChestArgs", ClaimFreeChestArgs{}, "92 d2 00 00 00 9c 90"),
        frame("AdWatchedArgs", watched, "92 d2 00 00 00 84 91 aa 4d 6f 72 65 52 65 77 61 72 64"),
    });
    // Whatever stands at key 2 of an event is skipped.
    EXPECT_EQ(decodeHex<EventMetaData>("93 05 06 92 01 02").SpriteNumber, 6);
    EXPECT_EQ(static_cast<int>(FreeChestRewardType::TICKET), 6);
}
