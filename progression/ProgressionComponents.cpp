#include "progression/ProgressionComponents.h"

#include "progression/EventManager.h"
#include "progression/LeaderboardGiftPanel.h"
#include "progression/LeaderboardManager.h"
#include "progression/LeaderboardModesToggle.h"
#include "progression/LeaderboardPanel.h"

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
    plain<LeaderboardPanel>("LeaderboardPanel");
    plain<LeaderboardModesToggle>("LeaderboardModesToggle");
    plain<LeaderboardGiftPanel>("LeaderboardGiftPanel");
    plain<EventManager>("EventManager");
    platform::UiComponents::registerType("LeaderboardManager", [](platform::GameObject& o, const json& j) {
        o.addComponent<LeaderboardManager>()->leaderboardType = leaderboardType(j.at("leaderboardType"));
    });
}
