/*
 * Drops rollers, bouncers, a hammer, green squares, a grenade and walls into a running battle and
 * checks how they move, when they go and what they leave behind. A test starts the battle, may
 * change the kind's asset in place, places a projectile with drop() and mostly steps it to its end
 * with watch(). The watch callback copies what is needed out of the projectile, because the
 * reference is empty once it has gone. Craters are read from cuts() and hits on the enemy from
 * enemyIds(). Both lists keep growing through a test, so later parts compare with a count taken
 * beforehand.
 */
#include "MoverFixture.h"

#include "shells/Shell_Bouncer.h"
#include "shells/Shell_GreenSquare.h"
#include "shells/Shell_Groller.h"
#include "shells/Shell_Hammer.h"
#include "shells/Shell_Roller.h"

#include <cmath>
#include <set>

using namespace common::duneforge;

namespace {

class GroundMoverTest : public MoverFixture {};

// The direction is the asset's side times the shooter's team side, written out by hand: side -1
// fired by tank 11 (team side -1) gives +1, a roll to the right.
struct RollCase {
    int assetSide;
    int shooter;
    float direction;
};

class RollerRollTest : public MoverFixture, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollerRollTest, ARollerRollsAboutTwoUnitsInTheDirectionOfItsSideTimesTheShootersSide) {
    const RollCase& c = GetParam();
    startShellBattle();
    auto roller = std::dynamic_pointer_cast<Shell_Roller>(kind("Roller"));
    ASSERT_TRUE(roller);
    roller->side = c.assetSide;
    platform::Ref<ShellScript> shell = drop("Roller", {0, surfaceY(0) + 0.5f}, {}, c.shooter);
    // NaN stands for "no contact yet". Zero could not, as the roller is dropped at x = 0 and may
    // well touch the ground there.
    float contactX = NAN, lastX = NAN;
    double contactAt = -1;
    const double goneAt = watch(shell, [&](ShellScript& s) {
        // The NaN check keeps the first frame with a contact; without it the start of the roll
        // would move along with the roller.
        if (s.hitSomething && std::isnan(contactX)) {
            contactX = s.position().x;
            contactAt = engine->time();
        }
        lastX = s.position().x;
    });
    ASSERT_GT(goneAt, 0);
    ASSERT_FALSE(std::isnan(contactX));
    // Both times are read at the end of a frame, so the tolerance has to cover that rounding.
    EXPECT_NEAR(goneAt - contactAt, Shell_Roller::rollTime, 0.05);
    // Along the surface: the first steps also bring the roller down onto it.
    EXPECT_NEAR((lastX - contactX) * c.direction, 2.0f, 0.2f);
    // The extra time lets a second explosion show up before the craters are counted.
    engine->stepSeconds(0.3);
    EXPECT_EQ(cuts().size(), 1u) << "one explosion";
}

// The player's tank is on the left team (side -1), the enemy on the right (+1).
INSTANTIATE_TEST_SUITE_P(SideTimesShooterSide, RollerRollTest,
                         ::testing::Values(RollCase{1, 11, -1}, RollCase{1, 21, 1}, RollCase{-1, 11, 1},
                                           RollCase{-1, 21, -1}));

struct AuthoredRoll {
    const char* asset;
    int shooter;
    float towardEnemy; // +x for the left team's shooter, -x for the right team's
};

class AuthoredRollTest : public MoverFixture, public ::testing::WithParamInterface<AuthoredRoll> {};

// Here the asset's side is left as loaded, so a changed side in the data turns the sign and fails
// the test. Multiplying by towardEnemy makes a roll toward the enemy positive for both teams; more
// than one unit is asked for, not an exact length.
TEST_P(AuthoredRollTest, ARollerAsAuthoredRollsTowardTheShootersEnemy) {
    const AuthoredRoll& c = GetParam();
    startShellBattle();
    platform::Ref<ShellScript> shell = drop(c.asset, {0, surfaceY(0) + 0.5f}, {}, c.shooter);
    float contactX = NAN, lastX = NAN;
    // watch() returns -1 when the projectile outlives its time limit, so a roll without an end
    // fails here too.
    ASSERT_GT(watch(shell, [&](ShellScript& s) {
        if (s.hitSomething && std::isnan(contactX)) contactX = s.position().x;
        lastX = s.position().x;
    }), 0);
    ASSERT_FALSE(std::isnan(contactX));
    EXPECT_GT((lastX - contactX) * c.towardEnemy, 1.0f) << c.asset;
}

