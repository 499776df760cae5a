// The sky effects: fire fall, cyber rain, mortars, lightning and laser bomb.
#include "KindBattleFixture.h"

#include "platform/render/SpriteRenderer.h"
#include "shells/Shell_CyberRain.h"
#include "shells/Shell_FireFall.h"
#include "shells/Shell_LaserBomb.h"
#include "shells/Shell_Lightening.h"
#include "shells/Shell_Mortars.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using platform::Vector2;

// Base for tests that call a kind's hit handler by hand. The place and moment of the contact are
// then known exactly, and the delays of the effects can be measured from there.
class SkyEffectTest : public KindBattleFixture {
protected:
    // A projectile of the kind made at `at`, touched by `touched` (the ground when null) after its start-up.
    ShellScript* touchedAt(const std::string& assetName, Vector2 at, platform::GameObject* touched = nullptr) {
        ShellScript* s = drop(assetName, at);
        // The hit must come after the start-up frame, as it would for a shell in flight.
        engine->step();
        s->shell->onHitAnything(*s, touched ? touched : groundPiece(), nullptr);
        return s;
    }
};

TEST_F(SkyEffectTest, FireFallExplodesWhereItFirstTouched1Point9SecondsLater) {
    startShellBattle();
    const platform::Ref<ShellScript> shell = touchedAt("FireFall", {1, 2.5f});
    const Vector2 p = shell->transform().position();
    // Cuts made so far, so that only the shell's own crater is counted below.
    const size_t before = cuts().size();
    // 1.85 seconds and then 0.1 more enclose the 1.9 second delay from both sides.
    engine->stepSeconds(1.85);
    ASSERT_TRUE(shell);
    EXPECT_NEAR(Vector2::distance(shell->transform().position(), p), 0, 1e-3f) << "held where it landed";
    engine->stepSeconds(0.1);
    EXPECT_FALSE(shell);
    // The crater follows the explosion by the kind's own delay. The 0.05 seconds allow for frame
    // boundaries.
    engine->stepSeconds(resources->getShellAsset("FireFall")->groundDeformingDelay + 0.05);
    ASSERT_EQ(cuts().size(), before + 1);
    EXPECT_NEAR(cuts().back().Position->x, p.x, 1e-3f);
    // The crater sits lower than the shell by the stamping offset: a shell at 2 with an offset of
    // 0.3 would cut at 1.7.
    EXPECT_NEAR(cuts().back().Position->y, p.y - resources->getShellAsset("FireFall")->stampingYOffset, 1e-3f);
}

TEST_F(SkyEffectTest, FireFallHitsTheTankItFirstTouchedEvenAfterItMoved) {
    startShellBattle();
    resources->getShellAsset("FireFall")->damageRange = 0; // no splash: only the direct hit counts
    TankController* enemy = tank(enemyId);
    shellTank(enemyId);
    const Vector2 at = enemy->transform().position() + Vector2{0, 0.3f};
    touchedAt("FireFall", at, &enemy->gameObject());
    engine->stepSeconds(1);
    // Moved after 1 second, well before the explosion at 1.9, so a test of the place alone would
    // miss the tank.
    enemy->transform().translate({1.5f, 0}); // driven away meanwhile
    // Brings the time since contact to 2.2 seconds, past the explosion.
    engine->stepSeconds(1.2);
    EXPECT_LT(enemy->health, 100.0f);
}

TEST_F(SkyEffectTest, CyberRainDropsSixSubShellsHalfAUnitApartFromOneLeftOfTheExplosion) {
    startShellBattle();
    const Vector2 p = touchedAt("CyberRain", {0.5f, 1.5f})->transform().position();
    const double contact = engine->time();
    const float top = ShellBattle::instance->halfOfScreenSize().y;
    std::vector<float> xs;
    std::vector<double> times;
    // Drops already handled. newOnes leaves them out, so each drop is measured once, in the frame
    // it appears.
    std::vector<platform::Ref<ShellScript>> seen;
    stepUntil(
        [&] {
            for (ShellScript* d : newOnes("SubShell_CyberDrop", seen)) {
                xs.push_back(d->transform().position().x - p.x);
                times.push_back(engine->time() - contact);
                EXPECT_NEAR(d->transform().position().y, top, 0.05f);
            }
            // Never true, so the wait runs its full 4.5 seconds and a seventh drop would be
            // noticed. The last expected one comes at about 3.2 + 5 * 0.12 = 3.8 seconds.
            return false;
        },
        4.5);
    // The step is 0.51, not exactly half a unit: -1 + 5 * 0.51 = 1.55.
    EXPECT_THAT(xs, ::testing::Pointwise(::testing::FloatNear(1e-3f),
                                         std::vector<float>{-1, -0.49f, 0.02f, 0.53f, 1.04f, 1.55f}));
    // Fatal, because times[0] and times[5] are read next.
    ASSERT_EQ(times.size(), 6u);
    EXPECT_NEAR(times[0], 3.2, 0.03);
    // 0.12 s apart, each wait ending on the next frame boundary.
    EXPECT_NEAR(times[5] - times[0], 5 * 0.12, 5.0 / 60 + 0.01);
}

TEST_F(SkyEffectTest, AMortarThatHitsWithinItsFirstSecondExplodesPlainlyAndCallsNoSalvo) {
    startShellBattle();
    const platform::Ref<ShellScript> shell = drop("Mortars", {0, 2});
    engine->stepSeconds(0.5);
    ASSERT_TRUE(shell);
    // Half a second into the flight, so before the mortar bursts by itself.
    shell->shell->onHitAnything(*shell, groundPiece(), nullptr);
    // Longer than the 3 seconds in which the next test expects a whole salvo, so a wrongly called
    // one would have shown up.
    engine->stepSeconds(4);
    EXPECT_FALSE(shell);
    EXPECT_TRUE(projectiles("SubShell_Mortar").empty());
}

