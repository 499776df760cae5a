#pragma once

#include "progression/LeaderboardGiftBoxHelper.h"

#include "platform/core/Component.h"

#include <vector>

// The leaderboard prize boxes the menu shows when the server holds prizes for the player.
class LeaderboardGiftPanel : public platform::Component {
public:
    void createBoxes(const std::vector<LeaderboardGiftBoxHelper>& boxes);
};
