/*
 * Checks the damage factor a projectile carries, as set by turbo mode at its start-up and doubled
 * by pickups it passes, and the daily mission messages that doublers and critical hits send. The
 * doubler tests place pickups above level ground, let a shell fall through them and read its
 * factor just before it lands. Critical hits are made by calling damageTank directly. Messages are
 * counted with countSent, which consumes the frames it reads, so a later count covers only what
 * was sent since the one before.
 */
#include "ShellFixture.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "battle/PickupTemplates.h"
#include "shells/DamageDoubler.h"

using namespace common::duneforge;

namespace {

class ShellFactorTest : public ShellFixture {
protected:
    // The battle's doubler pickup at `at`.
    ::DamageDoubler* placeDoubler(platform::Vector2 at) {
        // The builders must be registered before the pickup's prefab is instantiated.
        PickupTemplates::registerBuilders();
        platform::GameObject* pickup = platform::Resources::instantiate(manager->damageDoublerPrefab);
        EXPECT_TRUE(pickup);
        pickup->transform().setPosition(at);
        auto doublers = pickup->getComponentsInChildren<::DamageDoubler>();
        EXPECT_EQ(doublers.size(), 1u);
        return doublers.empty() ? nullptr : doublers.front();
    }
    // Drops a shell through the pickups above x = 0 and returns its factor once it has fallen past
    // them (before it lands).
    float factorAfterFalling(int shooter = playerId) {
        platform::Ref<ShellScript> shell = drop("Simple", {0, surfaceY(0) + 6}, {0, 0}, shooter);
        // The fall starts 6 above the ground and is read below 1, so pickups must sit in between,
        // as the heights of 2.5 to 4 used here do. A shell that vanishes early ends the wait and
        // gives -1.
        EXPECT_TRUE(stepUntil([&] { return !shell || shell->position().y < surfaceY(0) + 1; }, 5));
        return shell ? shell->damageFactor : -1;
    }
    void criticalHit(const std::string& bulletId, int shooter, int target) {
        auto& object = tank(target)->gameObject();
        auto* critical = object.transform().find(ShellKind::criticalHitColliderName)->gameObject().getComponent<platform::Collider2D>();
        kind("Simple")->damageTank(shellTank(shooter), bulletId, nullptr, &object, tank(target)->transform().position(), 1,
                                   critical, 1);
    }
};

TEST_F(ShellFactorTest, ADoublerDoublesAPassingShellOnceAndReportsTheMissionOnceABattle) {
    startShellBattle();
    placeDoubler({0, surfaceY(0) + 4});
    placeDoubler({0, surfaceY(0) + 2.5f});
    // Two doublers are passed, but the factor is 2 and not 4. The second shell is doubled as well,
    // so a pickup is not used up by the first.
    EXPECT_FLOAT_EQ(factorAfterFalling(), 2);
    EXPECT_FLOAT_EQ(factorAfterFalling(), 2);
    engine->stepSeconds(1);
    EXPECT_EQ(countSent<TakenDailyMissionDamageDoublerArgs>(), 1);
}

TEST_F(ShellFactorTest, TheUndoubledKindKeepsItsFactorButStillReportsTheMission) {
    startShellBattle();
    // Changes the shared kind, so the shell dropped below carries this id.
    kind("Simple")->id = ShellKind::undoubledShellId;
    placeDoubler({0, surfaceY(0) + 3});
    EXPECT_FLOAT_EQ(factorAfterFalling(), 1);
    EXPECT_EQ(countSent<TakenDailyMissionDamageDoublerArgs>(), 1);
}

TEST_F(ShellFactorTest, AnEnemyShellIsDoubledWithoutAMissionReport) {
    startShellBattle();
    placeDoubler({0, surfaceY(0) + 3});
    EXPECT_FLOAT_EQ(factorAfterFalling(enemyId), 2);
    EXPECT_EQ(countSent<TakenDailyMissionDamageDoublerArgs>(), 0);
}

TEST_F(ShellFactorTest, TurboModeSetsTheFactorByTheTeamSizeAtStartUpAndADoublerDoublesIt) {
    TurboModeData turbo;
    turbo.turboModeDamageFactor1VS1 = 1.5f;
    turbo.turboModeDamageFactor2VS2 = 1.25f;
    resources->gameDetails.turboModeData = turbo;
    hud.turbo = true;
    startShellBattle();
    ShellScript* handed = drop("Simple", {0, 8});
    handed->damageFactor = 4; // a parent's factor set before the start-up is replaced
    // The start-up runs in this frame and sets the turbo factor, so a value given earlier is lost.
    engine->step();
    EXPECT_FLOAT_EQ(handed->damageFactor, 1.5f);
    platform::destroy(&handed->gameObject());
    placeDoubler({0, surfaceY(0) + 3});
    // Turbo mode gives 1.5 at start-up and the doubler makes it 1.5 * 2 = 3.
    EXPECT_FLOAT_EQ(factorAfterFalling(), 3);
}

TEST_F(ShellFactorTest, TurboModeInATwoASideMatchUsesTheTwoASideFactor) {
    TurboModeData turbo;
    turbo.turboModeDamageFactor1VS1 = 1.5f;
    turbo.turboModeDamageFactor2VS2 = 1.25f;
    resources->gameDetails.turboModeData = turbo;
    hud.turbo = true;
    startShellBattle(2);
    ShellScript* shell = drop("Simple", {0, 8});
    engine->step();
    EXPECT_FLOAT_EQ(shell->damageFactor, 1.25f);
}

TEST_F(ShellFactorTest, TheCriticalHitMissionIsReportedOnceABattleOnlyForThePlayersShotsOutsideTheTutorial) {
    startShellBattle(1, 20, 1000);
    // The enemy's shot comes first to show that it doesn't use up the one report a battle allows.
    criticalHit("enemy_shot", enemyId, playerId);
    EXPECT_EQ(countSent<TakenDailyMissionCriticalHitArgs>(), 0);
    criticalHit("first", playerId, enemyId);
    criticalHit("second", playerId, enemyId);
    EXPECT_EQ(countSent<TakenDailyMissionCriticalHitArgs>(), 1);
    EXPECT_TRUE(log.contains(ShellKind::sendCriticalHitLog));
}

TEST_F(ShellFactorTest, TheTutorialSendsNoCriticalHitMission) {
    startShellBattle(1, 20, 1000);
    manager->isTutorial = true;
    criticalHit("tutorial", playerId, enemyId);
    EXPECT_EQ(countSent<TakenDailyMissionCriticalHitArgs>(), 0);
    // The flag stays unset as well, so a tutorial hit isn't recorded as the battle's critical hit.
    EXPECT_FALSE(ShellBattle::instance->takenCriticalHit);
}

TEST_F(ShellFactorTest, ACriticalHitMissionMadeWhileReconnectingIsSentOnceConnected) {
    startShellBattle(1, 20, 1000);
    link.open = false;
    criticalHit("offline", playerId, enemyId);
    // While the link is closed the report is kept as an action to run later, and nothing is sent.
    EXPECT_EQ(link.waiting.size(), 1u);
    EXPECT_EQ(countSent<TakenDailyMissionCriticalHitArgs>(), 0);
    link.open = true;
    // The list is moved out before the loop, so an action that queued another one would not change
    // the vector being walked.
    auto waiting = std::move(link.waiting);
    for (auto& action : waiting) action();
    EXPECT_EQ(countSent<TakenDailyMissionCriticalHitArgs>(), 1);
}

} // namespace
