// The muzzle volleys: machine gun, missile load, driven burst and laser volley.
#include "KindBattleFixture.h"

#include "shells/MuzzleVolley.h"
#include "shells/Shell_LaserMachinegun.h"
#include "shells/Shell_MachineGun.h"
#include "shells/Shell_MissileLoad.h"
#include "shells/Shell_SimpleMachineGun.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using platform::Vector2;

// Volley shots are told apart by projectile id, so a shot that starts and lands between two checks
// of a test is still counted.
class MuzzleVolleyTest : public KindBattleFixture {
protected:
    // The times at which new projectiles of the asset started, over `seconds`.
    std::vector<double> appearanceTimes(const std::string& assetName, double seconds) {
        std::vector<double> times;
        std::set<std::string> seen;
        // Projectiles that already have an id are not new. One that was made but not yet started
        // has an empty id here and is counted once it gets its own.
        for (ShellScript* s : projectiles(assetName)) seen.insert(s->id);
        const double start = engine->time();
        while (engine->time() - start < seconds) {
            // Stepping a single frame at a time makes each recorded time exact to one frame.
            engine->stepFrames(1);
            for (ShellScript* s : projectiles(assetName))
                if (!s->id.empty() && seen.insert(s->id).second) times.push_back(engine->time());
        }
        return times;
    }
};

// The extra value is added to the height and pushes x away from zero, with x = 0 counted as
// rightward. Shot 1 of {-3000, 2000} gets 100 and becomes {-3100, 2100}; shot 2 is past the end of
// the two values and starts again at 50.
TEST(MuzzleVolleyPushTest, ExtraPushesTakeTheValuesInTurnAndLeanToTheShotsSide) {
    struct Case {
        Vector2 force;
        std::vector<Vector2> pushes;
    };
    const Case cases[] = {
        {{-3000, 2000}, {{-3050, 2050}, {-3100, 2100}, {-3050, 2050}}},
        {{3000, 2000}, {{3050, 2050}, {3100, 2100}, {3050, 2050}}},
        {{0, 4000}, {{50, 4050}, {100, 4100}, {50, 4050}}},
    };
    for (const Case& c : cases) {
        MuzzleVolley v;
        v.forceVector = c.force;
        v.extraPushes = {50, 100};
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(v.push(i).x, c.pushes[static_cast<size_t>(i)].x) << c.force.x << " shot " << i;
            EXPECT_FLOAT_EQ(v.push(i).y, c.pushes[static_cast<size_t>(i)].y) << c.force.x << " shot " << i;
        }
    }
    // With no extra pushes the force stays as it is, whatever the shot's index.
    MuzzleVolley plain;
    plain.forceVector = {10, 20};
    EXPECT_FLOAT_EQ(plain.push(4).x, 10);
}

TEST_F(MuzzleVolleyTest, MachineGunBulletsLeaveEveryFourTenthsAndOnlyTheLastReports) {
    startShellBattle();
    auto gun = kindOf<Shell_MachineGun>("MachineGun");
    ASSERT_NE(gun, nullptr);
    gun->producingShellsCount = 3;
    gun->subShellsForceValues = {50, 100};
    fire("MachineGun", playerId, 120);
    const auto times = appearanceTimes("SubShell_Bullet", 0.9);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 0.4, 0.02);
    EXPECT_NEAR(times[2] - times[0], 0.8, 0.02);
    EXPECT_TRUE(projectiles("MachineGun").empty()) << "the fired projectile goes at its start-up";
    auto bullets = projectiles("SubShell_Bullet");
    std::vector<bool> flags;
    // projectiles() lists in creation order, so the last flag belongs to the newest bullet.
    for (ShellScript* b : bullets) flags.push_back(b->doNotChangeTurnOnDestroy);
    // Bullets that already landed are gone; the last one, made 0.1 s ago, carries the report.
    ASSERT_FALSE(flags.empty());
    EXPECT_FALSE(flags.back());
    for (size_t i = 0; i + 1 < flags.size(); ++i) EXPECT_TRUE(flags[i]) << i;
    EXPECT_THAT(bullets.back()->gameObject().name, ::testing::StartsWith(resources->getShellAsset("SubShell_Bullet")->shellName));
}

// With no shot to carry the report, the volley itself has to end the turn, or the battle would
// wait for it. The fired projectile goes within three frames, the tank is finished only after
// turnChangeTime, and one message is sent.
TEST_F(MuzzleVolleyTest, AVolleyWithoutItsShotKindStillEndsTheShotOnce) {
    startShellBattle();
    auto gun = kindOf<Shell_MachineGun>("MachineGun");
    gun->subShell = "NoSuchShell";
    fire("MachineGun");
    engine->stepFrames(3);
    EXPECT_TRUE(projectiles("MachineGun").empty());
    EXPECT_FALSE(tank(playerId)->tankShotIsFinished);
    // The 0.05 s on top allows for the frames in which the wait starts and ends.
    engine->stepSeconds(gun->turnChangeTime + 0.05);
    EXPECT_TRUE(tank(playerId)->tankShotIsFinished);
    EXPECT_EQ(countSent<common::duneforge::ShotIsFinishedArgs>(), 1);
}

