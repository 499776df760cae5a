/*
 * Starts a realtime battle from hand-built room data, passes in both tanks' states and runs the
 * clock past the start wait. It then checks that the down panel sits under the HUD canvas and that
 * a tap on its fire button spends stamina.
 */
#include "HudFixture.h"

#include "battle/RealtimeDownPanelScript.h"
#include "battle/RealtimeGameplayManager.h"
#include "platform/ui/Button.h"

namespace {

using namespace common::duneforge;

class RealtimeHudTest : public HudFixture {};

TEST_F(RealtimeHudTest, TheDownPanelStandsUnderTheHudCanvasAndItsFireButtonTakesATap) {
    auto shell = resources->getShellById(9);
    ASSERT_TRUE(shell);
    const float keptDamage = shell->totalDamage;
    shell->totalDamage = 40; // costs 2 of the 3 stamina a realtime battle starts with

    RoomData r = room(1, -1);
    r.GameMode = GameMode::Realtime;
    RealtimeData data;
    // A shot costs its damage times this factor: 40 * 0.05 = 2 stamina.
    data.WeaponsStaminaFactor = 0.05f;
    data.MaxStamina = 10;
    data.StaminaFillSpeed = 1;
    data.SwitchWeaponWait = 100;
    data.Weapons = std::vector<std::int32_t>{9};
    r.RealtimeData = data;
    startScene(r);
    GameplayOtherInfo info;
    info.TankStates.emplace();
    info.TankStates->push_back(state(playerId, 100, -4));
    info.TankStates->push_back(state(21, 100, 4));
    manager->NetworkService_OnGameplayOtherInfo(info);
    engine->stepSeconds(GameplayManager::startWait);
    engine->step();
    auto* realtime = manager->getComponent<RealtimeGameplayManager>();
    ASSERT_TRUE(realtime && realtime->isInitialized());
    ASSERT_TRUE(realtime->realtimeDownPanel);

    ASSERT_NE(ui->mainCanvas(), nullptr);
    auto* canvas = realtime->realtimeDownPanel->gameObject().getComponentInParent<platform::Canvas>();
    ASSERT_EQ(canvas, ui->hudCanvas.get());

    const float before = realtime->stamina;
    ASSERT_GE(before, 2);
    ASSERT_TRUE(realtime->realtimeDownPanel->shootButton);
    tap(*realtime->realtimeDownPanel->shootButton);
    // The limit is 1.5 and not the full cost of 2, so up to half a point of stamina regained
    // around the tap does not fail the check.
    EXPECT_LT(realtime->stamina, before - 1.5f) << "the tap fired the shell in hand";
    shell->totalDamage = keptDamage;
}

} // namespace
