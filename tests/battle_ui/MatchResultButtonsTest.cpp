/*
 * Checks two pieces of result-screen logic that need no scene. The first turns a result, a game
 * mode and a team size into an optional set of buttons, and is compared row by row with a full
 * table and then tried with odd team sizes. The second works out how full the XP bar is and how an
 * XP factor is written. The cases share no state and can run in any order.
 */
#include "battle_ui/MatchResultButtons.h"
#include "battle_ui/ResultXp.h"

#include <gtest/gtest.h>

namespace {

using common::duneforge::GameMode;

// One line of the expected table: three inputs and the buttons they should give, as letters in the
// order lettersOf writes them.
struct Row {
    GameResult result;
    GameMode mode;
    int team;
    const char* buttons; // m menu, n new game, a again, r revenge, w watch ad, l leaderboard, f add friend
};

// Writes the set as letters in a fixed order, so one string comparison catches a missing button as
// well as an extra one. "mnawf" means menu, new game, again, watch ad and add friend.
std::string lettersOf(const MatchResultButtons& b) {
    std::string s;
    if (b.menu) s += 'm';
    if (b.newGame) s += 'n';
    if (b.again) s += 'a';
    if (b.revenge) s += 'r';
    if (b.watchAd) s += 'w';
    if (b.leaderboard) s += 'l';
    if (b.addFriend) s += 'f';
    return s;
}

TEST(MatchResultButtonsTest, EveryOutcomeModeAndTeamSizeGetsItsButtons) {
    using enum GameMode;
    // Three results, five modes and two team sizes make 30 rows. Training and WithFriend give the
    // same buttons for both sizes; the other modes lose at least the friend button in a team of
    // two.
    const Row rows[] = {
        {GameResult::WON, Training, 1, "mn"},        {GameResult::WON, Training, 2, "mn"},
        {GameResult::WON, WithFriend, 1, "ma"},      {GameResult::WON, WithFriend, 2, "ma"},
        {GameResult::WON, WithStranger, 1, "mnawf"}, {GameResult::WON, WithStranger, 2, "mnw"},
        {GameResult::WON, Event, 1, "mnawf"},        {GameResult::WON, Event, 2, "mnw"},
        {GameResult::WON, Realtime, 1, "mnwf"},      {GameResult::WON, Realtime, 2, "mnw"},
        {GameResult::LOST, Training, 1, "mn"},       {GameResult::LOST, Training, 2, "mn"},
        {GameResult::LOST, WithFriend, 1, "ma"},     {GameResult::LOST, WithFriend, 2, "ma"},
        {GameResult::LOST, WithStranger, 1, "mnrf"}, {GameResult::LOST, WithStranger, 2, "mn"},
        {GameResult::LOST, Event, 1, "mnrf"},        {GameResult::LOST, Event, 2, "mn"},
        {GameResult::LOST, Realtime, 1, "mnf"},      {GameResult::LOST, Realtime, 2, "mn"},
        {GameResult::DREW, Training, 1, "mn"},       {GameResult::DREW, Training, 2, "mn"},
        {GameResult::DREW, WithFriend, 1, "ma"},     {GameResult::DREW, WithFriend, 2, "ma"},
        {GameResult::DREW, WithStranger, 1, "mnaf"}, {GameResult::DREW, WithStranger, 2, "mn"},
        {GameResult::DREW, Event, 1, "mnaf"},        {GameResult::DREW, Event, 2, "mn"},
        {GameResult::DREW, Realtime, 1, "mnaf"},     {GameResult::DREW, Realtime, 2, "mn"},
    };
    for (const Row& row : rows) {
        const auto b = MatchResultButtons::forOutcome(row.result, row.mode, row.team);
        // An assertion rather than an expectation, because the optional is dereferenced on the
        // next line.
        ASSERT_TRUE(b) << gameResultName(row.result) << " mode " << static_cast<int>(row.mode) << " team " << row.team;
        EXPECT_EQ(lettersOf(*b), row.buttons)
            << gameResultName(row.result) << " mode " << static_cast<int>(row.mode) << " team " << row.team;
    }
}

TEST(MatchResultButtonsTest, AnOddTeamSizeGivesNoButtonsOnlyWhereTheRowDependsOnIt) {
    // Sizes on either side of the valid 1 and 2. Modes whose buttons differ by size return nothing
    // for them, while Training and WithFriend still answer because their rows do not look at the
    // size.
    for (int team : {0, 3}) {
        EXPECT_FALSE(MatchResultButtons::forOutcome(GameResult::WON, GameMode::WithStranger, team));
        EXPECT_FALSE(MatchResultButtons::forOutcome(GameResult::LOST, GameMode::Event, team));
        EXPECT_FALSE(MatchResultButtons::forOutcome(GameResult::DREW, GameMode::Realtime, team));
        EXPECT_TRUE(MatchResultButtons::forOutcome(GameResult::WON, GameMode::Training, team));
        EXPECT_TRUE(MatchResultButtons::forOutcome(GameResult::LOST, GameMode::WithFriend, team));
    }
}

TEST(ResultXpTest, TheBarFillsBetweenThresholdsWithinItsLength) {
    // The arguments are the XP, the start of the level and its end. 150 between 100 and 300 gives
    // 50 / 200 = 0.25, and 210 gives 110 / 200 = 0.55.
    EXPECT_FLOAT_EQ(ResultXp::fill(150, 100, 300), 0.25f);
    EXPECT_FLOAT_EQ(ResultXp::fill(210, 100, 300), 0.55f);
    EXPECT_FLOAT_EQ(ResultXp::fill(320, 0, 600), 320.0f / 600);
    // Equal thresholds would mean a division by zero, so the result is an empty bar.
    EXPECT_FLOAT_EQ(ResultXp::fill(500, 300, 300), 0); // equal thresholds
    // 800 / 200 would be 4 and is held at 1. In the next line -50 / 200 is held at 0.
    EXPECT_FLOAT_EQ(ResultXp::fill(900, 100, 300), 1); // two levels at once
    EXPECT_FLOAT_EQ(ResultXp::fill(50, 100, 300), 0);
}

TEST(ResultXpTest, TheFactorIsWrittenInItsShortestForm) {
    // No trailing zeros and no bare decimal point: 2 is written "2", not "2.0", while 1.25 keeps
    // both digits.
    EXPECT_EQ(ResultXp::factorText(2), "x 2");
    EXPECT_EQ(ResultXp::factorText(1.5f), "x 1.5");
    EXPECT_EQ(ResultXp::factorText(1.25f), "x 1.25");
}

} // namespace
