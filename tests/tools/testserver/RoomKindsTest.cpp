/*
 * Opens rooms of every mode and team size and checks who sits in them, what they cost and how a
 * team's turn runs. wish() builds the request, open() sends it and reads the room's start, and
 * leave() resigns and clears the closing messages so that the next room begins with an empty
 * queue. The account is looked up by player id, which the client learns only from a room. So a
 * room must be opened before any balance is read.
 */
#include "ServerWithClient.h"

#include "protocol/game/BattleEventMessages.h"

using namespace common::duneforge;

namespace {

// Prices depend on the mode and, except for a friend's room, on the team size. Training has no
// entry and is free.
constexpr const char* Costs = R"({"turnsInRound":20,"tanks":[{"id":0,"health":200},{"id":1,"health":200},{"id":2,"health":200}],
    "gameCosts":{"withStranger1vs1":{"Ticket":1},"withStranger2vs2":{"Ticket":2},"withFriend":{"Coin":40},
                 "realtime1vs1":{"Ticket":2},"realtime2vs2":{"Ticket":1,"Gem":1}}})";

// The test server's room kinds: every mode with its team size, its price checked and charged once.
class RoomKindsTest : public ServerWithClient {
protected:
    std::string gameDetails() const override { return Costs; }
    // The event room's price is not in the table above but comes from this option.
    void configure(TestServerOptions& options) const override { options.eventTickets = 1; }

    static StartMatchmakingArgs wish(GameMode mode, int teamSize, GameEventType type = GameEventType::NORMAL, int eventId = -1) {
        StartMatchmakingArgs start;
        JoinRoomProperties p;
        p.GameMode = mode;
        p.TeamPlayersCount = teamSize;
        p.EventType = type;
        p.EventID = eventId;
        start.JoinRoomProperties = p;
        return start;
    }
    // Asks for the room and reads its start; null when refused.
    std::unique_ptr<RoomStarted> open(const StartMatchmakingArgs& start) {
        // A refusal returns here, before the clock moves, so no room events are expected after it.
        auto res = client->request<StartMatchmakingRes>(start);
        if (!res || !res->Result) return nullptr;
        // The room starts only once the clock has moved on.
        server->advanceClock(0.1);
        if (!client->next<UpdateMatchmakingInfo>()) return nullptr;
        auto room = client->next<RoomStarted>();
        // The client is the first player on the left, and account() and the bot checks rely on
        // this id.
        if (room && room->RoomData) client->playerId = (*room->RoomData->LeftPlayersData)[0]->PlayerID;
        return room;
    }
    // Shows the room and resigns, so the next one can start.
    void leave(bool realtime = false) {
        GameplayIsReadyArgs ready;
        ready.screenSize = GameVector2(16, 9);
        client->post(ready);
        ASSERT_TRUE(client->next<GameplayOtherInfo>());
        // The opening message depends on the mode: the bots' moves in realtime, the first turn
        // otherwise. The wrong flag makes the helper fail here.
        if (realtime) ASSERT_TRUE(client->next<RealtimeBotsMoves>());
        else ASSERT_TRUE(client->next<TurnChanged>());
        client->post(ResignArgs{});
        ASSERT_TRUE(client->next<Resigned>());
        ASSERT_TRUE(client->next<GameIsOver>());
    }
    // A free room played out, which tells the client its player id.
    void learnPlayerId() {
        // Training costs nothing, so the balances are still untouched when the test starts
        // counting.
        ASSERT_TRUE(open(wish(GameMode::Training, 1)));
        leave();
    }
    // Returns a copy, so a balance kept from before a room does not change when the room is
    // charged.
    FullPlayerData account() const { return *server->accountOf(client->playerId); }
};

