#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the friends, profile and account requests of the test server take from the game configuration
// (the JSON text of the initial data). Members absent from the text keep the client's defaults.
struct FriendRules {
    struct Avatar {
        std::int32_t id = 0;
        std::int32_t coins = 0;
        std::int32_t gems = 0;
        std::int32_t unlockLevel = 0;
    };

    int invitationPrize = 300;
    int saveAccountReward = 200;
    double friendlyBattleTimeoutTime = 10;
    std::vector<Avatar> avatars;

    static FriendRules fromGameDetails(const std::string& text);
    const Avatar* findAvatar(std::int32_t id) const;
};
