/*
 * Checks what a shell kind does for its shells and sub-shells: looking up damage, handing on the
 * damage factor, adding sounds and clearing up at an explosion. Most tests call these operations
 * directly on dropped shells, so they need no flight or contact. The last one takes the whole path
 * instead, from the server's shot event through the fired shell to the report. Tests with live
 * shells start the battle first, while the damage lookup works on the weapon table and the assets
 * alone.
 */
#include "ShellFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/CircleCollider2D.h"
#include "shells/DamageDoubler.h"

using namespace common::duneforge;

namespace {

class ShellKindOperationsTest : public ShellFixture {};

TEST_F(ShellKindOperationsTest, SubShellDamageComesFromTheParentsRowOrIsTwoWithoutOne) {
    Weapon row;
    row.id = 8;
    row.damage = 30;
    row.childDamage = 12;
    row.grandChildDamage = 5;
    // Replaces the whole table, so that id 99 surely has no row.
    resources->gameDetails.weapons = {row};
    struct Case {
        int id;
        DamageType type;
        float expected;
    };
    // The three figures differ, so reading the wrong column would show. Id 99 falls back to 2.
    const std::vector<Case> cases{{8, DamageType::DAMAGE, 30},
                                  {8, DamageType::CHILD_DAMAGE, 12},
                                  {8, DamageType::GRAND_CHILD_DAMAGE, 5},
                                  {99, DamageType::CHILD_DAMAGE, 2}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ShellKind::getShellDamage(c.id, c.type), c.expected) << c.id;

    // The set-up writes into the shared sub-shell asset: every later projectile of it sees the values.
    auto parent = kind("Simple");
    parent->id = 8;
    parent->damageRange = 150;
    auto sub = asset("SubShell_Bomb");
    // Damage comes from the parent's row, here id 8 and so 12, while the range is copied from the
    // parent itself.
    parent->setUpSubShellDamage(*sub, DamageType::CHILD_DAMAGE);
    EXPECT_FLOAT_EQ(sub->damage, 12);
    EXPECT_EQ(static_cast<int>(sub->damageRange), 150);
    EXPECT_FLOAT_EQ(kind("SubShell_Bomb")->damage, 12);
}

TEST_F(ShellKindOperationsTest, AParentHandsOnlyADoubledFactorToItsSubShells) {
    startShellBattle();
    auto simple = kind("Simple");
    ShellScript* parent = drop("Simple", {0, 8});
    ShellScript* sub = drop("SubShell_Bomb", {0, 8});
    // The parent's factor is still 1, so the sub-shell stays at 1.
    simple->setSubShellsDamageDoubler(*parent, sub);
    EXPECT_FLOAT_EQ(sub->damageFactor, 1);
    parent->damageFactor = 2;
    simple->setSubShellsDamageDoubler(*parent, sub);
    EXPECT_FLOAT_EQ(sub->damageFactor, 2);
    // This overload sets the factor and does not multiply: 2 becomes 3, not 6.
    simple->setSubShellsDamageDoubler(3, &sub->gameObject());
    EXPECT_FLOAT_EQ(sub->damageFactor, 3);
    // A factor below 1 is ignored, so the 3 from the call before stays.
    simple->setSubShellsDamageDoubler(0.5f, &sub->gameObject());
    EXPECT_FLOAT_EQ(sub->damageFactor, 3);
    simple->setSubShellsDamageDoubler(4, nullptr); // no sub-shell: nothing
}

TEST_F(ShellKindOperationsTest, AnAudioSourceIsAddedAndPlayedOnlyWithAShellAndAClip) {
    startShellBattle();
    auto simple = kind("Simple");
    ShellScript* shell = drop("Simple", {0, 8});
    simple->addAudioSourceToShell(shell, "", true);
    EXPECT_FALSE(shell->getComponent<platform::AudioSource>());
    // Must return without touching anything. The checks below only concern the call after it.
    simple->addAudioSourceToShell(nullptr, "Sounds/Shells/Shot", true);
    simple->addAudioSourceToShell(shell, "Sounds/Shells/Shot", true);
    auto* source = shell->getComponent<platform::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->clip);
}

