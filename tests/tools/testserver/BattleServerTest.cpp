/*
 * Plays whole battles between one client and a server with a built-in bot, and checks the messages
 * each side sends and what ends up on the account. The fixture starts the server, connects the
 * client and takes a battle to its first turn; a test then alternates shots and reports. Turn
 * numbers count down from the configured number of turns, side -1 is the player and side 1 the
 * bot, and a report is taken only after its turn's shot. Most tests move time by hand with
 * advanceClock. The last test needs no server and checks the bot's aiming by flying the shell step
 * by step.
 */
#include "tools/testserver/BotAim.h"
#include "tools/testserver/TestServer.h"

#include "BattleClient.h"

#include "platform/core/Log.h"
#include "protocol/game/BattleEventMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

using namespace common::duneforge;

namespace {

// With these numbers a win that takes all 200 health of the bot pays 40 + 0.5 x 200 = 140 coins
// and 100 + 100 XP. Starting from 0 XP, the 200 reached lies between the thresholds 100 and 300,
// which is level 2.
constexpr const char* Rewards = R"({"turnsInRound":20,"winXp":100,"drawXp":50,"inGameXp":100,"winCoinFloor":40,
    "winCoinMultiplier":0.5,"drawCoinFloor":20,"loseCoinFloor":10,"levelXps":[0,0,100,300],
    "tanks":[{"id":0,"health":200},{"id":1,"health":200},{"id":2,"health":200}]})";

class BattleServerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::setConsole(false); }
    // The client goes first, so that its connection is closed while the server still runs; the
    // console log comes back once both are gone.
    void TearDown() override {
        client.reset();
        server.reset();
        platform::Log::setConsole(true);
    }
    // Fills in the default rewards only when the test gave no details of its own, then starts the
    // server before it builds the client, which needs the port. The manualClock argument
    // overwrites the field of the same name in the options.
    void start(TestServerOptions options = {}, bool manualClock = true) {
        if (options.gameDetails.empty()) options.gameDetails = Rewards;
        options.manualClock = manualClock;
        server = std::make_unique<TestServer>(std::move(options));
        server->start();
        client = std::make_unique<BattleClient>(server->gamePort());
    }
    // Starts a battle and reads up to its first TurnChanged.
    std::unique_ptr<TurnChanged> ready(GameMode mode = GameMode::Training) {
        // The room and the GameplayOtherInfo are kept in the fixture for later checks, and each
        // call replaces them. A test that needs the earlier room afterwards must copy it first.
        room = client->startBattle(mode);
        GameplayIsReadyArgs args;
        args.screenSize = GameVector2(16, 9);
        client->post(args);
        other = client->next<GameplayOtherInfo>();
        return client->next<TurnChanged>();
    }
    // Builds the message that ends a shot: who fired, in which turn, and both tanks' states after
    // it. The healths are absolute values, not damage, and the positions are fixed at x = -5 for
    // the player and x = 5 for the bot, so later checks can rely on those places.
    ShotIsFinishedArgs report(std::int32_t shooter, int turn, float playerHealth, float botHealth) const {
        ShotIsFinishedArgs r;
        r.TankID = shooter;
        r.TurnNumber = turn;
        TankStateWithPosAndRot p, b;
        p.PlayerID = client->playerId;
        p.Health = playerHealth;
        p.Position = GameVector2(-5, -0.4f);
        b.PlayerID = client->botId;
        b.Health = botHealth;
        b.Position = GameVector2(5, -0.2f);
        r.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{p, b};
        Destruction d;
        d.Position = GameVector2(4.5f, -0.3f);
        d.Size = GameVector2(1, 1);
        r.Destructions = std::vector<std::optional<Destruction>>{d};
        return r;
    }
    static ShootArgs aim(float angle, float power) {
        ShootArgs s;
        s.Weapon = 0;
        s.Angle = angle;
        s.Power = power;
        s.Position = GameVector2(-5, -0.4f);
        return s;
    }
    // Searches by player id, so the order of the states does not matter. An absent tank gives -1,
    // which no expected health equals, so the comparison in the test fails. The caller must have
    // checked that TankStates is set.
    static float healthOf(const TurnChanged& t, std::int32_t id) {
        for (const auto& s : *t.TankStates)
            if (s && s->PlayerID == id) return s->Health;
        return -1;
    }

    std::unique_ptr<TestServer> server;
    std::unique_ptr<BattleClient> client;
    std::unique_ptr<RoomStarted> room;
    std::unique_ptr<GameplayOtherInfo> other;
};

