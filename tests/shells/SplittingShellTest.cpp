/*
 * Covers shells that split in flight, at a contact or at start-up, and the hand-over of the shot's
 * report to one of their sub-shells. A test drops the parent, steps until the first sub-shell
 * exists and then checks number, names, damage and pushes. The roles need one more step:
 * doNotChangeTurnOnDestroy is settled only after the frame of the split, so it must not be read
 * earlier. Sub-shell damage is written into the shared sub-shell asset, which is why tests read it
 * there. A parent that is gone before it splits has to end the shot itself.
 */
#include "MoverFixture.h"

#include "shells/ShellHelper.h"
#include "shells/Shell_Cluster.h"
#include "shells/Shell_Multinade.h"
#include "shells/Shell_VolcanicStone.h"
#include "shells/Shell_Volcano.h"
#include "shells/SubShellSpread.h"

#include <set>

using namespace common::duneforge;

namespace {

class SplittingShellTest : public MoverFixture {
protected:
    platform::GameObject* ground() const { return platform::GameObject::find("Ground"); }
    // Steps until a projectile of `kind` exists (at most `seconds`).
    bool stepUntilSpawned(const std::shared_ptr<AbsShell>& kind, double seconds) {
        return stepUntil([&] { return !projectilesOf(kind).empty(); }, seconds);
    }
};

TEST_F(SplittingShellTest, AMultinadeSplitsOnceTwoSecondsAfterItsFirstContactAndHandsTheReportToItsLastSubShell) {
    startShellBattle();
    // This is the row the Multinade's sub-shells draw on: the 17 turns up again in the sub-shell
    // asset below.
    weaponRow(5).childDamage = 17;
    // The cast gives null if the kind is of another class, hence the check after it.
    auto multinade = std::dynamic_pointer_cast<Shell_Multinade>(kind("Multinade"));
    ASSERT_TRUE(multinade);
    auto sub = asset("SubShell_Multinade");
    platform::Ref<ShellScript> grenade = drop("Multinade", {0, surfaceY(0) + 0.5f});
    engine->step();
    ASSERT_TRUE(stepUntil([&] { return grenade && grenade->hitSomething; }, 2));
    const double contactAt = engine->time();
    // A second contact before the split only sounds.
    multinade->onHitAnything(*grenade, ground(), nullptr);
    ASSERT_TRUE(stepUntilSpawned(sub, 3));
    EXPECT_NEAR(engine->time() - contactAt, 2.0, 0.05);
    EXPECT_FLOAT_EQ(static_cast<float>(sub->damage), 17);
    EXPECT_EQ(static_cast<int>(sub->damageRange), static_cast<int>(multinade->damageRange));

    engine->step(); // the split's own frame is over: the role moves now
    const auto subs = projectilesOf(sub);
    ASSERT_EQ(subs.size(), static_cast<size_t>(multinade->subShellCount));
    // Exactly one sub-shell may report, or the shot would be reported several times. Writing i + 1
    // on the left keeps the unsigned size from wrapping on an empty list.
    for (size_t i = 0; i + 1 < subs.size(); ++i) EXPECT_TRUE(subs[i]->doNotChangeTurnOnDestroy) << i;
    EXPECT_FALSE(subs.back()->doNotChangeTurnOnDestroy) << "the last sub-shell reports";
    engine->step();
    EXPECT_FALSE(grenade) << "the grenade explodes where it lies";
    engine->stepSeconds(1);
    // There may be fewer by now, as some can have exploded. More than the count would mean another
    // split.
    EXPECT_LE(projectilesOf(sub).size(), static_cast<size_t>(multinade->subShellCount)) << "no second split";
}

TEST_F(SplittingShellTest, SubShellDamageComesFromTheParentsRowOrIsTwoWithoutOne) {
    startShellBattle();
    // No row for the Breaker: its sub-shells carry 2.
    platform::Ref<ShellScript> breaker = drop("Breaker", {0, surfaceY(0) + 0.4f});
    auto sub = asset("SubShell_Breaker");
    ASSERT_TRUE(stepUntilSpawned(sub, 2));
    EXPECT_FLOAT_EQ(static_cast<float>(sub->damage), ShellKind::missingWeaponDamage);
    EXPECT_EQ(projectilesOf(sub).size(), 4u);

    // A nested volcano's sub-shells take the grandparent kind's grand-child damage.
    weaponRow(10).grandChildDamage = 7;
    weaponRow(14).childDamage = 30;
    auto volcano = std::dynamic_pointer_cast<Shell_Volcano>(kind("Volcano"));
    ASSERT_TRUE(volcano);
    // On its own the volcano uses the child damage of its own row, 30.
    EXPECT_FLOAT_EQ(volcano->subShellDamage(), 30);
    volcano->isSubshell = true;
    // As a sub-shell it looks up the kind named here and takes that row's grand-child damage, 7.
    volcano->grandParentShell = "Breaker";
    EXPECT_FLOAT_EQ(volcano->subShellDamage(), 7);
}

TEST_F(SplittingShellTest, AClusterHittingATankBeforeItsBurstExplodesWithDamageAndDoesNotSplit) {
    startShellBattle();
    auto sub = asset("SubShell_Cluster");
    const platform::Vector2 enemy = tank(enemyId)->transform().position();
    // Cleared so that the last check waits for a report of this very shell.
    tank(playerId)->tankShotIsFinished = false;
    // Just above the tank, so the cluster falls onto it before its burst is due.
    platform::Ref<ShellScript> cluster = drop("Cluster", enemy + platform::Vector2{0, 0.6f});
    std::string id;
    // The id is copied while the shell lives. After the hit the object is gone, and only the copy
    // can be looked up in the enemy's damage list.
    watch(cluster, [&](ShellScript& s) { id = s.id; }, 2);
    engine->stepSeconds(1);
    EXPECT_TRUE(projectilesOf(sub).empty());
    EXPECT_EQ(cuts().size(), 1u);
    EXPECT_NE(std::find(enemyIds().begin(), enemyIds().end(), id), enemyIds().end());
    EXPECT_TRUE(stepUntil([&] { return tank(playerId)->tankShotIsFinished; }, 5)) << "the cluster reports itself";
}

// The parameter is the number of sub-shells the cluster throws.
class ClusterBurstTest : public SplittingShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClusterBurstTest, ABurstInTheAirThrowsItsCountAndTheFirstSubShellTakesTheReport) {
    const int count = GetParam();
    startShellBattle();
    auto cluster = std::dynamic_pointer_cast<Shell_Cluster>(kind("Cluster"));
    ASSERT_TRUE(cluster);
    // Written into the shared kind before the drop, so the shell bursts with this count.
    cluster->producingShellsCount = count;
    auto sub = asset("SubShell_Cluster");
    // Starts 4 units up and still rising, so the burst comes in the air and not at a contact.
    platform::Ref<ShellScript> shell = drop("Cluster", {-1, surfaceY(-1) + 4}, {2, 3});
    ASSERT_TRUE(stepUntilSpawned(sub, 1));
    // Read before the next steps, because the parent is removed two frames later.
    const platform::Vector2 burst = shell->position();
    const auto subs = projectilesOf(sub);
    ASSERT_EQ(subs.size(), static_cast<size_t>(count));
    // The number in the name shows that the list is in the order of throwing, on which the two
    // role checks below rely.
    for (int i = 0; i < count; ++i) EXPECT_EQ(subs[static_cast<size_t>(i)]->gameObject().name, sub->shellName + std::to_string(i));
    engine->step();
    EXPECT_FALSE(subs[0]->doNotChangeTurnOnDestroy);
    EXPECT_TRUE(subs[1]->doNotChangeTurnOnDestroy);
    engine->step();
    EXPECT_FALSE(shell);
    // The crater is recorded a little after the parent is gone.
    engine->stepSeconds(0.15);
    ASSERT_GE(cuts().size(), 1u) << "the burst records its crater";
    EXPECT_NEAR(cuts()[0].Position->x, burst.x, 0.1f);
    EXPECT_TRUE(enemyIds().empty() && tank(playerId)->damages.empty()) << "a burst in the air deals no damage";
}

