#pragma once

#include "protocol/game/FriendMessages.h"

#include <memory>
#include <string>

namespace platform {
struct Sprite;
}

// One leaderboard prize box as the menu hands it to the gift panel.
struct LeaderboardGiftBoxHelper {
    int rankNumber = 0;
    common::duneforge::LeaderboardType leaderboardType = common::duneforge::LeaderboardType::HOURLY;
    std::string boxSentence;
    int coins = 0; // 0 for event prizes
    std::shared_ptr<platform::Sprite> prizeSprite;
};
