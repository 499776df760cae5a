#pragma once

#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/BattleRecords.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// The pickups of one battle room: a few loot boxes and damage doublers at chosen turns and places,
// spaced so that each has left the ground before the next of its kind comes. A loot box is credited
// once: to the first report for it that names a player of the room.
class PickupPlan {
public:
    struct Setup {
        std::uint32_t seed = 1;
        int turnsInRound = 20;
        float halfWidth = 7;                  // half the world width the clients share
        std::vector<std::int32_t> playerIds;  // the room's players (bots too)
        std::vector<std::int32_t> shellIds;   // shells a box may give
    };
    // Turns after the first at which boxes and doublers come, and how long a pickup stays (the
    // client's defaults), so no two of a kind overlap.
    static constexpr int BoxTurns[] = {2, 8, 14};
    static constexpr int DoublerTurns[] = {1, 6, 11};
    static constexpr int TurnsToRemain = 4;
    static constexpr float EdgeMargin = 1.5f;
    static constexpr float Height = 2.5f;
    static constexpr int CoinsInBox = 20;
    static constexpr int ShellsInBox = 2;

    explicit PickupPlan(const Setup& setup);

    const std::vector<common::duneforge::InGameLootbox>& boxes() const { return boxes_; }
    const std::vector<common::duneforge::DamageDoubler>& doublers() const { return doublers_; }

    // The answer to every client's report of a box: the taken box the first time a report names
    // a box of the plan and a player of the room; nothing for later reports, unknown boxes or
    // players from elsewhere.
    std::optional<common::duneforge::InGameLootboxTaken> take(const common::duneforge::TakeInGameLootboxArgs& report);

private:
    std::vector<common::duneforge::InGameLootbox> boxes_;
    std::vector<common::duneforge::DamageDoubler> doublers_;
    std::vector<std::int32_t> players_;
    std::set<int> taken_;
};