TEST_F(MuzzleVolleyTest, MissileLoadWaitsAFrameThenSpacesItsMissilesBySecondAndAHalf) {
    startShellBattle();
    auto load = kindOf<Shell_MissileLoad>("MissileLoad");
    ASSERT_NE(load, nullptr);
    load->subShellCount = 3;
    fire("MissileLoad");
    engine->stepFrames(1); // the fired projectile's start-up
    EXPECT_TRUE(projectiles("SubShell_Missile").empty());
    engine->stepFrames(1);
    EXPECT_EQ(projectiles("SubShell_Missile").size(), 1u);
    // The missile seen above has no id yet, so it is still counted here and all three appear. The
    // last comes 2 x 1.5 = 3.0 s after the first, just inside the 3.1 s.
    const auto times = appearanceTimes("SubShell_Missile", 3.1);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 1.5, 0.02);
    EXPECT_NEAR(times[2] - times[1], 1.5, 0.02);
}

TEST_F(MuzzleVolleyTest, DrivenBurstPausesLongerAfterTheMiddleBulletAndDrivesEachBulletAlongItsLine) {
    auto burst = kindOf<Shell_SimpleMachineGun>("SimpleMachineGun");
    ASSERT_NE(burst, nullptr);
    burst->producingShellsCount = 5;
    burst->waitTimeBetweenShots = 0.1f;
    burst->waitTimeBetweenHalfOfShots = 0.5f;
    std::vector<float> waits;
    // waitAfter() needs no battle, so the pauses are checked on the asset alone. Of five bullets
    // the one at index 2 is the middle, and the long pause follows it.
    for (int i = 0; i < 5; ++i) waits.push_back(burst->waitAfter(i));
    EXPECT_THAT(waits, ::testing::ElementsAre(0.1f, 0.1f, 0.5f, 0.1f, 0.1f));

    startShellBattle();
    // A single push of 0 keeps the extra force out of the speeds measured below.
    burst->subShellsForceValues = {0};
    fire("SimpleMachineGun", playerId, 45);
    engine->stepFrames(1);
    auto bullets = projectiles("SubShell_HeavyBullet");
    ASSERT_EQ(bullets.size(), 1u);
    // These bullets bear the name of the tank's object, unlike the machine gun's, whose names
    // start with the shell name.
    EXPECT_EQ(bullets.front()->gameObject().name, tank(playerId)->gameObject().name);
    const Vector2 first = bullets.front()->body()->velocity();
    // Each speed is set after the frame's step; one step of gravity shows in what the step left.
    constexpr float gravityStep = 9.81f * 0.02f + 0.01f;
    // The tolerance is 9.81 x 0.02 + 0.01, about 0.21: one physics step of gravity and a little
    // slack.
    EXPECT_NEAR(first.magnitude(), 18.0f, gravityStep);
    engine->stepFrames(2);
    const Vector2 driven = bullets.front()->body()->velocity();
    // Two frames on, the speed has gone from 18 to 30, so the bullet is driven after its launch
    // and does not just coast.
    EXPECT_NEAR(driven.magnitude(), 30.0f, gravityStep);
    EXPECT_NEAR(driven.x, driven.y, gravityStep) << "along the 45 degree line of the shot";
    EXPECT_TRUE(projectiles("SimpleMachineGun").empty());
}

TEST_F(MuzzleVolleyTest, LaserVolleyLeavesTwoSecondsAfterTheShotWhileTheShellFliesOn) {
    startShellBattle();
    auto lasers = kindOf<Shell_LaserMachinegun>("LaserMachinegun");
    ASSERT_NE(lasers, nullptr);
    lasers->producingShellsCount = 3;
    fire("LaserMachinegun", playerId, 80, 7000);
    engine->stepFrames(1);
    EXPECT_EQ(projectiles("LaserMachinegun").size(), 1u) << "the fired shell flies as an ordinary shell";
    const double startUp = engine->time();
    // The third laser is due about 2.0 + 2 x 0.6 = 3.2 s after the start-up, so 3.5 s is long
    // enough to see all three.
    const auto times = appearanceTimes("SubShell_Laser", 3.5);
    ASSERT_EQ(times.size(), 3u);
    // Started one frame after they were made.
    EXPECT_NEAR(times[0] - startUp, 2.0 + 1.0 / 60, 0.02);
    EXPECT_NEAR(times[1] - times[0], 0.6, 0.02);
    EXPECT_NEAR(times[2] - times[1], 0.6, 0.02);
}

} // namespace
