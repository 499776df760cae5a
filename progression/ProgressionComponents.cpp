#include "progression/ProgressionComponents.h"

#include "progression/DailyMissionChestOpeningPanel.h"
#include "progression/DailyMissionManager.h"
#include "progression/DailyMissionPanel.h"
#include "progression/DailyRewardManager.h"
#include "progression/DailyRewardPanel.h"
#include "progression/EventManager.h"
#include "progression/FreeChestLootboxPanel.h"
#include "progression/FreeChestManager.h"
#include "progression/FreeChestPanel.h"
#include "progression/LeaderboardGiftPanel.h"
#include "progression/LeaderboardManager.h"
#include "progression/LeaderboardModesToggle.h"
#include "progression/LeaderboardPanel.h"
#include "progression/MenuLootboxPanel.h"
#include "progression/MenuLootboxesManager.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

using json = nlohmann::json;

constexpr std::array<const char*, 6> leaderboardTypeNames = {"HOURLY", "DAILY", "WEEKLY", "MONTHLY", "ALLTIME", "EVENT"};

common::duneforge::LeaderboardType leaderboardType(const json& value) {
    const std::string name = value.is_string() ? value.get<std::string>() : std::string();
    for (std::size_t i = 0; i < leaderboardTypeNames.size(); ++i)
        if (name == leaderboardTypeNames[i]) return static_cast<common::duneforge::LeaderboardType>(i);
    throw std::runtime_error("bad leaderboard type " + value.dump());
}

template <class T>
void plain(const char* type) {
    platform::UiComponents::registerType(type, [](platform::GameObject& o, const json&) { o.addComponent<T>(); });
}

} // namespace

void ProgressionComponents::registerAll() {
    // The win-chest slots, their opening screen, the daily reward and the free chest.
    plain<MenuLootboxesManager>("MenuLootboxesManager");
    plain<MenuLootboxPanel>("MenuLootboxPanel");
    // The day boxes' state holder exists from the moment the panel is built, before the panel is first
    // shown: the menu writes the server's status into it.
    platform::UiComponents::registerType("DailyRewardPanel", [](platform::GameObject& o, const nlohmann::json&) {
        DailyRewardManager::ensure();
        o.addComponent<DailyRewardPanel>();
    });
    plain<FreeChestManager>("FreeChestManager");
    plain<FreeChestPanel>("FreeChestPanel");
    plain<FreeChestLootboxPanel>("FreeChestLootboxPanel");
    plain<LeaderboardPanel>("LeaderboardPanel");
    plain<LeaderboardModesToggle>("LeaderboardModesToggle");
    plain<LeaderboardGiftPanel>("LeaderboardGiftPanel");
    plain<EventManager>("EventManager");
    // The daily missions: the manager on the missions layout's root, its panel and the final chest's opening.
    plain<DailyMissionManager>("DailyMissionManager");
    plain<DailyMissionPanel>("DailyMissionPanel");
    plain<DailyMissionChestOpeningPanel>("DailyMissionChestOpeningPanel");
    platform::UiComponents::registerType("LeaderboardManager", [](platform::GameObject& o, const json& j) {
        o.addComponent<LeaderboardManager>()->leaderboardType = leaderboardType(j.at("leaderboardType"));
    });
}