INSTANTIATE_TEST_SUITE_P(BothTeams, AuthoredRollTest,
                         ::testing::Values(AuthoredRoll{"Roller", 11, 1}, AuthoredRoll{"Roller", 21, -1},
                                           AuthoredRoll{"Groller", 11, 1}, AuthoredRoll{"Groller", 21, -1}));

TEST_F(GroundMoverTest, ARollerMeetingATankExplodesAtOnceAndOnlyOnce) {
    startShellBattle();
    // The step after the move comes before the position is read, so the drop below is placed from
    // where the tank stands after it.
    tank(enemyId)->transform().setPosition({4, surfaceY(4) + 0.15f}); // on the ground, in the roller's way
    engine->step();
    const platform::Vector2 enemy = tank(enemyId)->transform().position();

    // Rolling into the tank (the player's roller, rolling toward the enemy at +x).
    platform::Ref<ShellScript> rolling = drop("Roller", {enemy.x - 1.3f, surfaceY(enemy.x - 1.3f) + 0.4f}, {}, playerId);
    double contactAt = -1;
    const double endAt = watch(rolling, [&](ShellScript& s) {
        if (s.hitSomething && contactAt < 0) contactAt = engine->time();
    });
    ASSERT_GT(contactAt, 0);
    // A full roll covers about 2 units and the tank's centre is only 1.3 away, so the tank is met
    // before the roll time is up. Ending at least 0.2 s early shows that the contact, not the
    // clock, set it off.
    EXPECT_LT(endAt - contactAt, Shell_Roller::rollTime - 0.2);
    engine->stepSeconds(0.5);
    ASSERT_EQ(cuts().size(), 1u) << "the tank contact is the roller's one explosion";

    // First contact on the tank: no roll at all.
    const size_t idsBefore = enemyIds().size();
    platform::Ref<ShellScript> onTank = drop("Roller", enemy + platform::Vector2{0, 0.8f});
    bool rolled = false;
    const double droppedAt = engine->time();
    // The callback runs only while the roller still exists. One that explodes in the step of its
    // contact is therefore never seen with hitSomething set.
    const double goneAt = watch(onTank, [&](ShellScript& s) { rolled = rolled || s.hitSomething; });
    EXPECT_FALSE(rolled);
    EXPECT_LT(goneAt - droppedAt, 1.0);
    engine->stepSeconds(0.3);
    EXPECT_EQ(cuts().size(), 2u);
    // The first roller may have added ids of its own, so only the growth since idsBefore is
    // checked.
    EXPECT_EQ(enemyIds().size(), idsBefore + 1);
}

TEST_F(GroundMoverTest, AGrollerAfterAFullRollHasDoubleScaleTripleFactorAndADoubleCrater) {
    startShellBattle();
    auto groller = std::dynamic_pointer_cast<Shell_Groller>(kind("Groller"));
    ASSERT_TRUE(groller);
    platform::Ref<ShellScript> shell = drop("Groller", {0, surfaceY(0) + 0.5f});
    float scale = 0, factor = 0;
    // Each frame overwrites the last, which leaves the values of the final frame before the
    // explosion, at the end of the roll.
    watch(shell, [&](ShellScript& s) {
        scale = s.transform().localScale().x;
        factor = s.floatHelper1;
    });
    EXPECT_NEAR(scale, 2.0f, 0.05f);
    EXPECT_NEAR(factor, 3.0f, 0.05f);
    // No step is run between the end of watch() and this count, so a crater cut later than the
    // projectile's end would fail.
    ASSERT_EQ(cuts().size(), 1u) << "the immediate blast cuts at once";
    EXPECT_NEAR(cuts()[0].Size->x, 2 * groller->deformerSize.x, 0.1f);
    EXPECT_NEAR(cuts()[0].Size->y, 2 * groller->deformerSize.y, 0.1f);
    // The factor grows with the roll and may stop just short of 3, so a logged 2.9... is accepted
    // as well.
    EXPECT_TRUE(log.contains("factor: 3") || log.contains("factor: 2.9"));
}

