// The server's bots in two-against-two rooms: every bot drives and fires on its side's turn (or, in the
// realtime mode, on its own clock), at a tank that still lives.
#include "tools/testserver/BattleRoom.h"
#include "tools/testserver/BotAim.h"

#include "ServerWithClient.h"

#include "protocol/game/BattleEventMessages.h"

#include <cmath>
#include <map>
#include <set>

using namespace common::duneforge;

namespace {

// Where a shot comes down again at height `y`, flown as the bots' ballistics fly it.
float landingX(const PlayerShot& shot, float y) {
    const double a = shot.Angle * std::acos(-1.0) / 180.0;
    const double v = shot.Power * BotAim::SpeedPerPower;
    const double vx = v * std::cos(a), vy = v * std::sin(a);
    const double drop = shot.Position->y - y;
    const double t = (vy + std::sqrt(vy * vy + 2 * BotAim::Gravity * drop)) / BotAim::Gravity;
    return static_cast<float>(shot.Position->x + vx * t);
}

class TeamBotsTest : public ServerWithClient {
protected:
    std::string gameDetails() const override {
        return R"({"turnsInRound":20,"tanks":[{"id":0,"health":100},{"id":1,"health":100},{"id":2,"health":100}]})";
    }
    // The bots think a second into their turn, so a test sees what comes before.
    static constexpr double BotThinks = 1;
    void configure(TestServerOptions& options) const override { options.botDelay = BotThinks; }

    // A two-against-two room of `mode`, shown: the room's tanks are known by id.
    void open(GameMode mode) {
        StartMatchmakingArgs start;
        JoinRoomProperties p;
        p.GameMode = mode;
        p.TeamPlayersCount = 2;
        start.JoinRoomProperties = p;
        auto res = client->request<StartMatchmakingRes>(start);
        ASSERT_TRUE(res && res->Result);
        server->advanceClock(0.1);
        ASSERT_TRUE(client->next<UpdateMatchmakingInfo>());
        auto room = client->next<RoomStarted>();
        ASSERT_TRUE(room && room->RoomData);
        const RoomData& r = *room->RoomData;
        ASSERT_EQ(r.LeftPlayersData->size(), 2u);
        ASSERT_EQ(r.RightPlayersData->size(), 2u);
        client->playerId = (*r.LeftPlayersData)[0]->PlayerID;
        mate = (*r.LeftPlayersData)[1]->PlayerID;
        client->botId = (*r.RightPlayersData)[0]->PlayerID;
        partner = (*r.RightPlayersData)[1]->PlayerID;
        GameplayIsReadyArgs ready;
        ready.screenSize = GameVector2(16, 9);
        client->post(ready);
        auto info = client->next<GameplayOtherInfo>();
        ASSERT_TRUE(info && info->TankStates);
        for (const auto& s : *info->TankStates) start_[s->PlayerID] = *s;
    }
    // The end of a shot as the clients report it: the shooter's tank and the tanks' states.
    void report(std::int32_t shooter, const std::vector<TankStateWithPosAndRot>& states = {}) {
        ShotIsFinishedArgs r;
        r.TankID = shooter;
        r.TurnNumber = turn;
        r.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>(states.begin(), states.end());
        client->post(r);
    }
    TankStateWithPosAndRot state(std::int32_t id, float health, std::optional<float> x = std::nullopt) const {
        TankStateWithPosAndRot s = start_.at(id);
        s.Health = health;
        if (x) s.Position = GameVector2(*x, s.Position->y);
        return s;
    }
    std::vector<std::int32_t> shooters(const Shot& shot) const {
        std::vector<std::int32_t> ids;
        for (const auto& s : *shot.shoots) ids.push_back(s->PlayerID);
        return ids;
    }