TEST_F(BattleServerTest, ABattleRunsFromTheRoomThroughBothSidesTurnsToTheRewardsCreditedOnce) {
    start();
    auto first = ready(GameMode::WithStranger);
    ASSERT_TRUE(room && room->RoomData && room->Weapons);
    // A copy, because the ready() call at the end of the test replaces the room, and the old Id is
    // still needed there.
    const RoomData r = *room->RoomData;
    EXPECT_EQ(r.GameMode, GameMode::WithStranger);
    EXPECT_EQ(r.TeamPlayersCount, 1);
    EXPECT_GE(r.TerrainNumber, 0);
    EXPECT_LT(r.TerrainNumber, 3);
    ASSERT_EQ(r.RightPlayersData->size(), 1u);
    EXPECT_TRUE((*r.RightPlayersData)[0]->IsBot);
    EXPECT_NE(client->botId, client->playerId);

    ASSERT_TRUE(other && other->TankStates);
    EXPECT_FLOAT_EQ(other->screenSizeX, 16);
    EXPECT_EQ(other->TankStates->size(), 2u);
    ASSERT_TRUE(first && first->TankStates);
    EXPECT_EQ(first->Turn, -1); // the player's side opens
    EXPECT_EQ(first->TurnNumber, 20);
    EXPECT_FLOAT_EQ(healthOf(*first, client->botId), 200);

    // The player's shot comes back as the turn's one echo.
    client->post(aim(60, 3000));
    auto echo = client->next<Shot>();
    ASSERT_TRUE(echo && echo->shoots && echo->shoots->size() == 1u);
    const PlayerShot& own = *(*echo->shoots)[0];
    // The echo carries the sender's id and the angle and power exactly as they were posted.
    EXPECT_EQ(own.PlayerID, client->playerId);
    EXPECT_FLOAT_EQ(own.Angle, 60);
    EXPECT_FLOAT_EQ(own.Power, 3000);

    // The report's health is the truth of the next turn, which is the bot's.
    client->post(report(client->playerId, 20, 200, 120));
    auto botTurn = client->next<TurnChanged>();
    ASSERT_TRUE(botTurn);
    // The side flips to the bot and the counter drops from 20 to 19: each side's shot uses up one
    // turn number.
    EXPECT_EQ(botTurn->Turn, 1);
    EXPECT_EQ(botTurn->TurnNumber, 19);
    EXPECT_FLOAT_EQ(healthOf(*botTurn, client->botId), 120);

    // The bot drives, then fires leftwards at the player.
    auto moved = client->next<TankMoved>();
    ASSERT_TRUE(moved && moved->Position);
    EXPECT_EQ(moved->PlayerID, client->botId);
    // The last report put the bot at x = 5, so this bounds one drive to a single unit either way.
    EXPECT_LE(std::fabs(moved->Position->x - 5), 1.0f);
    auto botShot = client->next<Shot>();
    ASSERT_TRUE(botShot && botShot->shoots && botShot->shoots->size() == 1u);
    const PlayerShot& bot = *(*botShot->shoots)[0];
    EXPECT_EQ(bot.PlayerID, client->botId);
    // Angles run anticlockwise from the right, so a shot from x = 5 towards the player at x = -5
    // lies between 90 and 180.
    EXPECT_GT(bot.Angle, 90);
    EXPECT_LT(bot.Angle, 180);
    EXPECT_GT(bot.Power, 0);
    // The shell must start where the drive ended, not where the bot stood before it.
    EXPECT_FLOAT_EQ(bot.Position->x, moved->Position->x);

    // The client also reports the bot's shot: the shooter is the bot's id and the number is the
    // bot's turn, 19. The player drops from 200 to 170.
    client->post(report(client->botId, 19, 170, 120));
    auto back = client->next<TurnChanged>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Turn, -1);
    EXPECT_EQ(back->TurnNumber, 18);
    EXPECT_FLOAT_EQ(healthOf(*back, client->playerId), 170);

    // Read before the winning shot, so that the check at the end measures only what this battle
    // paid.
    const std::int32_t coinsBefore = server->accountOf(client->playerId)->Coin;
    client->post(aim(55, 3200));
    ASSERT_TRUE(client->next<Shot>());
    // Health 0 for the bot ends the battle at once with DEAD_TANK, although 18 turns are still on
    // the counter.
    client->post(report(client->playerId, 18, 170, 0));
    auto over = client->next<GameIsOver>();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->GameResult, GameResult::WON);
    EXPECT_EQ(over->GameOverReason, GameOverReason::DEAD_TANK);
    EXPECT_EQ(over->WinnerSide, -1);
    EXPECT_EQ(over->Coins, 40 + 100); // floor + 0.5 x the 200 health taken
    EXPECT_EQ(over->ResultXP, 100);
    // The in-game share is 100 x 200 / 200, because all of the bot's health was taken.
    EXPECT_EQ(over->InGameXP, 100);
    EXPECT_EQ(over->OldLevel, 1);
    EXPECT_EQ(over->NewLevel, 2);
    EXPECT_TRUE(over->IsLevelUped);

    // A late, repeated report changes nothing and credits nothing more.
    client->post(report(client->playerId, 18, 170, 0));
    // An empty event list proves something only after the server has dealt with the repeated
    // report, so the sync has to come before the check.
    client->sync();
    EXPECT_TRUE(client->events.empty());
    const auto account = server->accountOf(client->playerId);
    EXPECT_EQ(account->Coin, coinsBefore + 140);
    EXPECT_EQ(account->Xp, 200);
    EXPECT_EQ(account->WinCount, 1);

    // The finished room makes way for the next battle.
    ASSERT_TRUE(ready());
    // Room ids go up by one, which also shows that the refused report did not open a room of its
    // own.
    EXPECT_EQ(room->RoomData->Id, r.Id + 1);
}