INSTANTIATE_TEST_SUITE_P(Counts, ClusterBurstTest, ::testing::Values(4, 5));

TEST_F(SplittingShellTest, InTurboModeSubShellsCarryTheTurboFactorEvenWhenTheParentWasDoubled) {
    hud.turbo = true;
    TurboModeData turbo;
    // The two factors differ, so the 1.5 below also shows that the one for a duel was chosen.
    turbo.turboModeDamageFactor1VS1 = 1.5f;
    turbo.turboModeDamageFactor2VS2 = 1.25f;
    resources->gameDetails.turboModeData = turbo;
    startShellBattle();
    auto sub = asset("SubShell_Cluster");
    platform::Ref<ShellScript> shell = drop("Cluster", {-1, surfaceY(-1) + 4}, {2, 3});
    engine->step();
    ASSERT_FLOAT_EQ(shell->damageFactor, 1.5f);
    // 1.5 * 2 = 3, the value the parent hands on at the burst.
    shell->damageFactor *= 2; // a damage doubler on the way
    ASSERT_TRUE(stepUntilSpawned(sub, 1));
    for (ShellScript* s : projectilesOf(sub)) EXPECT_FLOAT_EQ(s->damageFactor, 3.0f) << "handed on";
    engine->step();
    // The sub-shell's own start-up sets the factor for the mode again, so the 3 lasts only until
    // the next step.
    for (ShellScript* s : projectilesOf(sub)) EXPECT_FLOAT_EQ(s->damageFactor, 1.5f) << "replaced at start-up";
}

