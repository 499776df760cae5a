/*
 * Maps a battle's result, mode and team size to a fixed set of buttons. Training and friend
 * battles are settled by mode alone, before the team size is looked at; the others branch on size,
 * then on result.
 */
#include "battle_ui/MatchResultButtons.h"

using common::duneforge::GameMode;

namespace {

MatchResultButtons menuAnd(bool newGame, bool again, bool revenge, bool watchAd, bool addFriend) {
    return {.menu = true, .newGame = newGame, .again = again, .revenge = revenge, .watchAd = watchAd,
            .leaderboard = false, .addFriend = addFriend};
}

} // namespace

std::optional<MatchResultButtons> MatchResultButtons::forOutcome(GameResult result, GameMode mode,
                                                                 int eachTeamPlayerCount) {
    if (mode == GameMode::Training) return menuAnd(true, false, false, false, false);
    if (mode == GameMode::WithFriend) return menuAnd(false, true, false, false, false);
    const bool single = eachTeamPlayerCount == 1;
    // A size such as 0 or 3 yields no set, and applyButtonTable() then leaves the buttons as they
    // were.
    if (!single && eachTeamPlayerCount != 2) return std::nullopt;
    const bool stranger = mode == GameMode::WithStranger || mode == GameMode::Event;
    switch (result) {
    case GameResult::WON:
        if (!single) return menuAnd(true, false, false, true, false);
        return stranger ? menuAnd(true, true, false, true, true) : menuAnd(true, false, false, true, true);
    case GameResult::LOST:
        if (!single) return menuAnd(true, false, false, false, false);
        return stranger ? menuAnd(true, false, true, false, true) : menuAnd(true, false, false, false, true);
    // Results other than WON and LOST count as a draw, where the mode makes no further difference.
    default:
        if (!single) return menuAnd(true, false, false, false, false);
        return menuAnd(true, true, false, false, true);
    }
}
