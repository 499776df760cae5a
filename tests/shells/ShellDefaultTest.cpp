/*
 * Follows one Simple shell from its drop to the end-of-shot report, checking the crater, the wait
 * before the shot counts as finished and the number of reports sent to the server.
 */
#include "ShellFixture.h"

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

    // Cleared first, so that the wait below can only end on a flag set from here on.
    tank(playerId)->tankShotIsFinished = false;
    EXPECT_TRUE(stepUntil([&] { return tank(playerId)->tankShotIsFinished; }, 5));
    // The wait runs from the shell's removal and not from the crater, so it must come to
    // turnChangeTime within a thirtieth of a second.
    EXPECT_NEAR(engine->time() - removedAt, 1.5, 1.0 / 30);
    // Gives a second report time to show up.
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
}

} // namespace
