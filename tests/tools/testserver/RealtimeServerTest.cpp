/*
 * Drives the realtime mode over a real connection, where shots and damage are not bound to turns.
 * Each test first calls ready(), which opens the room and takes the opening messages off the
 * queue, then posts shots or shared cuts and reads what the server sends back. Time moves only
 * through advanceClock, so the bot's fire and the end of the battle come when a test asks for
 * them. The room and the bots' moves stay in the fixture for the test to inspect.
 */
#include "tools/testserver/BattleRoom.h"

#include "ServerWithClient.h"

#include "protocol/game/BattleEventMessages.h"

#include <gtest/gtest.h>

using namespace common::duneforge;

namespace {

class RealtimeServerTest : public ServerWithClient {
protected:
    // Both tanks have 100 health, so cuts(100, ...) leaves the player's tank undamaged.
    std::string gameDetails() const override { return R"({"tanks":[{"id":1,"health":100},{"id":2,"health":100}]})"; }
    void ready() {
        room = client->startBattle(GameMode::Realtime);
        ASSERT_TRUE(room && room->RoomData);
        GameplayIsReadyArgs args;
        args.screenSize = GameVector2(16, 9);
        client->post(args);
        ASSERT_TRUE(client->next<GameplayOtherInfo>());
        moves = client->next<RealtimeBotsMoves>();
        ASSERT_TRUE(moves);
    }
    // One client message carrying both tanks' health and a single cut in the ground. The server
    // takes the health from here, so a test decides the battle through these two numbers alone.
    BroadcastDestructionsArgs cuts(float playerHealth, float botHealth) const {
        BroadcastDestructionsArgs a;
        TankStateWithPosAndRot p, b;
        p.PlayerID = client->playerId;
        p.Health = playerHealth;
        b.PlayerID = client->botId;
        b.Health = botHealth;
        a.TankStateWithPosAndRots = std::vector<std::optional<TankStateWithPosAndRot>>{p, b};
        Destruction d;
        d.Position = GameVector2(4, 0);
        d.Size = GameVector2(1, 1);
        a.Destructions = std::vector<std::optional<Destruction>>{d};
        return a;
    }

    std::unique_ptr<RoomStarted> room;
    std::unique_ptr<RealtimeBotsMoves> moves;
};

TEST_F(RealtimeServerTest, ARealtimeRoomHasNoTurnsEchoesEveryShotAndLetsTheBotMoveAndFire) {
    ready();
    const RoomData& data = *room->RoomData;
    EXPECT_EQ(data.GameMode, GameMode::Realtime);
    ASSERT_TRUE(data.RealtimeData && data.RealtimeData->Weapons);
    EXPECT_FALSE(data.RealtimeData->Weapons->empty());
    EXPECT_GT(data.RealtimeData->MaxStamina, 0);
    ASSERT_TRUE(moves->BotsMoves && moves->BotsMoves->size() == 1);
    const auto& helper = *(*moves->BotsMoves)[0];
    EXPECT_EQ(helper.BotId, client->botId);
    EXPECT_EQ(helper.MovesSide->size(), helper.MovesTime->size());

    // Two shots in a row, no turn between them.
    ShootArgs shoot;
    shoot.Weapon = (*data.RealtimeData->Weapons)[0];
    shoot.Angle = 45;
    shoot.Power = 3000;
    shoot.Position = GameVector2(-5, 0);
    // The echo is read before the next shot goes out, so each one is matched to its own post.
    for (int i = 0; i < 2; ++i) {
        client->post(shoot);
        auto echo = client->next<Shot>();
        ASSERT_TRUE(echo && echo->shoots && echo->shoots->size() == 1);
        EXPECT_EQ((*echo->shoots)[0]->PlayerID, client->playerId);
    }
    // The extra 0.1 carries the clock just past the bot's firing interval, enough for one shot but
    // not for a second.
    server->advanceClock(BattleRoom::RealtimeBotFireEvery + 0.1);
    client->sync();
    auto bot = client->next<Shot>();
    ASSERT_TRUE(bot && bot->shoots);
    EXPECT_EQ((*bot->shoots)[0]->PlayerID, client->botId);
    EXPECT_TRUE(client->events.empty()) << "no TurnChanged in the realtime mode";
}

TEST_F(RealtimeServerTest, SharedCutsCarryTheHealthAndADeadTankEndsTheBattle) {
    ready();
    client->post(cuts(100, 40));
    auto shared = client->next<BroadcastDestructions>();
    ASSERT_TRUE(shared && shared->TankStateWithPosAndRots && shared->Destructions);
    EXPECT_EQ(shared->Destructions->size(), 1u);
    for (const auto& s : *shared->TankStateWithPosAndRots)
        EXPECT_FLOAT_EQ(s->Health, s->PlayerID == client->botId ? 40 : 100);
    // The bot already stands at 40, so a report of 90 must still come back as 40.
    client->post(cuts(100, 90)); // health is never given back
    shared = client->next<BroadcastDestructions>();
    for (const auto& s : *shared->TankStateWithPosAndRots)
        if (s->PlayerID == client->botId) {
            EXPECT_FLOAT_EQ(s->Health, 40);
        }
    // Zero health ends the battle, but the shared cuts are still sent before the result.
    client->post(cuts(100, 0));
    ASSERT_TRUE(client->next<BroadcastDestructions>());
    auto over = client->next<GameIsOver>();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->GameResult, GameResult::WON);
    EXPECT_EQ(over->GameOverReason, GameOverReason::DEAD_TANK);
}

TEST_F(RealtimeServerTest, TheBattleEndsWhenItsTimeIsUp) {
    ready();
    // Nobody dies, so the remaining health decides: the player's 50 against the bot's 80 is a
    // loss.
    client->post(cuts(50, 80));
    ASSERT_TRUE(client->next<BroadcastDestructions>());
    server->advanceClock(BattleRoom::RealtimeLength + 1);
    client->sync();
    std::unique_ptr<GameIsOver> over;
    // The bot goes on firing while the clock runs to the end, so other events may lie ahead of the
    // result. They are dropped from the front until it turns up.
    while (!client->events.empty() && !over) {
        if (client->events.front().as<GameIsOver>()) over = client->next<GameIsOver>();
        else client->events.pop_front();
    }
    ASSERT_TRUE(over);
    EXPECT_EQ(over->GameResult, GameResult::LOST);
    EXPECT_EQ(over->GameOverReason, GameOverReason::TURNS_FINISHED);
}

} // namespace
