/*
 * Drives tanks over a test ground with two ramps and a gap, by button, by remote move and by bot
 * order, and checks position, tilt, fuel and the reports sent. Tests start from ready(), which
 * fixes speed, fuel and turn, then usually put a tank down with place() and run it with hold() or
 * a server event. Tank speed is 1, so on level ground seconds of driving read directly as units of
 * distance. The last two tests cover the launch speed of a shell and the wreck a dead tank leaves.
 */
#include "BattleFixture.h"
#include "TestGround.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

using namespace common::duneforge;

namespace {

class TankDriveTest : public BattleFixture {
protected:
    static constexpr int botId = 21;

    // A 1v1 battle on the test ground at the player's turn, the controls free, both tanks at speed 1.
    TankController* ready(int motorLevel = 0) {
        // The motor level has to be in the player's data before startBattle, so that the battle
        // begins with it.
        props->getPlayer().currentTankId = 1;
        PlayerTankData data;
        data.TankID = 1;
        data.MotorLevel = motorLevel;
        props->getPlayer().playerTanksData = {data};
        startBattle(room(1, -1));
        TestGround::lay(*manager);
        manager->currentTurn = Turn::PLAYER;
        hud.locked = false;
        for (int id : {playerId, botId}) {
            // At 10 fuel a second, 1000 lasts 100 seconds, so no drive here runs dry unless its
            // test sets the fuel itself.
            tank(id)->tankSpeed = 1;
            tank(id)->feulDecrementAmount = 10;
            tank(id)->setFuel(1000, 0);
            tank(id)->setHealth(100, false);
        }
        return tank(playerId);
    }
    // Drops the tank from y 5 onto the ground below x. The rotation is set last and not fitted to
    // the surface, so a test can choose a tilt that the ground there does not have.
    static void place(TankController* t, float x, float rotation = 0) {
        t->transform().setPosition({x, 5});
        t->fixPosition(false);
        t->transform().setRotation(rotation);
    }
    // The extra step after the release gives the drive a frame in which to see that the button is
    // up.
    void hold(TankController* t, int state, double seconds) {
        t->setMoveTankButtonStatePressed(state);
        engine->stepSeconds(seconds);
        t->setMoveTankButtonStatePressed(0);
        engine->step();
    }
    // Every frame of type T the client sent before a marker sent now.
    template <class T>
    std::vector<T> sentSoFar() {
        // The resign serves as the marker: once it has been read, the frames sent before it have
        // arrived and wait in unread. Those of type T are taken out in order and the others stay
        // for later reads. A call therefore adds a resign to the traffic and uses up the frames it
        // returns.
        link.service->SendResign();
        EXPECT_TRUE(nextSent<ResignArgs>());
        std::vector<T> out;
        for (auto it = unread.begin(); it != unread.end();)
            if (const T* m = it->as<T>()) {
                out.push_back(*m);
                it = unread.erase(it);
            } else {
                ++it;
            }
        return out;
    }
};

TEST_F(TankDriveTest, TheGroundFitSitsTheTankOnTheGroundAndTiltsItWithTheSurface) {
    // The tank rests 0.15 above the ground. At x -2 it is one unit up the 30 degree ramp, so y is
    // tan 30 + 0.15, about 0.73. At x 3.15 it is 0.15 along the 80 degree ramp, so y is about 0.85
    // + 0.15, or 1.0.
    struct Case {
        float x, heightAbove; // the tank's height above the ground before the rotation fit
        float health;
        float y, rotation;    // after the position fit, and after the rotation fit
    } cases[] = {
        {-5, 0.15f, 100, 0.15f, 0},
        {-2, 0.15f, 100, TestGround::tan30 + 0.15f, 30},
        {3.15f, 0.15f, 100, 0.15f * TestGround::tan80 + 0.15f, 80},
        {-2, 0.2f, 100, TestGround::tan30 + 0.15f, 30},  // 0.2 above still follows the surface
        {-2, 0.25f, 100, TestGround::tan30 + 0.15f, 0},  // more than 0.2 above stands level
        {-2, 0.15f, 0, TestGround::tan30 + 0.15f, 0},    // a dead tank stands level
    };
    TankController* t = ready();
    for (const Case& c : cases) {
        t->setHealth(c.health, false);
        // Each row starts level, or the tilt left by the row before could pass for this row's
        // result.
        t->transform().setRotation(0);
        t->transform().setPosition({c.x, 5});
        t->fixPosition(false);
        EXPECT_NEAR(t->transform().position().y, c.y, 1e-4) << c.x;
        // The ground height is worked back from the expected y, then the tank is lifted by the
        // row's own height. The fifth row thus hangs 0.25 above the ramp, just too high to follow
        // its slope.
        const float groundY = c.y - 0.15f;
        t->transform().setPosition({c.x, groundY + c.heightAbove});
        t->fixRotation(false);
        EXPECT_NEAR(t->transform().rotation(), c.rotation, 1e-3) << c.x << " " << c.heightAbove;
        EXPECT_NEAR(t->rotationForTellingServer, c.rotation, 1e-3);
    }
    // Over the gap neither fit changes anything.
    t->setHealth(100, false);
    t->transform().setPosition({1, 5});
    // A tilt of -3 tells an untouched tank from one that was levelled to 0.
    t->transform().setRotation(-3);
    t->fixPosition(false);
    t->fixRotation(false);
    EXPECT_EQ(t->transform().position(), (platform::Vector2{1, 5}));
    EXPECT_FLOAT_EQ(t->transform().rotation(), -3);
}

TEST_F(TankDriveTest, TheMotorLimitRefusesClimbsAtItsEdgesAndNeverADescent) {
    // A positive tilt rises to the right. The two edges differ: with a limit of L, climbing right
    // is allowed at exactly L, while climbing left is refused at exactly -L and allowed from -L +
    // 0.01.
    struct Case {
        int state;
        int tiltSign;
        float delta; // the tilt is the limit times the sign, plus this
        bool moves;
    } cases[] = {
        {+1, +1, 0, true},      // climbing right at exactly the limit
        {+1, +1, 0.01f, false}, // just past it
        {-1, -1, 0, false},     // climbing left at exactly the limit
        {-1, -1, 0.01f, true},  // just under it
        {-1, +1, 0, true},      // downhill to the left
        {+1, -1, 0, true},      // downhill to the right
    };
    for (const int level : {0, 12, 25}) {
        TankController* t = ready(level);
        const float limit = props->getTankMotor(level);
        for (const Case& c : cases) {
            hud.calls.clear();
            place(t, -8, static_cast<float>(c.tiltSign) * limit + c.delta);
            const float x = t->transform().position().x;
            // No frame is stepped between press and release, so the press itself must take the
            // first step or refuse it. A refusal leaves exactly one "lowMotor" call.
            t->setMoveTankButtonStatePressed(c.state);
            t->setMoveTankButtonStatePressed(0);
            EXPECT_EQ(t->transform().position().x != x, c.moves) << level << " " << c.state << " " << c.tiltSign;
            EXPECT_EQ(hud.calls == std::vector<std::string>{"lowMotor"}, !c.moves) << level << " " << c.state;
        }
        platform::destroy(&manager->gameObject());
        for (TankController* any : manager->getAllTanks()) platform::destroy(&any->gameObject());
        engine->step();
    }
}

TEST_F(TankDriveTest, OnTheRampsOnlyAStrongMotorClimbsEightyDegreesWhileThirtyNeedsNone) {
    // Starting at -4 leads up the 30 degree ramp to the plateau, and starting at 2.5 leads up the
    // 80 degree one. Motor level 12 still fails on the steep ramp, and level 25 climbs it.
    struct Case {
        int level;
        float startX;
        bool realtime;
        bool reachesTop;
    } cases[] = {
        {0, -4, false, true},  {0, 2.5f, false, false}, {12, 2.5f, false, false},
        {25, 2.5f, false, true}, {0, 2.5f, true, true}, // realtime climbs any slope
    };
    for (const Case& c : cases) {
        TankController* t = ready(c.level);
        if (c.realtime) details->gameMode = GameMode::Realtime;
        hud.calls.clear();
        place(t, c.startX);
        hold(t, 1, 5);
        const platform::Vector2 p = t->transform().position();
        const float top = c.startX < 0 ? TestGround::plateauY : TestGround::highY;
        EXPECT_EQ(p.y > top, c.reachesTop) << c.level << " " << c.startX << " y " << p.y;
        EXPECT_EQ(!hud.calls.empty(), !c.reachesTop) << c.level << " " << c.startX;
        // The mode lives in the shared details, not in the battle, so it must be put back before
        // the next row starts.
        details->gameMode = GameMode::WithStranger;
        platform::destroy(&manager->gameObject());
        for (TankController* any : manager->getAllTanks()) platform::destroy(&any->gameObject());
        engine->step();
    }
}

TEST_F(TankDriveTest, DrivingSpendsFuelByTheSecondAndStopsOnEmptyButNotInRealtime) {
    TankController* t = ready();
    place(t, -8);
    t->feulDecrementAmount = 30;
    t->setFuel(100, 0);
    hold(t, 1, 1);
    // One second at 30 a second leaves 70. The slack of 0.6 is the fuel of 0.02 seconds, since the
    // drive ends on a frame and not at an exact time.
    EXPECT_NEAR(t->fuel, 70, 0.6f);

    t->setFuel(5, 0);
    const float x = t->transform().position().x;
    hold(t, 1, 1);
    EXPECT_EQ(t->fuel, 0);
    EXPECT_NEAR(t->transform().position().x - x, 5.0f / 30, 0.03f); // a sixth of a second of driving

    // The tank is still empty from the step above, so moving at all shows that this mode does not
    // ask for fuel.
    details->gameMode = GameMode::Realtime;
    const float before = t->transform().position().x;
    hold(t, 1, 0.5);
    EXPECT_GT(t->transform().position().x, before + 0.4f);
    EXPECT_EQ(t->fuel, 0);
}

TEST_F(TankDriveTest, MovesAreReportedEverySecondWhileHeldAndOnceOnRelease) {
    connect();
    TankController* t = ready();
    place(t, -8);
    // A hold of 0.5 seconds ends before the first timed report, leaving just the one on release. A
    // hold of 2.5 seconds reports at 1 and 2 seconds and again on release.
    struct Case {
        double held;
        size_t reports;
    } cases[] = {{0.5, 1}, {2.5, 3}};
    for (const Case& c : cases) {
        hold(t, 1, c.held);
        const auto sent = sentSoFar<MoveTankArgs>();
        ASSERT_EQ(sent.size(), c.reports) << c.held;
        // The last report must carry the place where the tank came to rest, or the server would
        // keep an outdated position.
        const platform::Vector2 p = t->transform().position();
        EXPECT_EQ(sent.back().PlayerID, playerId);
        EXPECT_FALSE(sent.back().IsBot);
        ASSERT_TRUE(sent.back().Position);
        EXPECT_FLOAT_EQ(sent.back().Position->x, p.x);
    }
    // The turn passing while the button is held: the timed report still leaves, then one more ends it.
    t->setMoveTankButtonStatePressed(1);
    engine->stepSeconds(0.3);
    manager->currentTurn = Turn::ENEMY;
    engine->stepSeconds(1.5);
    EXPECT_EQ(sentSoFar<MoveTankArgs>().size(), 2u);
    // The button is still down here, so the loop has ended because of the turn and not because of
    // a release.
    EXPECT_FALSE(t->sendTankMoveToServerCoroutine);
}

TEST_F(TankDriveTest, ATankNeverDrivesPastTheBandOfTheScreen) {
    TankController* t = ready();
    // Half a unit from the screen's edge, three seconds at speed 1 would carry the tank well past
    // it without the limit.
    place(t, manager->halfOfScreenSize.x - 0.5f);
    hold(t, 1, 3);
    const float half = manager->halfOfScreenSize.x - t->tankBoxCollider->size().x * t->transform().lossyScale().x / 7;
    EXPECT_FLOAT_EQ(t->transform().position().x, half);
}

TEST_F(TankDriveTest, RemoteMovesDriveToTheTargetAndStopWhereTheyStall) {
    // A drive ends on the first step that reaches or passes its target, so the bounds allow an
    // overshoot of up to 0.03 in the direction of travel. A target with the same x still costs one
    // step to the right.
    struct Case {
        const char* what;
        float startX, targetX, targetYShift;
        float lo, hi; // where the tank ends
    } cases[] = {
        {"only y changed: one step right", -6, -6, 1, -6 + 0.001f, -6 + 0.03f},
        {"to the left", -6, -8, 0, -8.03f, -8},
        {"to the right up the ramp", -4, -1.5f, 0, -1.5f, -1.47f},
        {"across the gap: stops at its edge", 0, 2, 0, 0.45f, TestGround::gapLeft},
        {"beyond the band: stops at it", 8, 12, 0, 8.7f, 8.8f},
    };
    TankController* bot = ready();
    bot = tank(botId);
    for (const Case& c : cases) {
        place(bot, c.startX);
        const platform::Vector2 p = bot->transform().position();
        TankMoved m;
        m.PlayerID = botId;
        m.Position = GameVector2(c.targetX, p.y + c.targetYShift);
        service->OnTankMoved.raise(m);
        // The longest row asks for 4 units at speed 1, so 12 seconds leave ample time. A drive
        // still running afterwards is one that failed to notice it had stalled.
        engine->stepSeconds(12);
        EXPECT_FALSE(bot->newMoveCoroutine) << c.what;
        const float x = bot->transform().position().x;
        EXPECT_GE(x, c.lo) << c.what;
        EXPECT_LE(x, c.hi) << c.what;
    }
    // The player's own tank follows only its own drive.
    TankController* own = tank(playerId);
    place(own, -10);
    TankMoved m;
    m.PlayerID = playerId;
    m.Position = GameVector2(-6, 0);
    service->OnTankMoved.raise(m);
    engine->stepSeconds(1);
    EXPECT_FLOAT_EQ(own->transform().position().x, -10);
}

TEST_F(TankDriveTest, ABotMoveDrivesForItsTimeInPhysicsStepsAndReportsWithItsTag) {
    connect();
    ready();
    TankController* bot = tank(botId);
    place(bot, -8);
    MoveBot none;
    none.BotID = botId;
    none.Side = 1;
    // A move of no length must still be answered, with its tag and the unchanged position.
    none.MoveTime = 0;
    none.Tag = "t0";
    service->OnMoveBot.raise(none);
    const auto atOnce = nextSent<BotMoveIsFinishedArgs>();
    ASSERT_TRUE(atOnce);
    EXPECT_EQ(atOnce->Tag, "t0");
    EXPECT_FLOAT_EQ(atOnce->Position->x, -8);

    // The same move at two frame rates ends at the same place, bit for bit.
    std::vector<float> ends;
    for (const double frame : {1.0 / 60, 1.0 / 25}) {
        place(bot, -8);
        MoveBot move = none;
        move.MoveTime = 1;
        move.Tag = "t1";
        service->OnMoveBot.raise(move);
        // The cap of 200 frames is over 3 seconds at the faster rate and 8 at the slower, enough
        // for a one second move, and it keeps a move that does not end from hanging the test.
        for (int i = 0; i < 200 && bot->botMovesRunning() > 0; ++i) engine->step(frame);
        const auto report = nextSent<BotMoveIsFinishedArgs>();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Tag, "t1");
        EXPECT_EQ(report->BotID, botId);
        ends.push_back(bot->transform().position().x);
    }
    EXPECT_NEAR(ends[0], -7, 0.03f);
    // Exact equality is meant: a drive that summed frame times would differ between the two rates,
    // at least in the last bits.
    EXPECT_EQ(ends[0], ends[1]);
}

