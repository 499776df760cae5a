#pragma once

#include "protocol/game/PlayerRecords.h"

#include <utility>
#include <vector>

// A reward of coins, gems, tickets and shells (id, count); no shell list when there are none.
inline common::duneforge::Lootbox lootboxOf(int coins, int gems, int tickets, const std::vector<std::pair<int, int>>& shells = {}) {
    common::duneforge::Lootbox box;
    box.Coin = coins;
    box.Gem = gems;
    box.Ticket = tickets;
    if (!shells.empty()) {
        box.Weapons.emplace();
        for (auto [id, count] : shells) box.Weapons->append(id, count);
    }
    return box;
}
