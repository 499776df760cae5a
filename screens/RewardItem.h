#pragma once

#include "protocol/game/PlayerRecords.h"

#include <vector>

// One item that a reward shows: an amount of coins, gems or tickets, or a count of one shell.
struct RewardItem {
    enum class Kind { Coin, Gem, Ticket, Shell };

    Kind kind = Kind::Coin;
    int amount = 0;
    int shellId = 0;

    bool operator==(const RewardItem&) const = default;

    // The items of a chest in the order they leave it: coins, gems, tickets (each when above 0), then
    // each shell of its weapons in map order. Without `withResources` the shells only.
    static std::vector<RewardItem> itemsOf(const common::duneforge::Lootbox& lootbox, bool withResources = true);
};