TEST_F(TankDriveTest, PowerEightThousandLaunchesAShellAtSixteenUnitsASecond) {
    TankController* t = ready();
    t->transform().setPosition({-6, 4});
    auto kind = std::make_shared<AbsShell>();
    kind->id = 99;
    t->setSelectedShell(kind);
    platform::Ref<platform::Rigidbody2D> body;
    std::string name;
    // The hook is how the test gets hold of the new shell, as shoot() returns just its kind.
    TankController::shellLaunched = [&](platform::GameObject& shell, const std::shared_ptr<AbsShell>&, TankController&,
                                        platform::Vector2, float, platform::Vector2) {
        body = shell.getComponent<platform::Rigidbody2D>();
        name = shell.name;
    };
    t->setInputs(8000, 0, false);
    ASSERT_EQ(t->shoot(), kind);
    EXPECT_FALSE(t->tankShotIsFinished);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->mass(), 10);
    engine->step(0.021); // one physics step
    // The numbers agree with a force of 8000 acting for one 0.02 second step on a mass of 10: 8000
    // * 0.02 / 10 = 16. At angle 0 all of it goes into x, which gravity does not touch.
    EXPECT_NEAR(body->velocity().x, 16, 1e-3);
    ASSERT_EQ(name.size(), 9u);
    EXPECT_EQ(name.substr(0, 6), "Shell ");
    EXPECT_TRUE(std::all_of(name.begin() + 6, name.end(), [](char ch) { return ch >= '0' && ch <= '9'; }));
    // With three digits and no leading zero, the number lies between 100 and 999.
    EXPECT_NE(name[6], '0');
}

TEST_F(TankDriveTest, ADeadTankBecomesALevelWreckOnTheDeadTankLayer) {
    TankController* t = ready();
    // The 30 degree tilt is there so that the levelling checked further down has something to
    // undo.
    place(t, -2, 30);
    t->setHealth(0, false);
    t->explodeTank();
    // The layers are checked before any step, so explodeTank() must switch them at once, on the
    // tank and its direct children.
    EXPECT_EQ(t->gameObject().layer, platform::LayerMask::DeadTank);
    for (platform::Transform* c : t->transform().children()) EXPECT_EQ(c->gameObject().layer, platform::LayerMask::DeadTank);
    engine->stepSeconds(0.5);
    EXPECT_FLOAT_EQ(t->transform().rotation(), 0);
    EXPECT_FALSE(t->transform().getChild(1)->gameObject().activeSelf());
    EXPECT_TRUE(t->transform().find("Wreck")->gameObject().activeSelf());
    // A wreck must ignore the drive button even while it is the player's turn.
    t->setMoveTankButtonStatePressed(1);
    const float x = t->transform().position().x;
    engine->stepSeconds(0.5);
    EXPECT_FLOAT_EQ(t->transform().position().x, x);
}

} // namespace
