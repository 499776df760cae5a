#include "data/Formulas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FormulasTest, SplashDamageFallsLinearlyToZeroAtTheReach) {
    struct Case {
        float damage, range, distance;
        bool hitTank;
        float expected;
    };
    const Case cases[] = {
        {40, 300, 1.5f, false, 20},  // reach 3: half way gives half
        {40, 300, 0, false, 40},
        {40, 300, 3, false, 0},      // exactly at the reach: 0, not cut off
        {40, 300, 3.01f, false, 0},  // beyond the reach
        {40, 300, 3.01f, true, 40},  // a direct hit is full damage at any distance
        {40, 300, 100, true, 40},
        {25, 0, 0, false, 25},       // no reach: the divisor 0 becomes 1
        {25, 0, 0.5f, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Formulas::getDamage(c.damage, c.range, c.distance, c.hitTank, 100), c.expected)
            << c.damage << " " << c.range << " " << c.distance << " " << c.hitTank;
    }
}

TEST(FormulasTest, GemPriceOfAWaitFollowsTheAnchors) {
    const std::vector<float> anchors = {1, 10, 100, 500};
    struct Case {
        int64_t milliseconds;
        int band;
        int price;
    };
    const Case cases[] = {
        {-5000, 1, 1},         // already run out
        {0, 1, 1},
        {60999, 1, 1},
        {61000, 2, 2},         // 1 + 9/3540 rounded up
        {3600999, 2, 10},
        {3601000, 3, 11},
        {86400999, 3, 100},
        {86401000, 4, 101},
        {604800000, 4, 500},   // 7 days
        {1209600000, 4, 967},  // 14 days: the last slope goes on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Formulas::separetor(c.milliseconds), c.band) << c.milliseconds;
        EXPECT_EQ(Formulas::timeToGem(c.milliseconds, 1, anchors), c.price) << c.milliseconds;
        EXPECT_EQ(Formulas::timeToGem(c.milliseconds, 3, anchors), 3 * c.price) << c.milliseconds;
    }
    EXPECT_EQ(Formulas::timeUnitToGem(5, 1000, anchors), 0.0f);
    EXPECT_EQ(Formulas::timeUnitToGem(0, 1000, anchors), 0.0f);
    EXPECT_EQ(Formulas::timeIntervalToGem(2, 61000, anchors), 2);
}

TEST(FormulasTest, TooFewAnchorsPriceNothingInsteadOfReadingPastTheList) {
    const std::vector<float> anchors = {1, 10};
    EXPECT_EQ(Formulas::timeToGem(86401000, 2, anchors), 0);
    EXPECT_EQ(Formulas::timeToGem(1000, 2, std::vector<float>{}), 0);
}

} // namespace
