/*
 * Ties the room to its PickupPlan: the plan is built from the room's seed, rules and players, its
 * boxes and doublers are copied into the info, and later reports are checked against that same
 * plan before coins and shells reach the account.
 */
#include "tools/testserver/BattleRoom.h"

#include "tools/testserver/Account.h"

#include "platform/core/Log.h"

using namespace common::duneforge;

void BattleRoom::planPickups(GameplayOtherInfo& info) {
    PickupPlan::Setup s;
    s.seed = setup_.seed;
    s.turnsInRound = rules_.turnsInRound;
    // Without a positive width the plan keeps its own default half width.
    if (info.screenSizeX > 0) s.halfWidth = info.screenSizeX / 2;
    s.playerIds = {player_.playerId, bot_.playerId};
    for (const auto& [shell, count] : account_.weapons) s.shellIds.push_back(shell);
    pickups_.emplace(s);
    info.InGameLootbox.emplace();
    for (const auto& box : pickups_->boxes()) info.InGameLootbox->push_back(box);
    info.DamageDoubler.emplace();
    for (const auto& doubler : pickups_->doublers()) info.DamageDoubler->push_back(doubler);
}

void BattleRoom::takeLootbox(const TakeInGameLootboxArgs& report) {
    // Reports that arrive before planPickups has run are dropped.
    if (!pickups_) return;
    auto taken = pickups_->take(report);
    if (!taken) return;
    // Only the player's takes change the account; a bot's take is still logged and sent.
    if (taken->PlayerID == player_.playerId && taken->Lootbox) {
        const Lootbox& loot = *taken->Lootbox;
        account_.player.Coin += loot.Coin;
        if (loot.Weapons)
            for (const auto& [shell, count] : *loot.Weapons) {
                // The weapons are a list of pairs, so a shell already owned must be found and
                // raised: 3 owned plus 2 looted gives 5.
                auto it = std::find_if(account_.weapons.begin(), account_.weapons.end(),
                                       [shell = shell](const auto& w) { return w.first == shell; });
                if (it != account_.weapons.end())
                    it->second += count;
                else
                    account_.weapons.emplace_back(shell, count);
            }
    }
    platform::Log::infof("[testserver] room {}: the loot box of turn {} goes to player {}", setup_.id, report.Turn,
                         taken->PlayerID);
    send(*taken);
}
