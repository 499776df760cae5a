// The battle's end as the result screen reads it, and the screen's requests, on a real connection.
#include "ServerWithClient.h"

#include "protocol/game/AccountMessages.h"
#include "protocol/game/RewardMessages.h"
#include "protocol/game/TurnMessages.h"

namespace {

using namespace common::duneforge;

// Plays whole battles to their end so that the tests can look at the result and at the account
// behind it. play() keeps the room it opened in the fixture, and shellsInRoom() reads the stock
// from there, so its answer changes with every new battle.
class ResultServerTest : public ServerWithClient {
protected:
    std::string gameDetails() const override {
        // A round of one turn keeps the battle short. A win brings 100 + 100 = 200 XP, which lies
        // between the 100 and the 300 of the level table, so it lifts a new account by exactly one
        // level.
        return R"({"turnsInRound":1,"winXp":100,"inGameXp":100,"winCoinFloor":40,"winCoinMultiplier":0.5,
            "loseCoinFloor":10,"levelXps":[0,0,100,300,1000],
            "tanks":[{"id":0,"health":200},{"id":1,"health":200},{"id":2,"health":200}]})";
    }
    // A battle of the mode, won with the bot's tank destroyed, or lost by resigning.
    std::unique_ptr<GameIsOver> play(GameMode mode, bool win) {
        // This replaces the previous room, so counts needed from it must be read before the next
        // call.
        room = client->startBattle(mode);
        if (!room) return nullptr;
        GameplayIsReadyArgs ready;
        ready.screenSize = GameVector2(16, 9);
        client->post(ready);
        client->next<GameplayOtherInfo>();
        client->next<TurnChanged>();
        // Resigning needs no shot, so a lost battle uses up no shell.
        if (!win) {
            client->post(ResignArgs{});
            client->next<Resigned>();
            return client->next<GameIsOver>();
        }
        ShootArgs shot;
        shot.Weapon = 0;
        shot.Angle = 45;
        shot.Power = 2000;
        shot.Position = GameVector2(-5, -0.4f);
        client->post(shot);
        client->next<Shot>();
        ShotIsFinishedArgs report;
        report.TankID = client->playerId;
        // The number matches the single turn set in the configuration.
        report.TurnNumber = 1;
        TankStateWithPosAndRot own, bot;
        own.PlayerID = client->playerId;
        own.Health = 200;
        bot.PlayerID = client->botId;
        // The server takes the outcome from the reported states: zero health here is what destroys
        // the bot's tank and wins the battle, wherever the shot would have landed.
        bot.Health = 0;
        report.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{own, bot};
        client->post(report);
        return client->next<GameIsOver>();
    }
    // The count of a shell that the last room's start carried.
    int shellsInRoom(std::int32_t shell) const {
        if (room && room->Weapons)
            for (const auto& [id, count] : *room->Weapons)
                if (id == shell) return count;
        // A shell missing from the list counts as none, which lets a test compare stocks before
        // and after a gift.
        return 0;
    }

    std::unique_ptr<RoomStarted> room;
};

TEST_F(ResultServerTest, AWonStrangerBattleOffersMoreCoinsOnceAndALevelUpBringsItsChest) {
    auto over = play(GameMode::WithStranger, true);
    ASSERT_TRUE(over);
    // Both counts are taken now because the second battle below overwrites the room.
    const int fired = shellsInRoom(0), given = shellsInRoom(1);
    ASSERT_GT(fired, 0);
    EXPECT_EQ(over->GameResult, GameResult::WON);
    EXPECT_TRUE(over->CanGetMoreReward);
    EXPECT_EQ(over->LeaderboardRank, -1);
    EXPECT_FLOAT_EQ(over->XpFactor, 1);
    ASSERT_TRUE(over->IsLevelUped); // 200 XP from level 1 of a table that starts the next at 100
    ASSERT_TRUE(over->Lootbox);
    EXPECT_EQ(over->Lootbox->Gem, 5);
    // Read before the claim, so the difference in coins afterwards is the extra reward alone.
    const auto account = server->accountOf(client->playerId);
    ASSERT_TRUE(account);

    GetMoreRewardArgs more;
    more.Coins = over->Coins;
    auto extra = client->request<GetMoreRewardRes>(more);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->ExtraCoins, over->Coins);
    EXPECT_EQ(server->accountOf(client->playerId)->Coin, account->Coin + over->Coins);
    // The same request again must be answered, but with zero coins.
    auto again = client->request<GetMoreRewardRes>(more);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ExtraCoins, 0) << "once per battle";

    // The second battle serves two ends: its start shows the stock left by the first one, and its
    // loss shows that no reward is offered. Shell 0 is down by the one shot fired, and shell 1 is
    // up by the three from the chest.
    auto lost = play(GameMode::WithStranger, false);
    ASSERT_TRUE(lost);
    EXPECT_EQ(shellsInRoom(0), fired - 1) << "the shell fired is paid";
    EXPECT_EQ(shellsInRoom(1), given + 3) << "the chest's shells are given";
    EXPECT_FALSE(lost->CanGetMoreReward);
    EXPECT_FALSE(lost->Lootbox);
    more.Coins = 500;
    EXPECT_EQ(client->request<GetMoreRewardRes>(more)->ExtraCoins, 0) << "no offer after a loss";
}

