#pragma once

#include "platform/core/Component.h"

// On each leaderboard row: a tap opens that player's profile.
class LbItem : public platform::Component {
public:
    int playerId = 0;

    void Clicked();
};
