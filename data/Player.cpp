/*
 * Copies the initial-data reply into the client's account object and rebuilds its lists. Shell ids
 * are resolved through the resource catalogue, so that catalogue has to be present before the
 * reply is applied. Analytics is reported last, from the fields just filled.
 */
#include "data/Player.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"

void Player::editData(const common::duneforge::GetInitialDataRes& data) {
    if (data.PlayerData) {
        const common::duneforge::FullPlayerData& p = *data.PlayerData;
        id = p.PlayerID;
        nickname = p.Nickname;
        email = p.Email;
        group = p.PlayerGroup;
        isTester = p.IsTester;
        inviteCode = p.InviteCode;
        avatar = p.Avatar;
        currentTankSkin = p.CurrentTankSkin;
        currentTankId = p.CurrentTankID;
        playerXp = p.Xp;
        coin = p.Coin;
        gem = p.Gem;
        tickets = p.Ticket;
    } else {
        // The account fields keep their earlier values in this case, while the tanks, shells and
        // avatars below are still replaced.
        GameAnalyticsScript::reportCritical("Player.editData: the initial data has no player data");
    }
    // Cleared first so that a repeated login does not append the same tanks again; null entries in
    // the reply are dropped.
    playerTanksData.clear();
    if (data.PlayerTanksData) {
        for (const auto& tank : *data.PlayerTanksData)
            if (tank) playerTanksData.push_back(*tank);
    }
    // A reply without weapons counts as an empty map and so empties the owned shells.
    setShells(data.Weapons.value_or(WeaponMap{}));
    playerBoughtAvatars = data.PlayerBoughtAvatars.value_or(std::vector<std::int32_t>{});
    if (data.PlayerData) {
        const common::duneforge::FullPlayerData& p = *data.PlayerData;
        lastTimeRewarded = p.RewardTime;
        hasTurboMode = p.HasTurboMode;
        hasRealtimeMode1VS1 = p.hasRealtimeMode1VS1;
        hasRealtimeMode2VS2 = p.hasRealtimeMode2VS2;
        playerXpFactor = p.XpFactor.value_or(common::duneforge::XpFactor{});
    }

    // Without analytics the account is already complete, so returning here loses only the reports.
    if (!GameAnalyticsScript::instance) return;
    GameAnalyticsScript& analytics = *GameAnalyticsScript::instance;
    analytics.setDimention1(group.value_or(""));
    analytics.setDimention2("Googleplay");
    analytics.customEvent("ShootingHelper:" + PlayerPropsManager::inputTypeOf(*this));
    analytics.setDimention3(data.PlayerData ? data.PlayerData->IsPayingUser : 0);
}

void Player::setShells(const WeaponMap& weapons) {
    shellCounts.clear();
    for (const auto& [shellId, count] : weapons) {
        // With no catalogue instance, each id takes the not-found path and the list ends up empty.
        auto shell = GameResourcesHolder::instance ? GameResourcesHolder::instance->getShellById(shellId) : nullptr;
        if (!shell) {
            Utility::printInDebugText("!!! Shell with id " + std::to_string(shellId) + " not found");
            continue;
        }
        shellCounts.emplace_back(std::move(shell), count);
    }
}
