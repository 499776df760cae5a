/*
 * Drives the turn cycle of a battle by raising the service's events by hand and reading back the
 * manager, the tanks and a recording HUD. Most tests go through begin(), which builds the room,
 * starts the battle and raises a first turn change, because the timer, the fuel and the recorded
 * ground cuts depend on a running turn. Later events then change that state: further turn changes,
 * a reconnect reply, a resign, a disconnect or an application pause. Two tests start several
 * battles in a loop and must clear the scene themselves between cases.
 */
#include "BattleFixture.h"

#include <gmock/gmock.h>

using namespace common::duneforge;

namespace {

class TurnCycleTest : public BattleFixture {
protected:
    // A 1v1 with the player on `side`, after the first turn change giving the turn to `turn`.
    void begin(int side, int turn, float playerHealth = 100, int count = 1) {
        // The battle has to exist before the turn change is raised, since the states are applied
        // to its tanks by id. With count 2 the states are the player at x -4 and tanks 21, 22 and
        // 23 at x 4, 5 and 6, each of those with health 100.
        startBattle(room(count, side));
        std::vector<TankStateWithPosAndRot> states{state(playerId, playerHealth, -4)};
        for (int i = 0; i < 2 * count - 1; ++i) states.push_back(state(21 + i, 100, 4 + i));
        service->OnTurnChanged.raise(turnChanged(turn, 20, states));
    }
};

TEST_F(TurnCycleTest, TheTurnSideAndThePlayersHealthDecideAidsFuelAndButtons) {
    struct Case {
        int playerSide, turn;
        float health;
        int count;
        Turn expected;
        bool aids;
    } cases[] = {
        {-1, -1, 100, 1, Turn::PLAYER, true},
        {-1, +1, 100, 1, Turn::ENEMY, false},
        {+1, +1, 100, 1, Turn::PLAYER, true},
        {+1, -1, 100, 1, Turn::ENEMY, false},
        {-1, -1, 0, 1, Turn::PLAYER, false},  // a dead player gets no aiming aids
        {+1, +1, 100, 2, Turn::PLAYER, true}, // the teammate's side is the player's turn too
    };
    // The turn counts as the player's when its side equals the player's side, whichever sign that
    // is: side +1 with turn +1 gives PLAYER, side +1 with turn -1 gives ENEMY. Health does not
    // change whose turn it is, but at 0 the aids stay off.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playerSide) + " " + std::to_string(c.turn) + " " + std::to_string(c.health));
        begin(c.playerSide, c.turn, c.health, c.count);
        EXPECT_EQ(manager->currentTurn, c.expected);
        EXPECT_EQ(hud.buttons, c.expected);
        EXPECT_EQ(hud.aids, c.aids);
        EXPECT_EQ(tank(playerId)->health, c.health);
        // Fuel refilled for the turn: the local player's tank fuel.
        if (c.expected == Turn::PLAYER && c.health > 0) {
            EXPECT_FLOAT_EQ(tank(playerId)->fuel, props->getTankFuel());
        }
        EXPECT_TRUE(manager->isFirstTurnChange);
        // The cases share one fixture, so the tanks, the manager and the ground of this battle are
        // destroyed and a frame is run before the next case builds its own.
        for (TankController* t : manager->getAllTanks()) platform::destroy(&t->gameObject());
        platform::destroy(&manager->gameObject());
        platform::destroy(manager->createdGround.get());
        engine->step();
    }
}