TEST_F(RoomKindsTest, EveryKindStartsWithItsSidesAndChargesItsCostOnce) {
    struct Row {
        GameMode mode;
        int teamSize;
        GameEventType type;
        Cost cost;
    };
    // The cost is written as coins, gems, tickets. Together the rows spend 1 + 2 + 1 + 1 = 5
    // tickets, which is all a new account has, so another row paid in tickets would be refused
    // unless the account starts with more.
    const std::vector<Row> rows = {
        {GameMode::Training, 1, GameEventType::NORMAL, {}},
        {GameMode::WithStranger, 1, GameEventType::NORMAL, {0, 0, 1}},
        {GameMode::WithStranger, 2, GameEventType::NORMAL, {0, 0, 2}},
        {GameMode::WithFriend, 1, GameEventType::NORMAL, {40, 0, 0}},
        {GameMode::Event, 1, GameEventType::SINGLE_INFINITE_WEAPON, {0, 0, 1}},
        {GameMode::Realtime, 2, GameEventType::NORMAL, {0, 1, 1}},
    };
    learnPlayerId();
    for (const Row& row : rows) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(row.mode)) + ", " + std::to_string(row.teamSize) + " a side");
        const FullPlayerData before = account();
        // Every row sends event id 8, but only the event row checks that it comes back.
        auto room = open(wish(row.mode, row.teamSize, row.type, 8));
        ASSERT_TRUE(room && room->RoomData);
        const RoomData& r = *room->RoomData;
        EXPECT_EQ(r.GameMode, row.mode);
        EXPECT_EQ(r.TeamPlayersCount, row.teamSize);
        EXPECT_EQ(r.LeftPlayersData->size(), static_cast<size_t>(row.teamSize));
        EXPECT_EQ(r.RightPlayersData->size(), static_cast<size_t>(row.teamSize));
        // Everyone except the client is a bot, its teammate included: in a room of two a side that
        // makes three bots.
        for (const auto* side : {&*r.LeftPlayersData, &*r.RightPlayersData})
            for (const auto& p : *side) EXPECT_EQ(p->IsBot, p->PlayerID != client->playerId);
        // A free room may leave the cost out, which counts as zero here.
        EXPECT_EQ(r.Cost.value_or(Cost{}), row.cost);
        const FullPlayerData after = account();
        EXPECT_EQ(after.Coin, before.Coin - row.cost.Coin);
        EXPECT_EQ(after.Gem, before.Gem - row.cost.Gem);
        EXPECT_EQ(after.Ticket, before.Ticket - row.cost.Ticket);
        if (row.mode == GameMode::Event) {
            ASSERT_TRUE(r.gameplayEventData);
            EXPECT_EQ(r.gameplayEventData->ID, 8);
            EXPECT_EQ(r.gameplayEventData->EventType, GameEventType::SINGLE_INFINITE_WEAPON);
            EXPECT_TRUE(r.gameplayEventData->UseOneWeapon && r.gameplayEventData->IsBulletInfinite);
        }
        leave(row.mode == GameMode::Realtime);
    }
}

TEST_F(RoomKindsTest, ARoomThePlayerCannotPayForIsRefusedAndNothingIsCharged) {
    // Five tickets: a third 2v2 (two each) is one too many.
    for (int i = 0; i < 2; ++i) {
        // Each room takes 2 of the 5 tickets, so 1 is left after two rooms, too few for the third.
        ASSERT_TRUE(open(wish(GameMode::WithStranger, 2)));
        leave();
    }
    auto refused = client->request<StartMatchmakingRes>(wish(GameMode::WithStranger, 2));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->Result);
    EXPECT_EQ(refused->Error, StartMatchmakingError::NOT_ENOUGH_RESOURCE);
    EXPECT_EQ(account().Ticket, 1);
    // Gives a wrongly accepted room time to start, so that the empty queue proves something.
    server->advanceClock(1);
    client->sync();
    EXPECT_TRUE(client->events.empty());
}

TEST_F(RoomKindsTest, InATeamRoomEachSideFiresTogetherAndTheTurnWaitsForEveryReport) {
    auto room = open(wish(GameMode::WithStranger, 2));
    ASSERT_TRUE(room && room->RoomData);
    const std::int32_t mate = (*room->RoomData->LeftPlayersData)[1]->PlayerID;
    GameplayIsReadyArgs ready;
    ready.screenSize = GameVector2(16, 9);
    client->post(ready);
    auto other = client->next<GameplayOtherInfo>();
    ASSERT_TRUE(other && other->TankStates);
    EXPECT_EQ(other->TankStates->size(), 4u);
    ASSERT_TRUE(client->next<TurnChanged>());

    ShootArgs shoot;
    shoot.Angle = 60;
    shoot.Power = 3000;
    shoot.Position = GameVector2(-5, -0.4f);
    client->post(shoot);
    auto echo = client->next<Shot>();
    ASSERT_TRUE(echo && echo->shoots);
    // The teammate fires along with the player, and both shots come back in one message with the
    // player's first.
    ASSERT_EQ(echo->shoots->size(), 2u);
    EXPECT_EQ((*echo->shoots)[0]->PlayerID, client->playerId);
    EXPECT_EQ((*echo->shoots)[1]->PlayerID, mate);
    EXPECT_LT((*echo->shoots)[1]->Angle, 90); // the teammate faces right

    // Each shot is reported under its shooter's id, the bot teammate's too, since the client flies
    // them all. The turn number is 20, the first of a round of 20.
    auto report = [&](std::int32_t shooter) {
        ShotIsFinishedArgs r;
        r.TankID = shooter;
        r.TurnNumber = 20;
        client->post(r);
    };
    report(client->playerId);
    client->sync();
    EXPECT_TRUE(client->events.empty()); // the teammate's shot is still out
    report(mate);
    auto botsTurn = client->next<TurnChanged>();
    ASSERT_TRUE(botsTurn);
    // Turn 1 stands for the bots' side on the right.
    EXPECT_EQ(botsTurn->Turn, 1);
    EXPECT_EQ(botsTurn->TankStates->size(), 4u);
    // Both bots drive before they fire, and their two shots then share one message.
    EXPECT_TRUE(client->next<TankMoved>());
    EXPECT_TRUE(client->next<TankMoved>());
    auto bots = client->next<Shot>();
    ASSERT_TRUE(bots && bots->shoots);
    EXPECT_EQ(bots->shoots->size(), 2u);
}

} // namespace
