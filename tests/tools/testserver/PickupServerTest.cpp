/*
 * Plays one battle against a stranger and follows a lootbox from the server's plan to its credit.
 * The plan arrives with the reply to the ready message. The client then reports a box by its turn
 * and its own id, and the server answers with the coins. Later reports must leave the event queue
 * empty, so each expected event is taken off it first.
 */
#include "tools/testserver/PickupPlan.h"

#include "ServerWithClient.h"

#include "protocol/game/BattleEventMessages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace common::duneforge;

namespace {

using PickupServerTest = ServerWithClient;

TEST_F(PickupServerTest, AStrangerBattleCarriesThePlanAndCreditsEachBoxOnce) {
    auto room = client->startBattle(GameMode::WithStranger);
    ASSERT_TRUE(room && room->RoomData && room->RoomData->gameplayEventData);
    EXPECT_TRUE(room->RoomData->gameplayEventData->IsInGameLootboxEnabled);
    GameplayIsReadyArgs ready;
    ready.screenSize = GameVector2(16, 9);
    client->post(ready);
    auto info = client->next<GameplayOtherInfo>();
    ASSERT_TRUE(info && info->InGameLootbox && info->DamageDoubler);
    ASSERT_EQ(info->InGameLootbox->size(), 3u);
    EXPECT_EQ(info->DamageDoubler->size(), 3u);
    const InGameLootbox first = *(*info->InGameLootbox)[0];
    ASSERT_TRUE(first.Position);
    // The screen sent above is 16 wide and centred on zero, so x may reach 8 less the margin on
    // either side.
    EXPECT_LE(std::abs(first.Position->x), 8 - PickupPlan::EdgeMargin);
    ASSERT_TRUE(client->next<TurnChanged>());

    TakeInGameLootboxArgs report;
    report.Turn = first.Turn;
    report.PlayerID = client->playerId;
    client->post(report);
    auto taken = client->next<InGameLootboxTaken>();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->PlayerID, client->playerId);
    EXPECT_EQ(taken->Position, first.Position);
    ASSERT_TRUE(taken->Lootbox);
    EXPECT_EQ(taken->Lootbox->Coin, PickupPlan::CoinsInBox);

    // The second client's report of the same box, and one naming a stranger, change nothing.
    report.PlayerID = client->botId;
    client->post(report);
    report.Turn = (*info->InGameLootbox)[1]->Turn;
    report.PlayerID = 424242;
    client->post(report);
    // Without this, the queue could be checked before the server has handled both reports.
    client->sync();
    EXPECT_TRUE(client->events.empty());
}

} // namespace