TEST_F(SplittingShellTest, AnUmbrellaTouchedTwiceHopsAndOpensOneRing) {
    startShellBattle();
    auto umbrella = kind("Umbrella");
    auto sub = asset("SubShell_Umbrella");
    platform::Ref<ShellScript> shell = drop("Umbrella", {0, surfaceY(0) + 1});
    engine->step();
    const platform::Vector2 start = shell->position();
    umbrella->onHitAnything(*shell, &enemyObject(), nullptr); // the tank's trigger ...
    // Both calls come in the same frame, without a step between them, as when a tank's two
    // colliders are met together. The second must not open another ring, so 7 and not 14
    // sub-shells are expected.
    umbrella->onHitAnything(*shell, ground(), nullptr);       // ... and its collider at once
    ASSERT_TRUE(stepUntilSpawned(sub, 1.5));
    const auto ring = projectilesNamed("umbrella ");
    ASSERT_EQ(ring.size(), 7u);
    EXPECT_EQ(projectilesOf(sub).size(), 7u);
    engine->step();
    for (size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ring[i]->gameObject().name, "umbrella " + std::to_string(i));
        const platform::Vector2 push = SubShellSpread::umbrellaPush(static_cast<int>(i));
        const platform::Vector2 v = ring[i]->body()->velocity();
        // Pushes of 1 or less sideways are practically vertical, so the sign of their velocity
        // says nothing.
        if (std::abs(push.x) > 1) {
            EXPECT_EQ(v.x > 0, push.x > 0);
        }
        EXPECT_GT(ring[i]->position().y, start.y + 3) << "the ring opens above the contact";
    }
    engine->stepSeconds(0.1);
    EXPECT_FALSE(shell);
}

TEST_F(SplittingShellTest, RollerClusterPushesBothRollersTowardTheOtherTeam) {
    struct Case {
        int shooter;
        float direction;
    };
    for (const Case& c : std::vector<Case>{{playerId, 1}, {enemyId, -1}}) {
        SCOPED_TRACE(c.shooter);
        // Only the first round starts a battle; the second goes on in the same one.
        if (!manager) startShellBattle();
        auto roller = asset("SubShell_Roller"), rev = asset("SubShell_RevRoller");
        platform::Ref<ShellScript> shell = drop("RollerCluster", {0, surfaceY(0) + 5}, {}, c.shooter);
        ASSERT_TRUE(stepUntilSpawned(rev, 1.5));
        engine->stepSeconds(0.05); // a physics step or two: the pushes act
        ASSERT_EQ(projectilesOf(roller).size(), 1u);
        ASSERT_EQ(projectilesOf(rev).size(), 1u);
        // Multiplying by the direction lets one check serve both sides: a velocity of -2 with
        // direction -1 gives 2, which is above 0.
        EXPECT_GT(projectilesOf(roller)[0]->body()->velocity().x * c.direction, 0);
        EXPECT_GT(projectilesOf(rev)[0]->body()->velocity().x * c.direction, 0);
        // Clears the field, or the leftover rollers would break the counts of one in the second
        // round.
        for (ShellScript* s : platform::findObjectsOfType<ShellScript>(true)) platform::destroy(&s->gameObject());
        engine->step();
    }
}

