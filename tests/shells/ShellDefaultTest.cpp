#include "ShellFixture.h"

#include "platform/core/SceneManager.h"
#include "platform/render/CameraShake.h"
#include "shells/Shell_Default.h"

#include <gmock/gmock.h>

using namespace common::duneforge;

namespace {

class ShellDefaultTest : public ShellFixture {};

TEST_F(ShellDefaultTest, ADropOnFlatGroundStampsOnceBelowTheSurfaceAndReportsOnceAfterTheTurnChangeTime) {
    startShellBattle();
    auto simple = kind("Simple");
    simple->stampingYOffset = 0.5f;
    simple->turnChangeTime = 1.5f;
    const float ground = surfaceY(0);
    ASSERT_FALSE(std::isnan(ground));

    platform::Ref<ShellScript> shell = drop("Simple", {0, ground + 3});
    EXPECT_TRUE(stepUntil([&] { return !shell; }));
    const double removedAt = engine->time();

    // The crater lands after the kind's delay, below the surface by the offset.
    engine->stepSeconds(simple->groundDeformingDelay + 0.05);
    ASSERT_EQ(cuts().size(), 1u);
    EXPECT_NEAR(cuts()[0].Position->x, 0, 0.01);
    EXPECT_NEAR(cuts()[0].Position->y, ground - 0.5f, 0.2);
    EXPECT_FLOAT_EQ(cuts()[0].Size->x, simple->deformerSize.x);

    tank(playerId)->tankShotIsFinished = false;
    EXPECT_TRUE(stepUntil([&] { return tank(playerId)->tankShotIsFinished; }, 5));
    EXPECT_NEAR(engine->time() - removedAt, 1.5, 1.0 / 30);
    engine->stepSeconds(3);
    const auto frames = sentFrames();
    int reports = 0;
    for (const auto& f : frames)
        if (const auto* r = f.as<ShotIsFinishedArgs>()) {
            ++reports;
            EXPECT_EQ(r->TankID, playerId);
            EXPECT_EQ(r->TurnNumber, 20);
            ASSERT_TRUE(r->Destructions);
            EXPECT_EQ(r->Destructions->size(), 1u);
        }
    EXPECT_EQ(reports, 1);
    EXPECT_THAT(log.errors, ::testing::IsEmpty());
}

TEST_F(ShellDefaultTest, TheExplosionShowsItsEffectAtTheOffsetForItsTimeAndShakesTheCamera) {
    startShellBattle();
    auto simple = kind("Simple");
    simple->hitVfxTime = 0.5f;
    platform::Ref<ShellScript> shell = drop("Simple", {1, surfaceY(1) + 2});
    platform::Vector2 last;
    ASSERT_TRUE(stepUntil([&] {
        if (shell) last = shell->position();
        return !shell;
    }));
    platform::GameObject* effect = platform::GameObject::find("Explosion");
    ASSERT_TRUE(effect);
    EXPECT_NEAR(effect->transform().position().y, last.y + simple->hitVfxOffset.y, 0.3);
    ASSERT_TRUE(platform::CameraShake::instance());
    EXPECT_GT(platform::CameraShake::instance()->activeShakes(), 0);
    platform::Ref<platform::GameObject> held = effect;
    engine->stepSeconds(0.6);
    EXPECT_FALSE(held);
}

TEST_F(ShellDefaultTest, AShellWithoutItsHitEffectFlagShowsNone) {
    startShellBattle();
    ShellScript* shell = drop("Simple", {1, surfaceY(1) + 2});
    shell->showHitVfx = false;
    platform::Ref<ShellScript> held = shell;
    ASSERT_TRUE(stepUntil([&] { return !held; }));
    EXPECT_FALSE(platform::GameObject::find("Explosion"));
}

TEST_F(ShellDefaultTest, AnAssetTheValidatorRefusesStillFliesExplodesAndReports) {
    startShellBattle();
    auto bad = asset("SubShell_Bomb");
    bad->assetData["producingShellsCount"] = 0;
    bad->doNotChangeTurnOnDestroy = false;
    platform::Ref<ShellScript> shell = drop("SubShell_Bomb", {0, surfaceY(0) + 2});
    EXPECT_NE(shell->shell.get(), bad.get());
    EXPECT_TRUE(log.contains("Shell asset 'SubShell_Bomb': field 'producingShellsCount' must be a whole number above 0"));
    ASSERT_TRUE(stepUntil([&] { return !shell; }));
    engine->stepSeconds(3);
    EXPECT_EQ(cuts().size(), 1u);
    EXPECT_EQ(countSent<ShotIsFinishedArgs>(), 1);
}

// Counts the end-of-projectile hook.
class CountingKind : public Shell_Default {
public:
    int ends = 0;
    void shellDestroyed(ShellScript& createdShell) override {
        ++ends;
        Shell_Default::shellDestroyed(createdShell);
    }
};

TEST_F(ShellDefaultTest, AShellInFlightWhenTheBattleSceneEndsReportsNothing) {
    platform::SceneManager::registerScene("AfterBattle", [](platform::Scene&) {});
    startShellBattle();
    auto counting = std::make_shared<CountingKind>();
    static_cast<AbsShell&>(*counting) = *kind("Simple");
    ShellScript* removed = ShellScript::create(counting, {0, surfaceY(0) + 5}, 0, shellTank(playerId));
    ShellScript::create(counting, {1, surfaceY(0) + 5}, 0, shellTank(playerId));
    engine->step();
    platform::destroy(&removed->gameObject());
    engine->step();
    EXPECT_EQ(counting->ends, 1);
    platform::SceneManager::loadScene("AfterBattle");
    engine->stepFrames(2);
    EXPECT_FALSE(ShellBattle::instance);
    EXPECT_EQ(counting->ends, 1);
}

} // namespace
