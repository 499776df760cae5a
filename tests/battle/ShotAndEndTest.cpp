/*
 * Raises server events on the network service and checks the battle's answer in frames sent to the
 * server, HUD calls and manager state. The first test follows a double shot through both landings
 * to the finish reports, the destruction broadcasts and the next turn change. The second ends a
 * battle in four ways inside one fixture, so each round resets the HUD and coins first and
 * destroys its objects last. The final test checks the result mapping alone, without a battle.
 */
#include "BattleFixture.h"
#include "CraterShell.h"

#include "platform/physics/Rigidbody2D.h"

#include <gmock/gmock.h>

#include <set>

using namespace common::duneforge;
using WireResult = common::duneforge::GameResult;

namespace {

class ShotAndEndTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        CraterShell::hookAll();
    }
    // Weapon and power are fixed, so shots built here differ just in shooter, start x and angle.
    static PlayerShot shotOf(int id, float x, float angle) {
        PlayerShot s;
        s.PlayerID = id;
        s.Weapon = 1;
        s.Angle = angle;
        s.Power = 3000;
        s.Position = GameVector2(x, 0);
        return s;
    }
};

TEST_F(ShotAndEndTest, ATwoEntryShotLaunchesTwoShellsAndEachEndSendsItsOwnReport) {
    connect();
    startBattle(room(1, -1));
    ASSERT_TRUE(nextSent<GameplayIsReadyArgs>());
    service->OnTurnChanged.raise(turnChanged(-1, 20, {state(playerId, 100, -4), state(21, 100, 4)}));
    engine->stepSeconds(0.5); // the tanks settle on the ground

    Shot shot;
    // The two arcs mirror each other: 60 degrees from x -4 leans right and 120 degrees from x 4
    // leans left, since their cosines are 0.5 and -0.5.
    shot.shoots = std::vector<std::optional<PlayerShot>>{shotOf(playerId, -4, 60), shotOf(21, 4, 120)};
    service->OnShot.raise(shot);
    EXPECT_EQ(manager->thisTurnShootsCount, 2);
    EXPECT_TRUE(hud.locked);
    EXPECT_THAT(hud.calls, ::testing::Contains("afterShoot"));
    EXPECT_FALSE(tank(playerId)->tankShotIsFinished);
    const auto fixLoop = manager->fixTanksPositionAndRotationCoroutine;
    service->OnShot.raise(Shot{}); // a second echo in the turn keeps the one fix loop
    EXPECT_EQ(manager->fixTanksPositionAndRotationCoroutine, fixLoop);
    // The empty shot went through the same handler, so the count is put back to the two shells in
    // the air before they land.
    manager->thisTurnShootsCount = 2;

    engine->stepSeconds(4);
    // Either shell may land first, so the shooters are gathered in a set and the order of the
    // reports does not matter.
    std::set<int> shooters;
    for (int i = 0; i < 2; ++i) {
        const auto report = nextSent<ShotIsFinishedArgs>();
        ASSERT_TRUE(report);
        shooters.insert(report->TankID);
        EXPECT_EQ(report->TurnNumber, 20);
        ASSERT_TRUE(report->TankStates);
        ASSERT_EQ(report->TankStates->size(), 2u);
        EXPECT_EQ((*report->TankStates)[0]->PlayerID, playerId); // player first, then the enemies
        EXPECT_EQ((*report->TankStates)[1]->PlayerID, 21);
        ASSERT_TRUE(report->Destructions);
        EXPECT_EQ(report->Destructions->size(), 2u); // every cut since the turn change
    }
    EXPECT_EQ(shooters, (std::set<int>{playerId, 21}));
    EXPECT_EQ(manager->handledDestructions, (std::vector<int>{20, 20}));
    EXPECT_TRUE(manager->checkIfEveryTanksShotIsFinished() || manager->currentTurn == Turn::PLAYER);

    // Each cut goes out once in the broadcasts; the next turn change clears the turn's list only.
    size_t broadcastCuts = 0;
    // The cuts may share one broadcast or go out in two. With one cut in each, the first pass
    // counts 1 and waits out the broadcast interval, and the second reaches 2 and ends the loop.
    while (broadcastCuts < 2) {
        const auto broadcast = nextSent<BroadcastDestructionsArgs>();
        ASSERT_TRUE(broadcast && broadcast->Destructions);
        EXPECT_EQ(broadcast->TurnNumber, 0);
        ASSERT_TRUE(broadcast->TankStateWithPosAndRots);
        EXPECT_EQ(broadcast->TankStateWithPosAndRots->size(), 2u);
        broadcastCuts += broadcast->Destructions->size();
        if (broadcastCuts < 2) engine->stepSeconds(resources->gameDetails.broadcastDestructionsWait + 0.1);
    }
    EXPECT_EQ(broadcastCuts, 2u);
    EXPECT_TRUE(manager->currentTurnDestructionsForBroadcasting.empty());
    service->OnTurnChanged.raise(turnChanged(1, 19, {}));
    EXPECT_TRUE(manager->currentTurnDestructions.empty());
    EXPECT_FALSE(manager->fixTanksPositionAndRotationCoroutine);
}