// With one turn in the round, the player's report ends the battle before the bot gets to play, and
// the result comes from comparing the healths. In the won case the bot lost 50 of 200, giving 40 +
// 0.5 x 50 = 65 coins and 100 x 50 / 200 = 25 in-game XP. The lost case keeps those 25 XP for the
// same damage but gets the flat 10 coins.
TEST_F(BattleServerTest, TheLastTurnEndsTheBattleByHealthWithTheConfiguredRewards) {
    struct Case {
        float playerHealth, botHealth;
        GameResult result;
        int winnerSide, coins, resultXp, inGameXp;
    } cases[] = {
        {200, 150, GameResult::WON, -1, 40 + 25, 100, 25},
        {100, 150, GameResult::LOST, 1, 10, 0, 25},
        {200, 200, GameResult::DREW, 0, 20, 50, 0},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message by its result, since all three run through the same
        // lines.
        SCOPED_TRACE(static_cast<int>(c.result));
        TestServerOptions options;
        options.gameDetails = R"({"turnsInRound":1,"winXp":100,"drawXp":50,"inGameXp":100,"winCoinFloor":40,
            "winCoinMultiplier":0.5,"drawCoinFloor":20,"loseCoinFloor":10,"tanks":[{"id":0,"health":200},{"id":1,"health":200},{"id":2,"health":200}]})";
        start(options);
        auto first = ready();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->TurnNumber, 1);
        client->post(aim(45, 2000));
        ASSERT_TRUE(client->next<Shot>());
        client->post(report(client->playerId, 1, c.playerHealth, c.botHealth));
        auto over = client->next<GameIsOver>();
        ASSERT_TRUE(over);
        EXPECT_EQ(over->GameOverReason, GameOverReason::TURNS_FINISHED);
        EXPECT_EQ(over->GameResult, c.result);
        EXPECT_EQ(over->WinnerSide, c.winnerSide);
        EXPECT_EQ(over->Coins, c.coins);
        EXPECT_EQ(over->ResultXP, c.resultXp);
        EXPECT_EQ(over->InGameXP, c.inGameXp);
        // Each case needs a fresh server with its own account. Dropping the client here keeps it
        // from staying connected to a server that the next start() replaces.
        client.reset();
        server.reset();
    }
}

