/*
 * Feeds damage and aiming values straight into the player's tank and checks the armor, health and
 * shooting power that result, with no engine steps in between.
 */
#include "BattleFixture.h"

#include <limits>

namespace {

class TankControllerTest : public BattleFixture {};

TEST_F(TankControllerTest, ArmorAbsorbsDamageFirstAndEachBulletCountsOnce) {
    struct Case {
        float armor, health;
        std::vector<std::pair<std::string, float>> hits; // (bullet id, amount)
        float armorAfter, healthAfter;
    } cases[] = {
        {30, 100, {{"a", 30}}, 0, 100},
        {30, 100, {{"a", 50}}, 0, 80},
        {30, 100, {{"a", 200}}, 0, 0},
        {30, 100, {{"a", 10}}, 20, 100},
        {30, 100, {{"a", 50}, {"a", 50}}, 0, 80}, // the same bullet twice applies once
        {30, 100, {{"a", 0}, {"a", 50}}, 30, 100}, // a bullet first seen with 0 blocks its later damage
    };
    startBattle(room(1, -1));
    TankController* t = tank(playerId);
    for (const Case& c : cases) {
        // The rows share one tank and reuse bullet id "a", so without this clearing the later rows
        // would do no damage. In the second row 50 meets 30 armor, and the remaining 20 takes
        // health from 100 to 80.
        t->damages.clear();
        t->setArmor(c.armor, false);
        t->setHealth(c.health, false);
        for (const auto& [id, amount] : c.hits) t->damage(amount, false, id);
        EXPECT_FLOAT_EQ(t->armor, c.armorAfter) << c.armor << " " << c.hits.front().second;
        EXPECT_FLOAT_EQ(t->health, c.healthAfter) << c.armor << " " << c.hits.front().second;
    }
}

TEST_F(TankControllerTest, TheShotClampsThePowerToTheKindAndWireValuesOutOfRangeCountAsNone) {
    startBattle(room(1, -1));
    TankController* t = tank(playerId);
    t->setSelectedShell(1);
    ASSERT_TRUE(t->selectedShell);
    const float kept = t->selectedShell->maxPower;
    // A maxPower of 0.5 caps the shot at half of 8000, hence the 4000 below.
    t->selectedShell->maxPower = 0.5f;
    t->setInputs(8000, 45, false);
    t->shoot();
    EXPECT_EQ(t->shootingPower, 4000);
    t->selectedShell->maxPower = kept;
    for (const float wire : {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        t->setInputs(wire, 45, false);
        EXPECT_EQ(t->shootingPower, 0) << wire;
    }
    // With the last argument true the power is a fraction: 0.5 gives 4000, half of 8000.
    t->setInputs(0.5f, 30, true);
    EXPECT_EQ(t->shootingPower, 4000);
}

} // namespace