TEST_F(ResultServerTest, ARematchStartsARoomWhenTheBotTakesIt) {
    ASSERT_TRUE(play(GameMode::WithStranger, false));
    RevengeArgs revenge;
    revenge.OpponentID = client->botId;
    revenge.JoinRoomProperties = JoinRoomProperties{};
    revenge.JoinRoomProperties->GameMode = GameMode::WithStranger;
    client->post(revenge);
    // The bot's answer is due between 0.5 and 1.1 seconds after the request: nothing may come at
    // the first step, and the room must start after the second.
    server->advanceClock(0.5);
    client->sync();
    EXPECT_TRUE(client->events.empty()) << "the bot answers after its delay";
    server->advanceClock(0.6);
    ASSERT_TRUE(client->next<UpdateMatchmakingInfo>());
    auto room = client->next<RoomStarted>();
    ASSERT_TRUE(room && room->RoomData);
    EXPECT_EQ(room->RoomData->GameMode, GameMode::WithStranger);
}

// The same battles against a bot that never takes a rematch. The options must be in place before
// the server starts, so SetUp is written out again here. It does not call configure(), so an
// override of that would have no effect in this class.
class RefusingBotTest : public ResultServerTest {
protected:
    void SetUp() override {
        platform::Log::setConsole(false);
        TestServerOptions options;
        options.manualClock = true;
        options.gameDetails = gameDetails();
        options.botAcceptsRevenge = false;
        options.revengeWait = 10;
        server = std::make_unique<TestServer>(std::move(options));
        server->start();
        client = std::make_unique<BattleClient>(server->gamePort());
    }
};

TEST_F(RefusingBotTest, ARematchThatIsNotTakenEndsAfterTheWait) {
    ASSERT_TRUE(play(GameMode::WithStranger, false));
    RevengeArgs revenge;
    revenge.OpponentID = client->botId;
    client->post(revenge);
    // The wait is 10 seconds: at 9.9 nothing has come yet, and at 10.1 the rejection must be
    // there.
    server->advanceClock(9.9);
    client->sync();
    EXPECT_TRUE(client->events.empty());
    server->advanceClock(0.2);
    EXPECT_TRUE(client->next<RevengeRejectedOrTimeout>());
}

TEST_F(ResultServerTest, AUserNameIsStoredUnlessEmptyOrTaken) {
    ASSERT_TRUE(play(GameMode::Training, false)); // the account's id
    ChangeUsernameArgs change;
    // An empty name is refused with an answer, not with silence, so the client can tell the
    // player.
    change.Username = "";
    auto refused = client->request<ChangeUsernameRes>(change);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->Result);
    change.Username = "Sandstorm";
    auto done = client->request<ChangeUsernameRes>(change);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->Result);
    EXPECT_EQ(server->accountOf(client->playerId)->Username, "Sandstorm");

    // A second client with its own device name stands for another account, which asks for the name
    // just stored.
    BattleClient other(server->gamePort(), "phone-c");
    auto taken = other.request<ChangeUsernameRes>(change);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->Result) << "another account's name";
}

// Three videos are paid at 5 tickets each and the fourth is refused, so the account ends 15 above
// where it began.
TEST_F(ResultServerTest, TicketsForVideosStopAtTheCap) {
    ASSERT_TRUE(play(GameMode::Training, false)); // the account's id
    ASSERT_TRUE(client->request<CanGetTicketByAdRes>(CanGetTicketByAdArgs{})->Result);
    const std::int32_t before = server->accountOf(client->playerId)->Ticket;
    for (int k = 1; k <= 3; ++k) {
        auto res = client->request<IncreaseTicketByAdRes>(IncreaseTicketByAdArgs{});
        ASSERT_TRUE(res);
        EXPECT_TRUE(res->Result);
        EXPECT_EQ(res->Ticket, 5); // adTicketReward
        // The third answer still pays but already says that no further video is allowed.
        EXPECT_EQ(res->CanWatchAdAnyMore, k < 3);
    }
    auto refused = client->request<IncreaseTicketByAdRes>(IncreaseTicketByAdArgs{});
    EXPECT_FALSE(refused->Result);
    EXPECT_FALSE(client->request<CanGetTicketByAdRes>(CanGetTicketByAdArgs{})->Result);
    EXPECT_EQ(server->accountOf(client->playerId)->Ticket, before + 3 * 5);
}

} // namespace
