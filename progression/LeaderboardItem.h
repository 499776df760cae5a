#pragma once

#include <string>

// One drawn row of a leaderboard.
struct LeaderboardItem {
    int playerId = 0;
    int rank = 0;
    int avatar = 0; // avatar id
    std::string nickname;
    double xp = 0;
};
