// The straight flyers: the laser beam, the homing missile and the boomerang.
#include "KindBattleFixture.h"

#include "platform/core/Resources.h"
#include "shells/Shell_Boomrang.h"
#include "shells/Shell_HomingMissile.h"
#include "shells/Shell_SimpleLaser.h"

namespace {

using platform::Vector2;

// Puts the laser beam, the homing missile and the boomerang into a stepped battle and checks their
// motion, their targets and how they end. A kind object from kindOf holds the settings, such as
// bounces or maxFlightTime, so a test changes them before the shell that needs them appears. What
// belongs to one shot sits in its ShellScript: intHelper1 counts a beam's mirrored turns and
// vector2Helper2 holds its flight. Most tests step once so the shell starts up, then step on to
// just before and just after the moment in question, holding the shell by a Ref that turns false
// when it is destroyed.
class StraightFlyerTest : public KindBattleFixture {};

TEST_F(StraightFlyerTest, LaserIsMirroredByTerrainItsBouncesTimesAndEndsAtTheNextContactOrAtATank) {
    struct Case {
        int bounces;
        const char* touched; // "Ground" or a tank tag
        int contacts;        // contacts handed to the beam
        int mirrorsSeen;     // mirrored turns it made
        bool explodes;       // at the last contact
    };
    // With no bounces the first contact ends the beam unturned. With two, the third ground contact
    // is still counted and mirrored before the beam ends, hence 3 turns and not 2. A tank ends it
    // at once, even with both bounces left.
    const Case cases[] = {
        {0, "Ground", 1, 0, true},
        {2, "Ground", 2, 2, false},
        {2, "Ground", 3, 3, true},
        {2, "Enemy", 1, 0, true},
    };
    startShellBattle();
    auto laser = kindOf<Shell_SimpleLaser>("SimpleLaser");
    ASSERT_NE(laser, nullptr);
    for (const Case& c : cases) {
        laser->bounces = c.bounces;
        ShellScript* beam = drop("SimpleLaser", {0, 3});
        beam->shellHelper = ShellHelper({0, 3}, 30, {3000, 1000});
        engine->step(); // start-up
        // Read before the first contact, as each mirrored turn rewrites vector2Helper2 and the
        // checks below need the original flight.
        const Vector2 flight = beam->vector2Helper2;
        auto* touched = groundPiece();
        touched->tag = c.touched;
        const size_t cutsBefore = cuts().size();
        // Calling the hook directly, without physics, gives the beam exactly the number of
        // contacts the case asks for.
        for (int i = 0; i < c.contacts; ++i) laser->onHitAnything(*beam, touched, nullptr);
        EXPECT_EQ(beam->intHelper1, c.mirrorsSeen) << c.bounces << " " << c.touched << " x" << c.contacts;
        // Each turn flips x, so an odd count leaves it reversed and an even one restores it: 3
        // turns give -flight.x, 2 give flight.x.
        const float expectedX = c.mirrorsSeen % 2 ? -flight.x : flight.x;
        EXPECT_FLOAT_EQ(beam->vector2Helper2.x, expectedX);
        EXPECT_FLOAT_EQ(beam->vector2Helper2.y, flight.y) << "the vertical motion is kept";
        const platform::Ref<ShellScript> ref = beam;
        // The beam outlives its last contact by the deforming delay, so the result is read only
        // once that has passed, with 0.05 s to spare.
        engine->stepSeconds(laser->groundDeformingDelay + 0.05);
        EXPECT_EQ(!ref, c.explodes) << c.bounces << " " << c.touched << " x" << c.contacts;
        // Compared with the count from before this case, since craters of earlier cases may still
        // be in the list.
        EXPECT_EQ(cuts().size() > cutsBefore, c.explodes);
        // Only the case that stays within its bounces leaves a beam alive; it is removed here so
        // it can't fly on into the next case.
        if (ref) platform::destroy(&ref->gameObject());
        platform::destroy(touched);
        engine->step();
    }
}

TEST_F(StraightFlyerTest, LaserWaitsHiddenAtTheMuzzleThenFliesStraightAtSpeedTwentyFive) {
    startShellBattle();
    fire("SimpleLaser", playerId, 30, 6000);
    engine->step();
    auto beams = projectiles("SimpleLaser");
    ASSERT_EQ(beams.size(), 1u);
    const platform::Ref<ShellScript> beam = beams.front();
    const Vector2 muzzle = beam->transform().position();
    // This check at 1.9 s and the one 0.2 s later enclose the two-second wait: kinematic and
    // unmoved before it, moving under its own velocity after it.
    engine->stepSeconds(1.9);
    ASSERT_TRUE(beam);
    EXPECT_NEAR(Vector2::distance(beam->transform().position(), muzzle), 0, 1e-3f) << "held at the muzzle";
    EXPECT_TRUE(beam->body()->isKinematic());
    engine->stepSeconds(0.2);
    ASSERT_TRUE(beam);
    EXPECT_FALSE(beam->body()->isKinematic());
    const Vector2 v = beam->body()->velocity();
    EXPECT_NEAR(v.magnitude(), 25.0f, 0.3f);
    EXPECT_NEAR(std::atan2(v.y, v.x) * 57.29578f, 30, 1.0f);
}

TEST_F(StraightFlyerTest, ALaserWithoutAMuzzleRecordFliesTheWayItFaces) {
    startShellBattle();
    // Created directly and not through fire(), so only the 30 degrees given here can set the
    // direction of flight.
    ShellScript* beam = ShellScript::create(resources->getShellAsset("SimpleLaser"), {0, 3}, 30, shellTank(playerId));
    const platform::Ref<ShellScript> ref = beam;
    engine->stepSeconds(2.0 + 0.1);
    ASSERT_TRUE(ref);
    const Vector2 v = ref->body()->velocity();
    EXPECT_NEAR(v.magnitude(), 25.0f, 0.3f);
    EXPECT_NEAR(std::atan2(v.y, v.x) * 57.29578f, 30, 1.0f);
}

TEST_F(StraightFlyerTest, HomingTargetIsTheLowestIdLivingTankOfTheOtherSideElseTheFirstListed) {
    startShellBattle(2);
    // The player's side is 11 and 21; the other side 22 and 23.
    ShellTank* shooter = shellTank(playerId);
    // The shooter itself comes first and a team mate last, so the choice must skip its own side
    // wherever it stands in the list.
    std::vector<ShellTank*> listed{shellTank(playerId), shellTank(22), shellTank(23), shellTank(21)};
    struct Case {
        float health22, health23;
        int target;
    };
    // With 22 dead the missile takes 23. With both dead it still gets a target, 22, the first
    // listed tank of the other side, and not null.
    const Case cases[] = {{100, 100, 22}, {0, 100, 23}, {100, 0, 22}, {0, 0, 22}};
    for (const Case& c : cases) {
        tank(22)->health = c.health22;
        tank(23)->health = c.health23;
        ShellTank* chosen = Shell_HomingMissile::chooseTarget(listed, *shooter);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->playerId(), c.target) << c.health22 << " " << c.health23;
    }
    // An enemy's missile goes for the player's side.
    tank(22)->health = 100;
    EXPECT_EQ(Shell_HomingMissile::chooseTarget(listed, *shellTank(22))->playerId(), playerId);
}

