#pragma once

#include "battle/GameResult.h"
#include "protocol/game/RoomRecords.h"

#include <optional>

// Which of the result screen's buttons an outcome offers. `watchAd` only allows the more-reward button;
// the server's offer decides whether it shows.
struct MatchResultButtons {
    bool menu = false;
    bool newGame = false;
    bool again = false;
    bool revenge = false;
    bool watchAd = false;
    bool leaderboard = false;
    bool addFriend = false;

    bool operator==(const MatchResultButtons&) const = default;

    // The buttons of a battle's outcome by its mode and tanks a side; none for a team size other than
    // one or two in the modes whose buttons depend on it.
    static std::optional<MatchResultButtons> forOutcome(GameResult result, common::duneforge::GameMode mode,
                                                        int eachTeamPlayerCount);
};