    std::int32_t mate = 0, partner = 0;
    int turn = 20;
    std::map<std::int32_t, TankStateWithPosAndRot> start_;
};

TEST_F(TeamBotsTest, OnceThePlayerIsDeadItsTeammatePlaysTheSidesTurnsAndTheBotsAimAtTheTeammate) {
    open(GameMode::WithStranger);
    ASSERT_TRUE(client->next<TurnChanged>());
    ShootArgs shoot;
    shoot.Angle = 60;
    shoot.Power = 3000;
    shoot.Position = start_.at(client->playerId).Position;
    client->post(shoot);
    auto echo = client->next<Shot>();
    ASSERT_TRUE(echo && echo->shoots);
    EXPECT_EQ(shooters(*echo), (std::vector<std::int32_t>{client->playerId, mate}));

    // The player's tank dies far to the left; its teammate lives where it stands.
    report(client->playerId, {state(client->playerId, 0, -8.5f)});
    report(mate);
    auto botsTurn = client->next<TurnChanged>();
    ASSERT_TRUE(botsTurn);
    EXPECT_EQ(botsTurn->Turn, 1);
    server->advanceClock(BotThinks);
    std::set<std::int32_t> moved;
    for (int i = 0; i < 2; ++i)
        if (auto m = client->next<TankMoved>()) moved.insert(m->PlayerID);
    EXPECT_EQ(moved, (std::set<std::int32_t>{client->botId, partner}));
    auto bots = client->next<Shot>();
    ASSERT_TRUE(bots && bots->shoots);
    EXPECT_EQ(shooters(*bots), (std::vector<std::int32_t>{client->botId, partner}));
    const TankStateWithPosAndRot& target = start_.at(mate);
    for (const auto& s : *bots->shoots) {
        const float at = landingX(*s, target.Position->y);
        EXPECT_LT(std::fabs(at - target.Position->x), std::fabs(at - -8.5f)) << "aimed at the living teammate, not the dead player";
    }

    // The player's side: the dead player's shot is dropped; the teammate drives and fires by itself, to the right.
    --turn;
    report(client->botId);
    report(partner);
    auto ownTurn = client->next<TurnChanged>();
    ASSERT_TRUE(ownTurn);
    EXPECT_EQ(ownTurn->Turn, -1);
    client->post(shoot);
    client->sync();
    EXPECT_TRUE(client->events.empty()) << "a dead tank does not fire";
    server->advanceClock(BotThinks);
    auto drive = client->next<TankMoved>();
    ASSERT_TRUE(drive);
    EXPECT_EQ(drive->PlayerID, mate);
    EXPECT_LT(drive->Position->x, -1);
    auto alone = client->next<Shot>();
    ASSERT_TRUE(alone && alone->shoots);
    EXPECT_EQ(shooters(*alone), std::vector<std::int32_t>{mate});
    EXPECT_LT((*alone->shoots)[0]->Angle, 90);
    EXPECT_GT(landingX(*(*alone->shoots)[0], start_.at(client->botId).Position->y), 0);

    // Its report ends the turn, and the bots play theirs.
    --turn;
    report(mate);
    auto next = client->next<TurnChanged>();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Turn, 1);
}

TEST_F(TeamBotsTest, InARealtimeTeamRoomEveryBotDrivesAndFiresOnceEachRound) {
    open(GameMode::Realtime);
    auto moves = client->next<RealtimeBotsMoves>();
    ASSERT_TRUE(moves && moves->BotsMoves);
    std::set<std::int32_t> driven;
    for (const auto& m : *moves->BotsMoves) {
        driven.insert(m->BotId);
        EXPECT_EQ(m->MovesSide->size(), m->MovesTime->size());
        EXPECT_FALSE(m->MovesSide->empty());
    }
    EXPECT_EQ(driven, (std::set<std::int32_t>{client->botId, mate, partner}));

    server->advanceClock(BotThinks + 0.1);
    // One round of the bots' clock: each bot fires once, the teammate to the right, the others to the left.
    auto round = [&] {
        std::map<std::int32_t, PlayerShot> fired;
        for (int step = 0; step < 40; ++step) {
            server->advanceClock(BattleRoom::RealtimeBotFireEvery / 40);
            client->sync();
            while (!client->events.empty())
                if (auto shot = client->next<Shot>())
                    for (const auto& s : *shot->shoots) {
                        EXPECT_FALSE(fired.contains(s->PlayerID)) << "one shot a bot a round";
                        fired[s->PlayerID] = *s;
                    }
        }
        return fired;
    };
    auto fired = round();
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_LT(fired.at(mate).Angle, 90);
    EXPECT_GT(fired.at(client->botId).Angle, 90);
    EXPECT_GT(fired.at(partner).Angle, 90);

    // The player's tank and the bot die: the teammate and the partner fight on, the player's shots are dropped.
    BroadcastDestructionsArgs cuts;
    cuts.TankStateWithPosAndRots =
        std::vector<std::optional<TankStateWithPosAndRot>>{state(client->playerId, 0), state(client->botId, 0)};
    client->post(cuts);
    ASSERT_TRUE(client->next<BroadcastDestructions>());
    ShootArgs shoot;
    shoot.Angle = 45;
    shoot.Power = 3000;
    client->post(shoot);
    client->sync();
    EXPECT_TRUE(client->events.empty());
    fired = round();
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_TRUE(fired.contains(mate) && fired.contains(partner));
}

} // namespace
