/*
 * Plays a battle of a single turn against the test server and checks the messages it pushes to the
 * client. startOneTurnBattle brings the battle to its first turn, and shootAndReport fires a shot
 * and reports the health of both tanks, which decides the result. The shot has to come before its
 * report, and both need a running turn. The clock is manual and not advanced here, so a battle
 * ends through the report and not by time running out.
 */
#include "tools/testserver/TestServer.h"

#include "BattleClient.h"

#include "platform/core/Log.h"
#include "protocol/game/BattleEventMessages.h"

#include <gtest/gtest.h>

using namespace common::duneforge;

namespace {

// The battle screen's part of the test server: the quick chat's echo and the mission a won battle
// completes.
class HudServerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::setConsole(false); }
    void TearDown() override {
        client.reset();
        server.reset();
        platform::Log::setConsole(true);
    }
    // A battle of one turn up to its first TurnChanged.
    void startOneTurnBattle(std::string mission) {
        TestServerOptions options;
        // With turnsInRound at 1, the first reported shot is also the last, so no further turns
        // have to be played.
        options.gameDetails = R"({"turnsInRound":1,"tanks":[{"id":0,"health":200},{"id":1,"health":200},{"id":2,"health":200}]})";
        options.manualClock = true;
        options.missionCompletedOnWin = std::move(mission);
        server = std::make_unique<TestServer>(std::move(options));
        server->start();
        client = std::make_unique<BattleClient>(server->gamePort());
        ASSERT_TRUE(client->startBattle(GameMode::Training));
        GameplayIsReadyArgs args;
        args.screenSize = GameVector2(16, 9);
        client->post(args);
        ASSERT_TRUE(client->next<GameplayOtherInfo>());
        // Waiting for TurnChanged makes sure that the turn has begun before a test chats or
        // shoots.
        ASSERT_TRUE(client->next<TurnChanged>());
    }
    // The player's shot and its report, with the bot left at `botHealth` of 200.
    void shootAndReport(float botHealth) {
        ShootArgs s;
        s.Angle = 45;
        s.Power = 2000;
        s.Position = GameVector2(-5, -0.4f);
        client->post(s);
        // The report is sent only once the server has announced the shot it belongs to.
        ASSERT_TRUE(client->next<Shot>());
        ShotIsFinishedArgs r;
        r.TankID = client->playerId;
        r.TurnNumber = 1;
        TankStateWithPosAndRot p, b;
        p.PlayerID = client->playerId;
        // The player stays at full health, so botHealth alone decides who is ahead.
        p.Health = 200;
        b.PlayerID = client->botId;
        b.Health = botHealth;
        r.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{p, b};
        client->post(r);
    }

    std::unique_ptr<TestServer> server;
    std::unique_ptr<BattleClient> client;
};

TEST_F(HudServerTest, AChatItemComesBackToTheRoomAsTheSendersBubble) {
    startOneTurnBattle("");
    ChatArgs chat;
    chat.MessageCode = 5;
    client->post(chat);
    auto sent = client->next<ChatSent>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->PlayerID, client->playerId);
    EXPECT_EQ(sent->MessageCode, 5);
}

TEST_F(HudServerTest, AWonBattlePushesTheConfiguredMissionBeforeTheResult) {
    startOneTurnBattle("Win a battle");
    // The bot is left at 150 against the player's 200, which wins the battle when the only turn
    // ends.
    shootAndReport(150);
    auto mission = client->next<MissionCompleted>();
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->Message, "Win a battle");
    EXPECT_TRUE(client->next<GameIsOver>());
}

TEST_F(HudServerTest, ALostBattleCompletesNoMission) {
    startOneTurnBattle("Win a battle");
    // Both tanks stay at 200, so the player is not ahead and the battle is not won.
    shootAndReport(200);
    auto over = client->next<GameIsOver>();
    ASSERT_TRUE(over);
    EXPECT_NE(over->GameResult, GameResult::WON);
}

} // namespace