TEST_F(SkyEffectTest, ABurstingMortarStopsSinksSlowlyAndCallsItsSalvoAtTheOffsets) {
    startShellBattle();
    auto mortars = kindOf<Shell_Mortars>("Mortars");
    ASSERT_NE(mortars, nullptr);
    mortars->shellsCount = 3;
    // Uneven places, so that a wrong order or a mirrored salvo would show.
    mortars->xPositionsOffet = {-1.5f, 0, 2};
    const platform::Ref<ShellScript> shell = drop("Mortars", {0, 4}, {3, 12});
    // The sprite being switched off marks the burst. The shell is tested first, because the lambda
    // would otherwise reach into a destroyed object.
    ASSERT_TRUE(stepUntil([&] { return shell && !shell->getComponent<platform::SpriteRenderer>()->enabled(); }, 1.2));
    ASSERT_TRUE(shell);
    // Stopped dead at the burst 0.05 s ago (about 4 units a second without the stop).
    EXPECT_LT(shell->body()->velocity().magnitude(), 0.7f);
    // A tenth of normal gravity is what makes the stopped shell sink slowly.
    EXPECT_FLOAT_EQ(shell->body()->gravityScale(), 0.1f);
    ASSERT_NE(shell->transform().getChild(1), nullptr);
    EXPECT_TRUE(shell->transform().getChild(1)->gameObject().activeSelf());
    // Read right at the burst, since the salvo's offsets count from here.
    const float burstX = shell->transform().position().x;
    std::vector<float> xs;
    std::vector<platform::Ref<ShellScript>> seen;
    stepUntil(
        [&] {
            for (ShellScript* s : newOnes("SubShell_Mortar", seen)) xs.push_back(s->transform().position().x - burstX);
            return xs.size() == 3;
        },
        3);
    EXPECT_THAT(xs, ::testing::Pointwise(::testing::FloatNear(1e-3f), std::vector<float>{-1.5f, 0, 2}));
}

TEST_F(SkyEffectTest, AMortarWithFewerOffsetsThanShellsDropsOnlyTheShellsItHasPlacesFor) {
    startShellBattle();
    auto mortars = kindOf<Shell_Mortars>("Mortars");
    // Four shells but only two places: the shorter list sets the size of the salvo.
    mortars->shellsCount = 4;
    mortars->xPositionsOffet = {-1, 1};
    drop("Mortars", {0, 4}, {3, 12});
    std::vector<platform::Ref<ShellScript>> seen;
    size_t salvo = 0;
    // Adds up the new shells of each frame and ends early only at a third one. Otherwise the full
    // 5 seconds pass, so the 2 below is a final count.
    stepUntil([&] { return (salvo += newOnes("SubShell_Mortar", seen).size()) > 2; }, 5);
    EXPECT_EQ(salvo, 2u);
}

TEST_F(SkyEffectTest, LightningDamagesAtTheFrozenPoint2Point6SecondsAfterTheContactWithoutACrater) {
    startShellBattle();
    auto lightning = kindOf<Shell_Lightening>("Lightening");
    ASSERT_NE(lightning, nullptr);
    lightning->deformerSize = {3, 3};
    TankController* enemy = tank(enemyId);
    shellTank(enemyId);
    const platform::Ref<ShellScript> shell =
        touchedAt("Lightening", enemy->transform().position() + Vector2{0, 0.3f}, &enemy->gameObject());
    const size_t before = cuts().size();
    // 2.55 seconds and then 0.1 more enclose the 2.6 second delay. Up to then the shell stays and
    // the tank is unhurt.
    engine->stepSeconds(2.55);
    EXPECT_EQ(enemy->health, 100.0f);
    EXPECT_TRUE(shell);
    engine->stepSeconds(0.1);
    EXPECT_LT(enemy->health, 100.0f);
    EXPECT_FALSE(shell);
    // Leaves time for a crater that might follow the damage late.
    engine->stepSeconds(1);
    EXPECT_EQ(cuts().size(), before);
}

TEST_F(SkyEffectTest, LaserBombImpactsReachTanksStrictlyCloserThan2Point8) {
    const struct {
        // The limit itself is out of reach: 2.79 is hit, 2.8 is not.
        float distance;
        bool reached;
    } cases[] = {{0, true}, {2.79f, true}, {2.8f, false}, {4, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Shell_LaserBomb::inReach({c.distance, 0}, {0, 0}), c.reached) << c.distance;

    startShellBattle();
    const Vector2 enemyAt = tank(enemyId)->transform().position();
    // One unit to the left and half a unit up is about 1.12 from the enemy, well within 2.8.
    touchedAt("LaserBomb", enemyAt + Vector2{-1, 0.5f});
    engine->stepSeconds(2.15);
    // Nothing yet at 2.15 seconds; the impact must be there by 2.25.
    EXPECT_EQ(platform::GameObject::find("LaserImpact"), nullptr);
    engine->stepSeconds(0.1);
    platform::GameObject* impact = platform::GameObject::find("LaserImpact");
    ASSERT_NE(impact, nullptr) << "only the enemy is in reach";
    // The impact lies on the tank in reach, not at the point of contact.
    EXPECT_NEAR(Vector2::distance(impact->transform().position(), enemyAt), 0, 0.05f);
}

} // namespace