TEST_F(StraightFlyerTest, HomingMissileTurnsTowardTheTargetAndFliesAtSpeedTen) {
    startShellBattle();
    auto homing = kindOf<Shell_HomingMissile>("HomingMissile");
    ASSERT_NE(homing, nullptr);
    fire("HomingMissile", playerId, 70, 7000);
    engine->step();
    auto missiles = projectiles("HomingMissile");
    ASSERT_EQ(missiles.size(), 1u);
    const platform::Ref<ShellScript> missile = missiles.front();
    const Vector2 target = tank(enemyId)->transform().position();
    EXPECT_FLOAT_EQ(missile->vector3Helper1.x, target.x);
    // Past the wait before following, the missile gets another 0.6 s to come round to the target
    // before its heading is measured.
    engine->stepSeconds(homing->waitTimeBeforeFollowingEnemy + 0.5 + 0.1);
    ASSERT_TRUE(missile);
    const Vector2 v = missile->body()->velocity();
    EXPECT_NEAR(v.magnitude(), 10.0f, 0.25f);
    const Vector2 toTarget = (target - missile->transform().position()).normalized();
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.95 allows
    // a heading about 18 degrees off.
    EXPECT_GT(Vector2::dot(v.normalized(), toTarget), 0.95f);
}

TEST_F(StraightFlyerTest, AHomingMissileThatNeverArrivesBurstsWhenItsFlightTimeRunsOut) {
    startShellBattle();
    auto homing = kindOf<Shell_HomingMissile>("HomingMissile");
    homing->maxFlightTime = 1.5f;
    // A target point high above: the missile climbs toward it and touches nothing.
    auto* mark = platform::GameObject::create("Mark");
    // The tag makes this object the missile's aim in place of the enemy tank.
    mark->tag = "TargetShell";
    mark->transform().setPosition({-4, 25});
    fire("HomingMissile", playerId, 90, 5000);
    engine->step();
    const platform::Ref<ShellScript> missile = projectiles("HomingMissile").front();
    const size_t before = cuts().size();
    engine->stepSeconds(1.4);
    EXPECT_TRUE(missile);
    // Total flight is now past the 1.5 s limit, and the deforming delay is added because the shell
    // is destroyed only after it.
    engine->stepSeconds(0.2 + homing->groundDeformingDelay);
    EXPECT_FALSE(missile);
    EXPECT_EQ(cuts().size(), before + 1) << "an in-air burst files its crater";
    EXPECT_EQ(tank(enemyId)->health, 100.0f);
}

TEST_F(StraightFlyerTest, BoomerangKeepsAMarginOfTwoAndIsPulledBackTowardItsShooter) {
    startShellBattle();
    auto boomerang = kindOf<Shell_Boomrang>("Boomrang");
    ASSERT_NE(boomerang, nullptr);
    auto plain = resources->getShellAsset("Simple");
    const float plainMargin = plain->xOffsetForOutOfScreenDestroy;
    // Zeroed first, so the 2 expected below can only have been set by firing the shell.
    boomerang->xOffsetForOutOfScreenDestroy = 0;
    fire("Boomrang", playerId, 45, 6000);
    engine->step();
    EXPECT_FLOAT_EQ(boomerang->xOffsetForOutOfScreenDestroy, 2.0f);
    // The plain shell's margin must stay as it was: the boomerang changes its own asset, not a
    // value shared by all shells.
    EXPECT_FLOAT_EQ(plain->xOffsetForOutOfScreenDestroy, plainMargin);
    const platform::Ref<ShellScript> shell = projectiles("Boomrang").front();
    engine->stepSeconds(0.2 + 0.9 + 0.05);
    ASSERT_TRUE(shell);
    const float vx = shell->body()->velocity().x;
    engine->stepSeconds(0.2);
    ASSERT_TRUE(shell);
    // Only a falling x velocity is required; the shell need not have turned back yet.
    EXPECT_LT(shell->body()->velocity().x, vx) << "pulled back toward the shooter on the left";
}

} // namespace
