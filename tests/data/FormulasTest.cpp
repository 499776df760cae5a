#include "AnalyticsFixture.h"

#include "data/Formulas.h"

#include <gtest/gtest.h>

#include <cstdint>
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
    // A divider of 0 from the server: no reach, so only a hit at the very point counts.
    EXPECT_FLOAT_EQ(Formulas::getDamage(40, 300, 0, false, 0), 40);
    EXPECT_FLOAT_EQ(Formulas::getDamage(40, 300, 0.5f, false, 0), 0);
    EXPECT_FLOAT_EQ(Formulas::getDamage(40, 0, 0.5f, false, 0), 0);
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

// Waits and multipliers far beyond any real one must still give a price in 0..INT_MAX, never a
// wrapped or negative one.
TEST(FormulasTest, HugeWaitsAndMultipliersAreClampedToAValidPrice) {
    const std::vector<float> anchors = {1, 10, 100, 500};
    struct Case {
        int64_t milliseconds;
        int64_t timeValue;
        int price;
    };
    const Case cases[] = {
        {INT64_MAX, 1, INT32_MAX},
        {10000000000000000LL, 1, INT32_MAX},      // about 317 000 years
        {2592000000LL, 10000000000LL, INT32_MAX}, // 30 days at a huge multiplier
        {INT64_MAX, INT64_MAX, INT32_MAX},        // the product overflows 64 bits
        {604800000, 4194304, 2097152000},         // a large price that a float holds stays exact
        {61000, -3, 0},                           // a price is never negative
        {INT64_MIN, 1, 1},                        // long run out: the first anchor
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Formulas::timeToGem(c.milliseconds, c.timeValue, anchors), c.price)
            << c.milliseconds << " " << c.timeValue;
    }
    EXPECT_EQ(Formulas::timeIntervalToGem(4, INT64_MAX, anchors), INT32_MAX);
    EXPECT_EQ(Formulas::timeIntervalToGem(2, 61000, std::vector<float>{-50, -40, 0, 0}), 0);
}

class FormulasAnalyticsTest : public AnalyticsFixture {};

TEST_F(FormulasAnalyticsTest, TooFewAnchorsPriceNothingAndReportAConfigurationFault) {
    const std::vector<float> anchors = {1, 10};
    EXPECT_EQ(Formulas::timeToGem(86401000, 2, anchors), 0);
    EXPECT_EQ(Formulas::timeToGem(1000, 2, std::vector<float>{}), 0);
    const std::string event = "error critical PlayerId: 7\nFormulas: timeToGemUnits holds fewer than four prices";
    EXPECT_EQ(analytics->events, (std::vector<std::string>{event, event}));
}

} // namespace