// The exploding contact is bounces - 1 but at least the first: 4 gives the third contact, while 1
// and 2 both give the first.
TEST_F(GroundMoverTest, ABouncerExplodesAtTerrainContactBouncesMinusOneWithTheBounceCountAsFactor) {
    struct Case {
        int bounces;
        int explodingContact;
    };
    for (const Case& c : std::vector<Case>{{1, 1}, {2, 1}, {3, 2}, {4, 3}}) {
        SCOPED_TRACE(c.bounces);
        // The manager exists once a battle has started, so the first case starts it and the later
        // ones share it. That is why the craters are counted from cutsBefore.
        if (!manager) startShellBattle();
        auto bouncer = std::dynamic_pointer_cast<Shell_Bouncer>(kind("Growncer"));
        ASSERT_TRUE(bouncer);
        ASSERT_TRUE(bouncer->grow);
        bouncer->bounces = c.bounces;
        const size_t cutsBefore = cuts().size();
        platform::Ref<ShellScript> shell = drop("Growncer", {-1, surfaceY(-1) + 2});
        // A lively bounce brings the projectile down again for the later contacts that the cases
        // with 3 and 4 bounces need.
        shell->getComponent<platform::CircleCollider2D>()->setBounciness(0.8f);
        int contacts = 0;
        watch(shell, [&](ShellScript& s) { contacts = s.intHelper1; });
        EXPECT_EQ(contacts, c.explodingContact);
        ASSERT_EQ(cuts().size(), cutsBefore + 1);
        // Each bounce grows the crater by 0.7 x the new scale (1.6, then 2.2).
        const float growth = c.explodingContact >= 2 ? 0.7f * 1.6f * (c.explodingContact >= 3 ? 0.7f * 2.2f : 1) : 1;
        // For 4 bounces the growth is 0.7 x 1.6 x 0.7 x 2.2 = 1.12 x 1.54, about 1.72 times the
        // asset's width. For 3 it is 1.12, and an explosion at the first contact leaves the width
        // as it is.
        EXPECT_NEAR(cuts().back().Size->x, bouncer->deformerSize.x * growth, 0.05f);
    }
}

TEST_F(GroundMoverTest, ABouncerIgnoresAContactWithExactlyThePreviousVelocity) {
    startShellBattle();
    auto bouncer = kind("Bouncer");
    platform::Ref<ShellScript> shell = drop("Bouncer", {0, 3}, {1, -2});
    engine->step(); // start-up
    platform::GameObject* ground = platform::GameObject::find("Ground");
    ASSERT_TRUE(ground);
    // Five bounces leave room, so that neither contact made by hand is the exploding one.
    std::static_pointer_cast<Shell_Bouncer>(bouncer)->bounces = 5;
    bouncer->onHitAnything(*shell, ground, nullptr);
    bouncer->onHitAnything(*shell, ground, nullptr); // the same step reports it again
    // One counted contact brings the counter to 2; a 3 would mean that the repeat was counted too.
    EXPECT_EQ(shell->intHelper1, 2);
}

TEST_F(GroundMoverTest, AHammerWithTwoBouncesSlamsTwiceWithOwnIdsThenExplodes) {
    startShellBattle();
    auto hammer = std::dynamic_pointer_cast<Shell_Hammer>(kind("Hammer"));
    ASSERT_TRUE(hammer);
    hammer->bounces = 2;
    const platform::Vector2 enemy = tank(enemyId)->transform().position();
    platform::Ref<ShellScript> shell = drop("Hammer", enemy + platform::Vector2{0, 1.0f});
    std::string ownId;
    // The id is copied out while the hammer lives, since it is compared after the projectile has
    // gone.
    watch(shell, [&](ShellScript& s) { ownId = s.id; }, 15);
    engine->stepSeconds(0.5);
    EXPECT_EQ(cuts().size(), 3u) << "two slams and the explosion";
    const auto& ids = enemyIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
    // rfind() from position 0 can match only at the start, so this asks whether the id begins with
    // the projectile's own id and an underscore. What follows must differ between the slams, or
    // the set above would hold fewer than three.
    EXPECT_EQ(ids[0].rfind(ownId + "_", 0), 0u);
    EXPECT_EQ(ids[1].rfind(ownId + "_", 0), 0u);
    EXPECT_EQ(ids[2], ownId) << "the plain explosion uses the projectile's own id";
}

