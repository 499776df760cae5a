#pragma once

#include "tools/testserver/Account.h"
#include "tools/testserver/TestServerOptions.h"

#include "platform/core/DateTime.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RewardRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the test server's win chests, daily reward and free chest take from the game configuration, and the
// rules that change an account's slots. Members absent from the text keep these defaults.
struct ChestRules {
    struct Kind {
        std::int64_t durationMs = 3600000;
        int minCoin = 0, maxCoin = 0, minGem = 0, maxGem = 0;
        std::vector<int> bulletCount; // how many shells: [min, max]
    };

    int maxSlot = 4;
    std::vector<Kind> kinds;                 // by chest type
    std::vector<double> timeToGemUnits;      // prices of 1 minute, 1 hour, 1 day, 7 days
    int lootboxTimeValue = 1;
    std::vector<int> dailyRewardCoins, dailyRewardGems, dailyRewardTickets;

    // A text that is no JSON object gives the defaults.
    static ChestRules fromGameDetails(const std::string& json);

    const Kind& kindOf(common::duneforge::LootboxType type) const;
    // The gem price of finishing a wait of `left` now (the four anchors, linear between them, rounded up).
    int gemsFor(platform::TimeSpan left) const;
    // PENDING chests whose time is up become READY.
    static void settle(Account& account, platform::DateTime now);
    // Puts a new NOT_STARTED chest in a free slot; false when every slot is taken.
    bool give(Account& account, common::duneforge::LootboxType type) const;
    // A chest's contents within its kind's ranges; shells from those the account owns.
    common::duneforge::Lootbox contentsOf(const Account& account, common::duneforge::LootboxType type,
                                          std::uint32_t seed) const;

    // The server's UTC time: the options' start plus the server clock's seconds, or the system's.
    static platform::DateTime now(const TestServerOptions& options, double clockSeconds);
};

// Adds a reward to the account's balance and shells.
void creditLootbox(Account& account, const common::duneforge::Lootbox& loot);
