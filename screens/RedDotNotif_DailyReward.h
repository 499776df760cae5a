#pragma once

#include "screens/IRedDotNotif.h"

#include <functional>

// Shows while the daily reward is ready. The daily-reward manager lives above the screens and sets
// `readyQuery` when it starts; without it the dot stays hidden.
class RedDotNotif_DailyReward : public IRedDotNotif {
public:
    static inline std::function<bool()> readyQuery;

    bool showOrHideRedDotNotif() override { return readyQuery && readyQuery(); }
};
