/*
 * Flattens a chest's contents into a display list, leaving out resources at zero or below.
 */
#include "screens/RewardItem.h"

std::vector<RewardItem> RewardItem::itemsOf(const common::duneforge::Lootbox& lootbox, bool withResources) {
    std::vector<RewardItem> items;
    if (withResources) {
        if (lootbox.Coin > 0) items.push_back({Kind::Coin, lootbox.Coin, 0});
        if (lootbox.Gem > 0) items.push_back({Kind::Gem, lootbox.Gem, 0});
        if (lootbox.Ticket > 0) items.push_back({Kind::Ticket, lootbox.Ticket, 0});
    }
    // The weapons map is optional; its key becomes shellId and its value the amount.
    if (lootbox.Weapons)
        for (const auto& [id, count] : *lootbox.Weapons) items.push_back({Kind::Shell, count, id});
    return items;
}
