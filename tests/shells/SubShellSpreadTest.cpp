/*
 * Checks the arithmetic that spreads sub-shells, with no engine or battle: each test passes an
 * index with a table, a count or a side to a SubShellSpread function and compares the returned
 * vector with one worked out by hand. Random parts are passed in as arguments, so the results are
 * fixed.
 */
#include "shells/SubShellSpread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::Vector2;

namespace {

// Compares each axis by itself. The umbrella test widens the tolerance because its pushes reach
// 1440 and come from rounded sines and cosines.
void expectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

TEST(SubShellSpreadTest, ForceTablesAlternateSignsAndWrapTheirIndex) {
    // Three sub-shells over a two-entry table: x entries 0, 1, 0 with signs +, -, +.
    const std::vector<float> xs{100, 250}, ys{400, 500};
    expectNear(SubShellSpread::tablePush(0, xs, ys), {100, 400});
    expectNear(SubShellSpread::tablePush(1, xs, ys), {-250, 500});
    expectNear(SubShellSpread::tablePush(2, xs, ys), {100, 400});
    // A negative table entry keeps its own sign under the alternation.
    expectNear(SubShellSpread::tablePush(1, {-320}, {520}), {320, 520});
}

TEST(SubShellSpreadTest, StoneSpreadAddsItsRandomPartBeforeTheSign) {
    const std::vector<float> xs{-220, 220}, ys{420, 420};
    expectNear(SubShellSpread::stonePush(0, xs, ys, -200, 59), {-420, 479});
    // x is -(220 + 199) = -419; adding the random part after the sign would give -21. y is 420 -
    // 60 = 360, without a sign.
    expectNear(SubShellSpread::stonePush(1, xs, ys, 199, -60), {-419, 360});
}

TEST(SubShellSpreadTest, UmbrellaRingRunsFrom180DegreesDownIn30DegreeSteps) {
    struct Case {
        int i;
        Vector2 push;
    };
    const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2;
    // The vertical radius is 1.5 times the horizontal 960. Index 1 lies at 150 degrees, giving
    // about (-831, 720); index 3 lies at 90 degrees, giving (0, 1440).
    for (const Case& c : std::vector<Case>{{0, {-960, 0}},
                                           {1, {-960 * c30, 1.5f * 960 * s30}},
                                           {3, {0, 1.5f * 960}},
                                           {6, {960, 0}}}) {
        SCOPED_TRACE(c.i);
        expectNear(SubShellSpread::umbrellaPush(c.i), c.push, 0.05f);
    }
}

TEST(SubShellSpreadTest, ClusterFansAroundTheMiddleSubShellOnTheFlightSide) {
    const Vector2 right{4, 1}, left{-4, 1};
    struct Case {
        int count;
        std::vector<int> k;
    };
    // k is the index minus count / 2 in whole numbers, so four sub-shells give -2 to 1 and the fan
    // is lopsided.
    for (const Case& c : std::vector<Case>{{5, {-2, -1, 0, 1, 2}}, {4, {-2, -1, 0, 1}}}) {
        SCOPED_TRACE(c.count);
        for (int i = 0; i < c.count; ++i) {
            const float k = static_cast<float>(c.k[static_cast<size_t>(i)]);
            expectNear(SubShellSpread::clusterVelocity(i, c.count, right), right + Vector2{0.385f * k, 0.385f * k});
            // Leftward flight mirrors the x offset only: k = -2 adds (0.77, -0.77) here, but
            // (-0.77, -0.77) when flying right.
            expectNear(SubShellSpread::clusterVelocity(i, c.count, left), left + Vector2{-0.385f * k, 0.385f * k});
        }
    }
}

TEST(SubShellSpreadTest, ShotgunSpreadDropsTheRemainderOfItsStep) {
    struct Case {
        int count;
        std::vector<float> e;
    };
    const Vector2 muzzle{3000, 2000};
    // The step is 300 / count cut to a whole number. Seven pellets step by 42, not 42.86, so the
    // last offset is -150 + 6 * 42 = 102 and not 107.
    for (const Case& c : std::vector<Case>{{5, {-150, -90, -30, 30, 90}}, {7, {-150, -108, -66, -24, 18, 60, 102}}}) {
        SCOPED_TRACE(c.count);
        for (int i = 0; i < c.count; ++i) {
            const float e = c.e[static_cast<size_t>(i)];
            expectNear(SubShellSpread::shotgunForce(i, c.count, muzzle), muzzle + Vector2{e, e});
            expectNear(SubShellSpread::shotgunForce(i, c.count, {-3000, 2000}), Vector2{-3000, 2000} + Vector2{-e, e});
        }
    }
}

TEST(SubShellSpreadTest, RollerClusterPushesTowardTheOtherTeam) {
    // The push runs against the sign of the argument: -1 sends the roller to the right, 1 to the
    // left, with the same lift.
    expectNear(SubShellSpread::rollerForce(-1), {1000, 100});
    expectNear(SubShellSpread::revRollerForce(-1), {2300, 2000});
    expectNear(SubShellSpread::rollerForce(1), {-1000, 100});
    expectNear(SubShellSpread::revRollerForce(1), {-2300, 2000});
}
