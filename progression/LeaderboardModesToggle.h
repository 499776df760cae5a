#pragma once

#include "platform/core/Component.h"

// On each leaderboard tab toggle: the toggle stands out (scale 1.1) while it is on.
class LeaderboardModesToggle : public platform::Component {
public:
    static constexpr float onScale = 1.1f;

protected:
    void update() override;
};