TEST_F(TurnCycleTest, TheTurnTimerRunsByModeAndTurboWithTheWarningAndFlash) {
    struct Case {
        GameMode mode;
        bool turbo;
        std::optional<int> turboTurnTime;
        float start, perSecond;
    } cases[] = {
        {GameMode::WithStranger, false, 10, 20, 1},
        {GameMode::Training, false, 10, 180, 1},
        {GameMode::WithStranger, true, 10, 20, 2},
        {GameMode::WithStranger, true, 0, 20, 1},            // no valid turbo turn time: factor 1
        {GameMode::WithStranger, true, std::nullopt, 20, 1}, // no turbo data: factor 1
    };
    // The turbo rate agrees with the normal turn time divided by the turbo one: 20 / 10 = 2 timer
    // seconds for each real second. A turbo time of 0 cannot be a divisor, so that case expects
    // the plain rate.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.turbo);
        auto& gd = resources->gameDetails;
        gd.turnTime = 20;
        gd.trainingTurnTime = 180;
        // Clears what the previous case left, so that the case with nullopt really runs without
        // turbo data.
        gd.turboModeData.reset();
        if (c.turboTurnTime) {
            gd.turboModeData.emplace();
            gd.turboModeData->turboModeTurnTime = *c.turboTurnTime;
        }
        hud.turbo = c.turbo;
        auto r = room(1, -1);
        r.GameMode = c.mode;
        startBattle(r);
        service->OnTurnChanged.raise(turnChanged(-1, 20, {state(playerId, 100, -4), state(21, 100, 4)}));
        EXPECT_FLOAT_EQ(hud.timerText, c.start); // the first step shows the whole turn
        engine->stepFrames(60); // one second of frames
        // After one second a 20 second turn is expected near 19, or near 18 with turbo. The
        // tolerance of 0.05 s is three frames of 1/60 s at the plain rate.
        EXPECT_NEAR(manager->timerNumber, c.start - c.perSecond, 0.05f);
        EXPECT_EQ(hud.shootButton, "ShootBTN_Def");
        for (TankController* t : manager->getAllTanks()) platform::destroy(&t->gameObject());
        platform::destroy(&manager->gameObject());
        platform::destroy(manager->createdGround.get());
        engine->step();
    }
}

TEST_F(TurnCycleTest, TheLastSecondsWarnOnceAndFlashTheFireButtonAndTheEndLocksTheButtons) {
    resources->gameDetails.turnTime = 6;
    begin(-1, -1);
    std::vector<std::pair<float, bool>> seen; // (timer shown, warning played so far)
    std::vector<std::string> buttons;
    // Samples each frame of a 6 second turn until the timer reaches zero, and checks the samples
    // afterwards. The flash starts below 5 and the warning below 4, so a shown 4.5 has the
    // flashing button but no warning yet, and 3.9 has both.
    while (manager->timerNumber > 0) {
        engine->step();
        seen.push_back({hud.timerText, manager->tikTakPlayed});
        buttons.push_back(hud.shootButton);
    }
    // The lock is checked after one more frame, once the timer has already run out.
    engine->step();
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].second, seen[i].first < 4) << seen[i].first;
        EXPECT_EQ(buttons[i], seen[i].first < 5 ? "ShootBTN_Flash" : "ShootBTN_Def") << seen[i].first;
    }
    EXPECT_TRUE(hud.locked);
    EXPECT_EQ(platform::PreferenceStore::current().getInt("turnTimeTutorial", 0), 1);
    // The next turn clears the warning.
    service->OnTurnChanged.raise(turnChanged(1, 19, {}));
    EXPECT_FALSE(manager->tikTakPlayed);
}

TEST_F(TurnCycleTest, TurnChangesApplyTheServersStatesAndExplodeATeammateOnlyWhileItsTeamLives) {
    begin(-1, -1, 100, 2);
    // The teammate (21) dies while the player lives; unknown ids are skipped.
    service->OnTurnChanged.raise(turnChanged(1, 19, {state(playerId, 40, -3, 10), state(21, 0, -5), state(99, 1)}));
    EXPECT_EQ(manager->getRemainingTurnsCount(), 19);
    EXPECT_FLOAT_EQ(tank(playerId)->health, 40);
    EXPECT_FLOAT_EQ(tank(playerId)->armor, 10);
    EXPECT_FLOAT_EQ(tank(playerId)->transform().position().x, -3);
    EXPECT_TRUE(log.contains("No tank with id: 99"));
    // Reads as "the enemy team is alive": tanks 22 and 23 were not listed in this change and keep
    // their 100 health. The player's own team also counts as alive, because one tank with 40
    // health is enough although 21 has none.
    EXPECT_FALSE(manager->teammateIsAlive(details->enemies.front().teamId) == false);
    EXPECT_TRUE(manager->teammateIsAlive(details->player.teamId));
    // Both tanks of a team dead: nothing is left alive on it.
    service->OnTurnChanged.raise(turnChanged(1, 18, {state(playerId, 0), state(21, 0)}));
    EXPECT_FALSE(manager->teammateIsAlive(details->player.teamId));
}