TEST_F(ShotAndEndTest, TheEndCreditsOnceAndOpensTheResultPanelOnTime) {
    struct Case {
        WireResult wireResult;
        GameOverReason reason;
        bool lootbox;
        double minTime, maxTime; // seconds from the end to the result panel
        bool turnsFinished;
        bool enemyExploded;
    } cases[] = {
        {WireResult::WON, GameOverReason::TURNS_FINISHED, false, 5.2, 5.5, true, true},
        {WireResult::WON, GameOverReason::DEAD_TANK, true, 7.4, 7.7, false, true},
        {WireResult::LOST, GameOverReason::RESIGN, false, 5.2, 5.5, false, false},
        {WireResult::DREW, GameOverReason::TURNS_FINISHED, false, 4.0, 4.1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wireResult) * 10 + static_cast<int>(c.reason));
        // A fresh HUD drops the panel and calls of the round before. Coins restart at 100, so one
        // credit of 50 gives 150, while crediting the repeated event as well would give 200.
        hud = RecordingHud{};
        props->getPlayer().coin = 100;
        startBattle(room(1, -1));
        service->OnTurnChanged.raise(turnChanged(-1, 20, {state(playerId, 100, -4), state(21, 100, 4)}));
        GameIsOver over;
        over.GameResult = c.wireResult;
        over.GameOverReason = c.reason;
        // Side -1 is the player's and 1 the enemy's; a draw has no winner and carries 0.
        over.WinnerSide = c.wireResult == WireResult::WON ? -1 : c.wireResult == WireResult::LOST ? 1 : 0;
        over.GotMenuLootbox = c.lootbox;
        over.Coins = 50;
        over.InGameXP = 3;
        over.ResultXP = 4;
        const double t0 = engine->time();
        service->OnGameIsOver.raise(over);
        service->OnGameIsOver.raise(over); // repeated: ignored
        EXPECT_TRUE(manager->battleEnded);
        // Nine seconds reach past the latest window in the table, which closes at 7.7.
        engine->stepSeconds(9);
        ASSERT_TRUE(hud.resultPanel);
        EXPECT_GE(hud.resultPanelTime - t0, c.minTime - 0.02);
        EXPECT_LE(hud.resultPanelTime - t0, c.maxTime + 0.02);
        EXPECT_EQ(static_cast<int>(props->getPlayer().coin), 150);
        EXPECT_EQ(hud.resultPanel->coinsBefore, 100);
        EXPECT_EQ(hud.resultPanel->result, gameResultFromWire(c.wireResult));
        EXPECT_EQ(hud.resultPanel->enemyId, 21);
        EXPECT_EQ(std::count(hud.calls.begin(), hud.calls.end(), "turnsFinished"), c.turnsFinished ? 1 : 0);
        // The enemy entered the turn with 100 health, so a zero here comes from the end of the
        // battle. Both won rows expect it, whatever the reason.
        EXPECT_EQ(tank(21)->health == 0, c.enemyExploded);
        // The tanks go first, while the manager can still list them. The step then runs before the
        // next round starts a battle in the same engine.
        for (TankController* t : manager->getAllTanks()) platform::destroy(&t->gameObject());
        platform::destroy(&manager->gameObject());
        platform::destroy(manager->createdGround.get());
        engine->step();
    }
}

// Two enums share the name GameResult, so the wire one is reached through the alias and the
// client's through the global scope.
TEST(ClientGameResult, TheWireResultMapsToTheClientsOrder) {
    EXPECT_EQ(gameResultFromWire(WireResult::WON), ::GameResult::WON);
    EXPECT_EQ(gameResultFromWire(WireResult::DREW), ::GameResult::DREW);
    EXPECT_EQ(gameResultFromWire(WireResult::LOST), ::GameResult::LOST);
    // A value that is none of the three above counts as a loss, so a bad frame cannot show a win.
    EXPECT_EQ(gameResultFromWire(static_cast<WireResult>(7)), ::GameResult::LOST);
}

} // namespace