// The flight time is cut down to whole seconds: 2.2 s preset plus about 0.25 s of falling gives 2,
// and 0.5 s plus the same fall gives 0. That number picks the crater size and multiplies the wait
// before the report.
TEST_F(GroundMoverTest, AGreenSquaresCraterFactorAndReportWaitFollowItsWholeSecondsOfFlight) {
    struct Case {
        float presetFlight; // seconds already flown before a short drop of about 0.25 s
        int wholeSeconds;
    };
    for (const Case& c : std::vector<Case>{{0.5f, 0}, {2.2f, 2}}) {
        SCOPED_TRACE(c.wholeSeconds);
        if (!manager) startShellBattle();
        auto square = std::dynamic_pointer_cast<Shell_GreenSquare>(kind("GreenSquare"));
        ASSERT_TRUE(square);
        const size_t cutsBefore = cuts().size();
        platform::Ref<ShellScript> shell = drop("GreenSquare", {0, surfaceY(0) + 0.4f});
        engine->step(); // start-up: the flight clock starts at 0
        EXPECT_EQ(square->deformerSize, square->deformerSizes[0]);
        // The preset must come after the start-up step, which sets the clock to 0 and would wipe
        // it out.
        shell->floatHelper1 += c.presetFlight;
        // An earlier case leaves this flag set, and the wait below would then end at once.
        tank(playerId)->tankShotIsFinished = false;
        const double goneAt = watch(shell, [](ShellScript&) {});
        ASSERT_EQ(cuts().size(), cutsBefore + 1);
        EXPECT_EQ(*cuts().back().Size, GameVector2(square->deformerSizes[static_cast<size_t>(c.wholeSeconds)].x,
                                                  square->deformerSizes[static_cast<size_t>(c.wholeSeconds)].y));
        EXPECT_FLOAT_EQ(square->turnChangeTimeTemp, square->turnChangeTime * static_cast<float>(c.wholeSeconds));
        EXPECT_TRUE(stepUntil([&] { return tank(playerId)->tankShotIsFinished; }, 10));
        EXPECT_NEAR(engine->time() - goneAt, square->turnChangeTime * static_cast<float>(c.wholeSeconds), 0.05);
        if (c.wholeSeconds == 2) {
            EXPECT_TRUE(log.contains("factor: 2"));
        }
    }
}

// The fuse runs from the first contact and not from the drop, so the time of falling does not
// count.
TEST_F(GroundMoverTest, AGrenadeExplodesTwoSecondsAfterItsFirstContact) {
    startShellBattle();
    platform::Ref<ShellScript> shell = drop("Grenade", {-1, surfaceY(-1) + 0.6f}, {1.5f, 0});
    double contactAt = -1;
    const double goneAt = watch(shell, [&](ShellScript& s) {
        if (s.hitSomething && contactAt < 0) contactAt = engine->time();
    });
    ASSERT_GT(contactAt, 0);
    EXPECT_NEAR(goneAt - contactAt, 2.0, 0.05);
    engine->stepSeconds(0.5);
    EXPECT_EQ(cuts().size(), 1u);
}

TEST_F(GroundMoverTest, AWallRaisesAWallOnTheGroundAndDoesNothingToATank) {
    startShellBattle();
    platform::Ref<ShellScript> onGround = drop("Wall", {0, surfaceY(0) + 0.5f});
    watch(onGround, [](ShellScript&) {});
    // The two waits of 0.2 s stand on either side of the 0.3 s delay: no wall at 0.2 s, a wall at
    // 0.4 s.
    engine->stepSeconds(0.2);
    EXPECT_FALSE(platform::GameObject::find("RaisedWall"));
    engine->stepSeconds(0.2);
    EXPECT_TRUE(platform::GameObject::find("RaisedWall")) << "the wall rises 0.3 s after the explosion";
    EXPECT_EQ(cuts().size(), 1u);

    const size_t idsBefore = enemyIds().size();
    platform::Ref<ShellScript> onTank = drop("Wall", tank(enemyId)->transform().position() + platform::Vector2{0, 0.8f});
    watch(onTank, [](ShellScript&) {});
    engine->stepSeconds(1);
    EXPECT_EQ(cuts().size(), 1u) << "no crater";
    EXPECT_EQ(enemyIds().size(), idsBefore) << "no damage";
    EXPECT_EQ(platform::findObjectsOfType<ShellScript>(true).size(), 0u);
    int walls = 0;
    // The wall of the first half still stands, so a lookup by name would find it whatever the tank
    // hit did. Counting shows whether a second one was added.
    for (auto* o : platform::GameObject::findGameObjectsWithTag("IndestructibleGround")) walls += o->name == "RaisedWall";
    EXPECT_EQ(walls, 1) << "no wall on a tank";
}

} // namespace
