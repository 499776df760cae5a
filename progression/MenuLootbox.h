#pragma once

#include "platform/core/DateTime.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RewardRecords.h"

#include <optional>
#include <string>

class GameDetails;

// The menu's copy of one win chest in its slot, built from the server's record when a list arrives.
// The gem price of finishing now is computed once, here: it changes only with the next list.
class MenuLootbox {
public:
    // NOT_STARTED: the type's configured unlock duration; PENDING: the time left until `EndTime`;
    // READY: nothing left.
    MenuLootbox(const common::duneforge::MenuLootbox& wire, const GameDetails& config, platform::DateTime now);

    int id = 0;
    common::duneforge::LootboxType lootboxType{};
    common::duneforge::MenuLootboxState state{};
    platform::TimeSpan timeNeeded;
    std::optional<platform::DateTime> endDateTime; // PENDING only
    int gemsNeededToSkipTime = 0;

    // The type's name in analytics texts: "BRONZE", "SILVER", "GOLDEN" (bronze for unknown values).
    static std::string typeName(common::duneforge::LootboxType type);
};