TEST_F(BattleServerTest, TheLastTurnComparesTheShareOfFullHealthLeftNotTheRawHealth) {
    // The player's tank (kind 0) has 100 full health, the bot's (1 or 2) 300: 60 % left beats 50 %.
    TestServerOptions options;
    options.gameDetails = R"({"turnsInRound":1,"tanks":[{"id":0,"health":100},{"id":1,"health":300},{"id":2,"health":300}]})";
    start(options);
    ASSERT_TRUE(ready());
    client->post(aim(45, 2000));
    ASSERT_TRUE(client->next<Shot>());
    // The shares are 60 / 100 = 0.6 and 150 / 300 = 0.5. By raw health, 60 against 150, the player
    // would lose, so only the comparison of shares can give WON.
    client->post(report(client->playerId, 1, 60, 150));
    auto over = client->next<GameIsOver>();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->GameOverReason, GameOverReason::TURNS_FINISHED);
    EXPECT_EQ(over->GameResult, GameResult::WON);
}

TEST_F(BattleServerTest, EveryStateCarriesThePlayersArmourFromItsCurrentTanksUpgrades) {
    TestServerOptions options;
    // Armour: 5, then 4 a step for steps 0 to 5 and 8 a step for steps 6 to 9.
    options.gameDetails = R"({"turnsInRound":2,"defaultArmor":5,"armorUpgradeIndexes":[6,10],
        "armorUpgradeValues":[4,8]})";
    // Tank 1 is the current one, so its level 7 must count. Both the ArmorUpgrade of 2 in
    // PlayerData and tank 0's level of 2 would give 5 + 2 x 4 = 13 instead, so a server reading
    // the wrong field fails the test.
    options.initialData = R"({"PlayerData":{"CurrentTankID":1,"ArmorUpgrade":2},
        "PlayerTanksData":[{"TankID":0,"ArmorLevel":2},{"TankID":1,"ArmorLevel":7}]})";
    start(options);
    auto first = ready();
    ASSERT_TRUE(first && other && other->TankStates);
    // Level 7 covers steps 0 to 6: six steps of 4 and one of 8, on top of the base 5, make 37. The
    // bot has no upgrades and keeps the base.
    const float own = 5 + 6 * 4 + 8, bot = 5;
    // The same armour has to appear in the opening info and in the first turn. In both lists the
    // player's tank comes first and the bot's second.
    for (const auto* states : {&*other->TankStates, &*first->TankStates}) {
        ASSERT_EQ(states->size(), 2u);
        EXPECT_FLOAT_EQ((*states)[0]->Armor, own);
        EXPECT_FLOAT_EQ((*states)[1]->Armor, bot);
    }
}

TEST_F(BattleServerTest, ReportsAndShotsThatAreNotTheTurnsOwnChangeNothing) {
    start();
    ASSERT_TRUE(ready());
    // The three wrong reports in this test all claim that the bot has 0 health. If one were
    // accepted, the battle would end and its message would show up in the event list.
    client->post(report(client->playerId, 20, 200, 0)); // no shot yet
    client->post(aim(60, 3000));
    ASSERT_TRUE(client->next<Shot>());
    client->post(aim(60, 3000));                        // a second shot in the turn
    client->post(report(client->botId, 20, 200, 0));    // not the shooter
    client->post(report(client->playerId, 19, 200, 0)); // another turn's
    client->sync();
    EXPECT_TRUE(client->events.empty());

    // Health only goes down: a report of more than the tank has keeps what it had.
    client->post(report(client->playerId, 20, 500, 150));
    auto botTurn = client->next<TurnChanged>();
    ASSERT_TRUE(botTurn);
    EXPECT_FLOAT_EQ(healthOf(*botTurn, client->playerId), 200);
    EXPECT_FLOAT_EQ(healthOf(*botTurn, client->botId), 150);
    ASSERT_TRUE(client->next<TankMoved>());
    ASSERT_TRUE(client->next<Shot>());
    // The bot has fired but its shot has not been reported, so the turn is still the bot's when
    // this shot arrives.
    client->post(aim(60, 3000)); // the player fires in the bot's turn
    client->sync();
    EXPECT_TRUE(client->events.empty());
}

