#include "progression/MenuLootbox.h"

#include "data/Formulas.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameDetails.h"

using common::duneforge::LootboxType;
using common::duneforge::MenuLootboxState;

namespace {

constexpr std::int64_t TicksPerMillisecond = platform::TimeSpan::TicksPerSecond / 1000;

platform::TimeSpan configuredDuration(const GameDetails& config, LootboxType type) {
    const auto index = static_cast<std::size_t>(type);
    if (config.menuLootboxInfos && index < config.menuLootboxInfos->menuLootboxDetails.size())
        return platform::TimeSpan(config.menuLootboxInfos->menuLootboxDetails[index].duration * TicksPerMillisecond);
    GameAnalyticsScript::reportCritical("No unlock duration is configured for chest type " +
                                        std::to_string(static_cast<int>(type)));
    return {};
}

} // namespace

MenuLootbox::MenuLootbox(const common::duneforge::MenuLootbox& wire, const GameDetails& config, platform::DateTime now)
    : id(wire.ID), lootboxType(wire.Type), state(wire.State) {
    if (state == MenuLootboxState::NOT_STARTED) {
        timeNeeded = configuredDuration(config, lootboxType);
    } else if (state == MenuLootboxState::PENDING) {
        endDateTime = wire.EndTime;
        timeNeeded = wire.EndTime - now;
    }
    const std::int64_t ms = timeNeeded.ticks() / TicksPerMillisecond;
    const std::int64_t value = config.timeValue ? config.timeValue->lootbox : 0;
    gemsNeededToSkipTime = Formulas::timeToGem(ms, value, config.timeToGemUnits);
}

std::string MenuLootbox::typeName(LootboxType type) {
    switch (type) {
    case LootboxType::SILVER: return "SILVER";
    case LootboxType::GOLDEN: return "GOLDEN";
    default: return "BRONZE";
    }
}
