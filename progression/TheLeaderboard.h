#pragma once

#include "progression/LeaderboardItem.h"

#include "platform/core/DateTime.h"

#include <optional>
#include <string>
#include <vector>

// A leaderboard as the screen draws it: the end of its period, its three band prizes and its rows.
struct TheLeaderboard {
    std::optional<platform::DateTime> leaderboardDateTimeEnd; // unset when no time remains
    int goldPrize = 0;
    int silverPrize = 0;
    int bronzePrize = 0;
    std::string remainingTimeSentence;
    std::vector<LeaderboardItem> items;
};