TEST_F(BattleServerTest, ThePlayersDriveInItsOwnTurnIsWhereItsTankStandsNext) {
    start();
    ASSERT_TRUE(ready());
    auto move = [](std::int32_t id, float x, float y, float rotation) {
        MoveTankArgs m;
        m.PlayerID = id;
        m.Position = GameVector2(x, y);
        m.Rotation = rotation;
        return m;
    };
    // Gives the player's x and rotation as a pair, or zeros if its tank is missing; the zeros
    // match neither expected pair, so a missing tank fails the test.
    auto where = [this](const TurnChanged& t) {
        for (const auto& s : *t.TankStates)
            if (s && s->PlayerID == client->playerId) return std::pair{s->Position->x, s->Rotation};
        return std::pair{0.0f, 0.0f};
    };
    // Only this first move may count. The two after it are sent later on purpose: if either were
    // accepted for the player, it would overwrite this place.
    client->post(move(client->playerId, -3.5f, -0.1f, 12));
    client->post(move(client->botId, 2, 0, 0));                                           // not the player's tank
    client->post(move(client->playerId, std::numeric_limits<float>::quiet_NaN(), 0, 0)); // no place
    // 200 s is more than the 180 s of a Training turn. The turn passes without a shot, so no
    // report can supply the tank's position and it must come from the drive.
    server->advanceClock(200); // the idle turn times out
    auto botTurn = client->next<TurnChanged>();
    ASSERT_TRUE(botTurn && botTurn->TankStates);
    EXPECT_EQ(where(*botTurn), (std::pair{-3.5f, 12.0f}));
    for (const auto& s : *botTurn->TankStates) {
        if (s && s->PlayerID == client->botId) {
            EXPECT_FLOAT_EQ(s->Position->x, 5);
        }
    }

    client->post(move(client->playerId, -1, 0, 0)); // a drive in the bot's turn
    ASSERT_TRUE(client->next<TankMoved>());
    ASSERT_TRUE(client->next<Shot>());
    server->advanceClock(40); // the bot's shot is never reported
    auto back = client->next<TurnChanged>();
    ASSERT_TRUE(back && back->TankStates);
    // Still the place from the player's own turn: the move to x = -1 was sent while the bot was
    // playing and must leave no trace.
    EXPECT_EQ(where(*back), (std::pair{-3.5f, 12.0f}));
}