TEST_F(SplittingShellTest, ARollerClusterGoneBeforeItsBurstEndsTheShotItself) {
    startShellBattle();
    auto rollerCluster = kind("RollerCluster");
    // The kind normally leaves the report to its rollers. Without this flag the test would only
    // show an ordinary removal.
    ASSERT_TRUE(rollerCluster->doNotChangeTurnOnDestroy);
    tank(playerId)->tankShotIsFinished = false;
    platform::Ref<ShellScript> shell = drop("RollerCluster", {0, surfaceY(0) + 5});
    // Too early for the burst, so there are no rollers that could report.
    engine->stepSeconds(0.3);
    platform::destroy(&shell->gameObject());
    EXPECT_TRUE(stepUntil([&] { return tank(playerId)->tankShotIsFinished; }, 5));
    EXPECT_TRUE(projectilesOf(asset("SubShell_Roller")).empty());
    // Time enough for a second report, which the count would catch.
    engine->stepSeconds(3);
    EXPECT_EQ(countSent<ShotIsFinishedArgs>(), 1);
}

TEST_F(SplittingShellTest, AVolcanicStoneDamagesAtEachContactWithANewIdAndEndsAtItsLast) {
    startShellBattle();
    auto stone = std::dynamic_pointer_cast<Shell_VolcanicStone>(kind("VolcanicStone"));
    ASSERT_TRUE(stone);
    ASSERT_EQ(stone->bounces, 3);
    auto sub = asset("SubShell_VolcanicStone");
    platform::Ref<ShellScript> shell = drop("VolcanicStone", {0, surfaceY(0) + 3});
    engine->step();
    // The id is made at start-up, so it can only be read after the first step.
    const std::string own = shell->id;
    platform::GameObject& enemy = enemyObject();
    for (int contact = 0; contact < 3; ++contact) {
        // Each contact gets a velocity of its own, 1, 2 and 3 sideways, because a contact with an
        // unchanged velocity is not counted again.
        shell->body()->setVelocity({1.0f + static_cast<float>(contact), -3});
        stone->onHitAnything(*shell, &enemy, nullptr);
        // The fourth call in all, yet only three damages, three cuts and six sub-shells may
        // result.
        if (contact == 0) stone->onHitAnything(*shell, &enemy, nullptr); // the same velocity again
    }
    ASSERT_EQ(enemyIds().size(), 3u);
    // A set drops duplicates, so a size of 3 proves the ids differ.
    EXPECT_EQ(std::set<std::string>(enemyIds().begin(), enemyIds().end()).size(), 3u);
    // rfind from position 0 can only match at the very start, so this tests for the prefix: the
    // shell's own id, an underscore and something more for each contact.
    for (const auto& id : enemyIds()) EXPECT_EQ(id.rfind(own + "_", 0), 0u) << id;
    EXPECT_EQ(cuts().size(), 3u);
    EXPECT_EQ(projectilesOf(sub).size(), 6u) << "two sub-shells a contact";
    engine->step();
    EXPECT_FALSE(shell) << "removed at the third contact";
}

TEST_F(SplittingShellTest, AShotgunSplitsAtStartUpAroundTheMuzzleForceAndItsFirstPelletReports) {
    startShellBattle();
    auto pellet = asset("SubShell_Pellet");
    platform::Ref<ShellScript> shell = drop("Shotgun", {-3, surfaceY(-3) + 1});
    // Put in by hand, because a dropped shell did not come out of a muzzle. It has to be there
    // before the first step, since the start-up splits around this force.
    shell->shellHelper = ShellHelper({-3, 0}, 45, {3000, 3000});
    engine->step(); // start-up: the pellets
    const auto pellets = projectilesNamed("shotgun ");
    ASSERT_EQ(pellets.size(), 5u);
    EXPECT_EQ(projectilesOf(pellet).size(), 5u);
    engine->step();
    EXPECT_FALSE(pellets[0]->doNotChangeTurnOnDestroy);
    // Only the first pellet reports; the other four stay silent.
    for (size_t i = 1; i < pellets.size(); ++i) EXPECT_TRUE(pellets[i]->doNotChangeTurnOnDestroy);
    // Lower pellets first: e runs -150 ... 90 on both axes.
    EXPECT_LT(pellets[0]->body()->velocity().y, pellets[4]->body()->velocity().y);
    engine->step();
    EXPECT_FALSE(shell);
    EXPECT_TRUE(cuts().empty()) << "the shell goes without explosion";
}

} // namespace