TEST_F(ShellKindOperationsTest, AnExplosionRemovesItsDoomedPartsAtOnceAndSetsItsSparedPartsFree) {
    startShellBattle();
    ShellScript* shell = drop("Simple", {0, 8});
    auto* doomed = platform::GameObject::create("Trail", &shell->transform());
    doomed->tag = ShellKind::destroyOnExplodeTag;
    auto* spared = platform::GameObject::create("Smoke", &shell->transform());
    spared->tag = ShellKind::spareOnExplodeTag;
    // These references turn false once their object is destroyed, whereas the raw pointers above
    // would dangle.
    platform::Ref<platform::GameObject> d = doomed, s = spared;
    platform::Ref<ShellScript> held = shell;
    // The 0.5 second delay applies to the shell only. Its tagged children are dealt with at once,
    // which is why the shell is still there after the next step.
    kind("Simple")->destroyShell(*shell, 0.5f);
    engine->step();
    EXPECT_FALSE(d);
    ASSERT_TRUE(s);
    // Detached from the shell, since a child would be destroyed along with it.
    EXPECT_EQ(s->transform().parent(), nullptr);
    EXPECT_TRUE(held);
    engine->stepSeconds(0.6);
    EXPECT_FALSE(held);
    EXPECT_TRUE(s);
    // The part was set free about 0.6 seconds ago, so one more full life surely outlasts it.
    engine->stepSeconds(ShellKind::spareOnExplodeLife);
    EXPECT_FALSE(s);
}

TEST_F(ShellKindOperationsTest, APickedDoublerShrinksAwayWithItsParent) {
    startShellBattle();
    auto* pickup = platform::GameObject::create("Pickup");
    auto* o = platform::GameObject::create("Doubler", &pickup->transform());
    o->addComponent<platform::CircleCollider2D>()->setTrigger(true);
    auto* doubler = o->addComponent<::DamageDoubler>();
    platform::Ref<platform::GameObject> held = pickup;
    // Called on the child, but the parent is what shrinks and goes, so the test watches the
    // parent.
    doubler->destroyIt();
    // Short enough to catch the shrinking half way: at 0.05 seconds the pickup is smaller but
    // present, at 0.15 it is gone.
    engine->stepSeconds(0.05);
    ASSERT_TRUE(held);
    EXPECT_LT(held->transform().localScale().x, 1);
    engine->stepSeconds(0.1);
    EXPECT_FALSE(held);
}

TEST_F(ShellKindOperationsTest, AFiredShellCarriesItsMuzzleRecordAndEndsTheShotWithAReport) {
    startShellBattle();
    // Short enough for the report to fit into the 2 second wait at the end.
    kind("Simple")->turnChangeTime = 0.5f;
    PlayerShot s;
    s.PlayerID = playerId;
    s.Weapon = 0;
    s.Angle = 70;
    s.Power = 2500;
    s.Position = GameVector2(tank(playerId)->transform().position().x, 0);
    Shot shot;
    shot.shoots = std::vector<std::optional<PlayerShot>>{s};
    tank(playerId)->setSelectedShell(asset("Simple"));
    // The handler makes the shell during this call, so it can be found without a step in between.
    service->OnShot.raise(shot);
    auto scripts = platform::findObjectsOfType<ShellScript>();
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(scripts.size(), 1u);
    platform::Ref<ShellScript> fired = scripts.front();
    ASSERT_TRUE(fired->shellHelper);
    EXPECT_FLOAT_EQ(fired->shellHelper->createdShellRotation, 70);
    EXPECT_GT(fired->shellHelper->forceVector.y, 0);
    EXPECT_EQ(fired->tankWhichMadeShot.get(), shellTank(playerId));
    ASSERT_TRUE(stepUntil([&] { return !fired; }, 10));
    EXPECT_TRUE(stepUntil([&] { return tank(playerId)->tankShotIsFinished; }, 2));
    const auto report = nextSent<ShotIsFinishedArgs>();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->TankID, playerId);
}

} // namespace