// Steps the clock to just before and just after each deadline, so that a delay that is too short
// and one that is too long both fail. The syncs make sure that a message sent too early has
// arrived before the list is checked.
TEST_F(BattleServerTest, DelaysRunOnTheServersClock) {
    TestServerOptions options;
    options.matchmakingDelay = 2;
    options.botDelay = 1.5;
    options.botDriveTime = 1;
    options.turnGrace = 3;
    options.reportWait = 10;
    start(options);

    // From here on this name hides the fixture's start(), which is why the server is started
    // first.
    StartMatchmakingArgs start;
    start.JoinRoomProperties = JoinRoomProperties{};
    start.JoinRoomProperties->GameMode = GameMode::Training;
    ASSERT_TRUE(client->request<StartMatchmakingRes>(start)->Result);
    auto again = client->request<StartMatchmakingRes>(start);
    EXPECT_FALSE(again->Result);
    EXPECT_EQ(again->Error, StartMatchmakingError::IS_IN_MATCHMAKING_POOL);
    EXPECT_TRUE(client->request<CancelMatchmakingRes>(CancelMatchmakingArgs{}));
    // Well beyond the 2 s of matchmaking, so a timer that outlived the cancel would have opened a
    // room by now.
    server->advanceClock(5);
    client->sync();
    EXPECT_TRUE(client->events.empty()); // cancelled: no room

    ASSERT_TRUE(client->request<StartMatchmakingRes>(start)->Result);
    server->advanceClock(1.9);
    client->sync();
    EXPECT_TRUE(client->events.empty());
    // The two steps add up to 2.1 s, just past the delay of 2 s.
    server->advanceClock(0.2);
    ASSERT_TRUE(client->next<UpdateMatchmakingInfo>());
    ASSERT_TRUE(client->next<RoomStarted>());
    // The same request now fails for another reason than before: the player has left the pool and
    // sits in a room.
    auto inRoom = client->request<StartMatchmakingRes>(start);
    EXPECT_EQ(inRoom->Error, StartMatchmakingError::IS_IN_ROOM);

    GameplayIsReadyArgs args;
    args.screenSize = GameVector2(1e30f, 9); // no camera wider than the server's bound
    client->post(args);
    EXPECT_FLOAT_EQ(client->next<GameplayOtherInfo>()->screenSizeX, 60);
    ASSERT_TRUE(client->next<TurnChanged>());

    // An idle player loses the turn once the Training turn time (180 s) and the grace are over.
    server->advanceClock(182.9);
    client->sync();
    EXPECT_TRUE(client->events.empty());
    server->advanceClock(0.2);
    auto botTurn = client->next<TurnChanged>();
    ASSERT_TRUE(botTurn);
    EXPECT_EQ(botTurn->Turn, 1);
    EXPECT_EQ(botTurn->TurnNumber, 19);

    // The bot thinks before it drives and fires after the drive; a shot never reported ends its turn
    // after the wait.
    client->sync();
    EXPECT_TRUE(client->events.empty());
    server->advanceClock(1.5);
    ASSERT_TRUE(client->next<TankMoved>());
    client->sync();
    EXPECT_TRUE(client->events.empty());
    server->advanceClock(1);
    ASSERT_TRUE(client->next<Shot>());
    server->advanceClock(9.8); // the shot left 0.1 s into this step
    client->sync();
    EXPECT_TRUE(client->events.empty());
    // The delays since the player's turn began add up to 183 + 1.5 + 1 + 10 = 195.5 s and the
    // steps so far to 195.4 s, so these 0.2 s carry the clock past the end of the wait.
    server->advanceClock(0.2);
    auto back = client->next<TurnChanged>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Turn, -1);
    EXPECT_EQ(back->TurnNumber, 18);
}

TEST_F(BattleServerTest, ResignLosesAndOnlyKnownRoomKindsAreServed) {
    start();
    StartMatchmakingArgs unknown;
    unknown.JoinRoomProperties = JoinRoomProperties{};
    unknown.JoinRoomProperties->GameMode = static_cast<GameMode>(7);
    EXPECT_FALSE(client->request<StartMatchmakingRes>(unknown)->Result);

    ASSERT_TRUE(ready());
    // Sent in the player's own turn without any shot or report, so the battle can end only through
    // the resignation itself.
    client->post(ResignArgs{});
    auto resigned = client->next<Resigned>();
    ASSERT_TRUE(resigned);
    EXPECT_EQ(resigned->PlayerID, client->playerId);
    auto over = client->next<GameIsOver>();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->GameResult, GameResult::LOST);
    EXPECT_EQ(over->GameOverReason, GameOverReason::RESIGN);
    EXPECT_EQ(server->accountOf(client->playerId)->LoseCount, 1);
}