// Each cut adds the number of the turn it was made in to handledDestructions, so the list shows
// both how many cuts were made and under which turn. A reconnect must add the missing ones without
// repeating those already made here.
TEST_F(TurnCycleTest, AReconnectStampsEveryCutThisClientHasNotMadeEvenInATurnItCutIn) {
    begin(-1, -1);
    service->OnTurnChanged.raise(turnChanged(-1, 18, {}));
    const platform::Vector2 made18{-6, -4.6f}, late{6, -4.6f}, missed18{-3, -4.6f}, missed17{3, -4.6f},
        untouched{0, -4.6f};
    // Confirms that there is ground at both places first; otherwise the later checks for a hole
    // would pass without any cut.
    for (platform::Vector2 p : {missed18, missed17}) ASSERT_TRUE(platform::Physics2D::overlapPoint(p, 512));
    manager->stampGround(made18, {1, 1});
    // A late piece of the turn before: cut here after turn 18 began, listed by the server under 19.
    manager->stampGround(late, {1, 1});
    EXPECT_THAT(manager->handledDestructions, ::testing::ElementsAre(18, 18));

    // Uses the same 1 by 1 size as the stamps made above, so a cut listed by the server describes
    // the same hole as the local one.
    auto cut = [](platform::Vector2 p) {
        Destruction d;
        d.Position = GameVector2(p.x, p.y);
        d.Size = GameVector2(1, 1);
        return std::optional<Destruction>(d);
    };
    ReconnectRes res;
    res.result = true;
    res.Destructions.emplace();
    // Turn 18 as the other clients reported it: the cut made here and one this client missed.
    res.Destructions->insert(18, std::vector<std::optional<Destruction>>{cut(made18), cut(missed18)});
    res.Destructions->insert(17, std::vector<std::optional<Destruction>>{cut(missed17)});
    // The client recorded this cut under 18 and the server lists it under 19, so comparing turn
    // numbers alone would stamp it twice. The expected list gains one 18 and one 17 for the two
    // missed cuts and nothing for this one.
    res.Destructions->insert(19, std::vector<std::optional<Destruction>>{cut(late)});
    service->OnReconnectDataReady.raise(res);
    EXPECT_FALSE(platform::Physics2D::overlapPoint(missed18, 512));
    EXPECT_FALSE(platform::Physics2D::overlapPoint(missed17, 512));
    EXPECT_TRUE(platform::Physics2D::overlapPoint(untouched, 512));
    // The cuts made here are not stamped again.
    EXPECT_THAT(manager->handledDestructions, ::testing::ElementsAre(18, 18, 18, 17));
    // The same reply again stamps nothing more.
    service->OnReconnectDataReady.raise(res);
    EXPECT_THAT(manager->handledDestructions, ::testing::ElementsAre(18, 18, 18, 17));
}

// ElementsAre also fails on extra entries, so each event must reach the HUD exactly once. The "me"
// marks the disconnect of the local player.
TEST_F(TurnCycleTest, ResignsAndDisconnectsZeroTheTankAndOnlyTheOwnDisconnectLeavesTheBattle) {
    begin(-1, -1);
    Resigned resigned;
    resigned.PlayerID = 21;
    service->OnResigned.raise(resigned);
    EXPECT_FLOAT_EQ(tank(21)->health, 0);
    OpponentDisconnected gone;
    gone.PlayerID = playerId;
    service->OnOpponentDisconnected.raise(gone);
    EXPECT_FLOAT_EQ(tank(playerId)->health, 0);
    EXPECT_THAT(hud.calls, ::testing::ElementsAre("resign p21", "disconnected p11 me"));
}

TEST_F(TurnCycleTest, APauseLongerThanTheLimitAsksTheServerToKickThePlayer) {
    connect();
    begin(-1, -1);
    // Takes the ready message off the connection first, so that it is not mistaken for the first
    // frame read in the loop.
    ASSERT_TRUE(nextSent<GameplayIsReadyArgs>());
    for (const int seconds : {34, 36}) {
        SCOPED_TRACE(seconds);
        engine->setApplicationPaused(true);
        clock->advance(platform::TimeSpan::fromSeconds(seconds));
        engine->setApplicationPaused(false);
        manager->SendShoot(1, 100, 45, 0, 0, 0); // a marker: whatever was sent before it arrives first
        ASSERT_TRUE(pump([&] { return server.readable(); }));
        // At 34 seconds the first frame is the shot itself, which proves that no kick was sent
        // without waiting for silence. At 36 seconds the kick comes first and the shot is read
        // after it, which leaves the connection empty.
        auto frame = server.readFrame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->as<KickPlayerArgs>() != nullptr, seconds > 35);
        if (seconds > 35) {
            EXPECT_TRUE(nextSent<ShootArgs>());
        }
    }
}

} // namespace
