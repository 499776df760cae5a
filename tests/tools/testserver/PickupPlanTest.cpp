/*
 * Builds pickup plans from a fixed seed and checks the turns, positions and contents of their
 * boxes and doublers, then reports boxes as taken. Turn numbers count down, so a higher turn comes
 * earlier in the round. No server is needed, because the plan is used directly.
 */
#include "tools/testserver/PickupPlan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace common::duneforge;

// Returned by value, so a test can change its own copy, as the short round does.
PickupPlan::Setup setup() {
    PickupPlan::Setup s;
    s.seed = 7;
    s.turnsInRound = 20;
    s.halfWidth = 8;
    s.playerIds = {11, 21};
    s.shellIds = {2, 6};
    return s;
}

TEST(PickupPlanTest, PickupsComeAtSpacedTurnsInsideTheWorld) {
    PickupPlan plan(setup());
    std::vector<int> boxTurns, doublerTurns;
    for (const auto& b : plan.boxes()) {
        boxTurns.push_back(b.Turn);
        ASSERT_TRUE(b.Position);
        EXPECT_LE(std::fabs(b.Position->x), 8 - PickupPlan::EdgeMargin);
        ASSERT_TRUE(b.Lootboxes);
        EXPECT_TRUE(b.Lootboxes->contains(11) && b.Lootboxes->contains(21));
    }
    for (const auto& d : plan.doublers()) doublerTurns.push_back(d.Turn);
    // The boxes are 6 turns apart, so the next after 6 would fall on turn 0, where none is placed.
    EXPECT_EQ(boxTurns, (std::vector<int>{18, 12, 6}));
    EXPECT_EQ(doublerTurns, (std::vector<int>{19, 14, 9}));
    // Each has gone before the next of its kind comes.
    for (size_t i = 1; i < boxTurns.size(); ++i) EXPECT_GT(boxTurns[i - 1] - boxTurns[i], PickupPlan::TurnsToRemain);
    for (size_t i = 1; i < doublerTurns.size(); ++i)
        EXPECT_GT(doublerTurns[i - 1] - doublerTurns[i], PickupPlan::TurnsToRemain);

    PickupPlan again(setup());
    EXPECT_EQ(again.boxes(), plan.boxes()) << "a seed gives the same plan";
    auto shortRound = setup();
    shortRound.turnsInRound = 10;
    EXPECT_EQ(PickupPlan(shortRound).boxes().size(), 2u) << "no pickup at turn 0 or below";
}

TEST(PickupPlanTest, ABoxIsCreditedOnceToTheFirstReportFromTheRoom) {
    PickupPlan plan(setup());
    auto report = [](int turn, int player) {
        TakeInGameLootboxArgs r;
        r.Turn = turn;
        r.PlayerID = player;
        return r;
    };
    EXPECT_FALSE(plan.take(report(18, 99))) << "a player from elsewhere";
    EXPECT_FALSE(plan.take(report(17, 11))) << "no box of that turn";
    // The two refused reports did not use up the box of turn 18.
    auto taken = plan.take(report(18, 21));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->PlayerID, 21);
    EXPECT_EQ(taken->Position, plan.boxes()[0].Position);
    // A box holds separate contents for each player, and the taker gets the entry under its own
    // id.
    EXPECT_EQ(taken->Lootbox, *plan.boxes()[0].Lootboxes->find(21));
    EXPECT_FALSE(plan.take(report(18, 11))) << "every client reports; one counts";
    // Boxes are tracked by turn: the one of turn 12 is still free after that of turn 18 is gone.
    EXPECT_TRUE(plan.take(report(12, 11)));
}

} // namespace