TEST_F(BattleServerTest, ALostConnectionEndsTheBattleUnrewardedAndTheServerStopsWithTimersPending) {
    start({}, false); // the system's clock: the turn's time-out is a real timer of minutes
    ASSERT_TRUE(ready());
    // The id and a copy of the account are taken now, because the client that holds the id is
    // destroyed before the second look.
    const std::int32_t id = client->playerId;
    const auto before = *server->accountOf(id);
    client.reset();
    while (server->openConnections() > 0) std::this_thread::yield();
    // The server learns of the closed connection on its own time, so the account is read only
    // after the count of open connections has fallen to zero. An earlier read could pass simply
    // because nothing had happened yet.
    const auto after = *server->accountOf(id);
    EXPECT_EQ(after.Coin, before.Coin);
    EXPECT_EQ(after.LoseCount, before.LoseCount);
    server->stop(); // returns without waiting for the pending time-out
}

TEST_F(BattleServerTest, TheSameSeedPlaysTheSameBattleAndAnotherSeedAimsDifferently) {
    // Plays one battle with the given seed up to the bot's first shot and returns that shot with
    // the map. It uses EXPECT rather than ASSERT, because a failed ASSERT returns without a value
    // and this lambda has to return one.
    auto botShot = [this](std::uint32_t seed) {
        TestServerOptions options;
        options.seed = seed;
        start(options);
        EXPECT_TRUE(ready());
        client->post(aim(60, 3000));
        EXPECT_TRUE(client->next<Shot>());
        // Nobody is hurt, so the battle goes on to the bot's turn with the same healths for each
        // seed.
        client->post(report(client->playerId, 20, 200, 200));
        EXPECT_TRUE(client->next<TurnChanged>());
        EXPECT_TRUE(client->next<TankMoved>());
        auto shot = client->next<Shot>();
        PlayerShot s = shot && shot->shoots ? *(*shot->shoots)[0] : PlayerShot{};
        const int map = room->RoomData->TerrainNumber;
        client.reset();
        server.reset();
        return std::pair{s, map};
    };
    const auto a = botShot(7), b = botShot(7), c = botShot(8);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    // Only the power is compared here. There are just three maps, so two different seeds may well
    // draw the same one.
    EXPECT_NE(a.first.Power, c.first.Power);
}

// The bot's ballistics land where it aims when the shell flies as the client's physics flies it.
TEST(BotAimTest, ThePowerCarriesTheShellToTheTarget) {
    struct Case {
        float fromX, fromY, toX, toY, angle;
    } cases[] = {
        {5, 0, -5, 0, 135}, {5, 0, -5, -1, 150}, {4, 1, -6, -0.5f, 120}, {-5, 0, 5, 0.5f, 45},
    };
    for (const Case& c : cases) {
        // The power comes back as an optional that is empty when no power reaches the target at
        // this angle. Here it has to exist.
        const auto power = BotAim{c.fromX, c.fromY}.powerTo(c.toX, c.toY, c.angle);
        ASSERT_TRUE(power) << c.angle;
        const float v = *power * BotAim::SpeedPerPower;
        const float a = c.angle * 3.14159265f / 180;
        float x = c.fromX, y = c.fromY, vx = v * std::cos(a), vy = v * std::sin(a);
        const float dt = 0.001f;
        // Steps until the shell has covered the horizontal distance. The absolute values let the
        // same loop serve shots to the left and to the right, but an added case needs an angle
        // that moves sideways, or the loop will not end.
        while (std::fabs(x - c.fromX) < std::fabs(c.toX - c.fromX)) {
            // Speed is updated before position, in steps of a millisecond. The small error of that
            // method, and the overshoot of up to one step, are why the height is checked to within
            // 0.1 only.
            vy -= BotAim::Gravity * dt;
            x += vx * dt;
            y += vy * dt;
        }
        EXPECT_NEAR(y, c.toY, 0.1f) << c.angle;
    }
    EXPECT_FALSE((BotAim{5, 0}.powerTo(-5, 0, 45)));   // facing away
    // At 170 degrees even a straight line climbs only about 1.8 over these 10 units, far less than
    // the 20 asked for. The extra parentheses keep the commas in the braces from splitting the
    // macro's argument.
    EXPECT_FALSE((BotAim{5, 0}.powerTo(-5, 20, 170))); // a rise too steep for so flat a shot
}

} // namespace
