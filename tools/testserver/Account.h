#pragma once

#include "tools/testserver/DailyMissionRules.h"

#include "protocol/game/FriendMessages.h"
#include "protocol/game/PlayerData.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RewardRecords.h"

#include "platform/core/DateTime.h"
#include "protocol/game/FriendMessages.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One game account of the test server, kept in memory for the run.
struct Account {
    std::int32_t playerId = 0;
    std::string username;
    std::optional<std::string> password; // none for a guest, who is known by the device
    std::string deviceId;
    bool loggedInThisRun = false;        // a reconnect may name only an account that logged in before

    common::duneforge::FullPlayerData player;
    std::vector<std::pair<std::int32_t, std::int32_t>> weapons; // shell id -> count
    std::vector<common::duneforge::PlayerTankData> tanks;
    std::vector<std::int32_t> avatars;
    std::vector<common::duneforge::SocialType> socialPrizes;

    // --- after a battle (the result screen's requests) ---
    int moreRewardCoins = 0;          // what the last won battle against a stranger may still add by video
    std::uint64_t pendingRevenge = 0; // the rematch request waiting for the opponent's answer
    // --- garage ---
    // A part upgrade that was started: (tank id, part) -> its state and when it finishes.
    struct PartUpgrade {
        common::duneforge::TankPartUpgradeState state{};
        platform::DateTime endTime;
    };
    std::map<std::pair<std::int32_t, common::duneforge::TankPart>, PartUpgrade> partUpgrades;
    // --- friends, profile and account ---
    // The other players of this account's list and their state as this account sees it, in the order made.
    std::vector<std::pair<std::int32_t, common::duneforge::FriendshipState>> friends;
    std::map<std::int32_t, std::int32_t> missedFriendlyBattles; // challenger -> challenges not answered
    bool invitationPrizeTaken = false;
    std::vector<std::string> usedGiftCodes;
    std::optional<std::string> emailToVerify;
    // --- chests: the win-chest slots, the daily reward and the free chest ---
    std::vector<common::duneforge::MenuLootbox> menuLootboxes; // in slot order
    std::int32_t nextMenuLootboxId = 1;
    bool canSkipChestByAd = true;
    int dailyRewardDay = 0; // the index of the next box to collect
    std::optional<platform::DateTime> lastDailyRewardClaim;
    std::optional<platform::DateTime> freeChestReadyAt; // none: ready now
    std::uint32_t chestsOpened = 0;
    bool startingChestsGiven = false;
    // --- menu: the leaderboard prizes this account has claimed, by (type, rank) ---
    std::vector<std::pair<common::duneforge::LeaderboardType, std::int32_t>> claimedLeaderboardRewards;
    // --- timed events ---
    int adTicketsTaken = 0;
    // --- daily missions ---
    DailyMissionDay dailyMissions;
};
