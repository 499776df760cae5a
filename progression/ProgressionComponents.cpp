#include "progression/ProgressionComponents.h"

#include "progression/DailyRewardManager.h"
#include "progression/DailyRewardPanel.h"
#include "progression/FreeChestLootboxPanel.h"
#include "progression/FreeChestManager.h"
#include "progression/FreeChestPanel.h"
#include "progression/MenuLootboxPanel.h"
#include "progression/MenuLootboxesManager.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

namespace {

// A component without parameters.
template <class T>
void plain(const char* type) {
    platform::UiComponents::registerType(type, [](platform::GameObject& o, const nlohmann::json&) { o.addComponent<T>(); });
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
}
