#include "progression/ProgressionComponents.h"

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
    plain<DailyRewardPanel>("DailyRewardPanel");
    plain<FreeChestManager>("FreeChestManager");
    plain<FreeChestPanel>("FreeChestPanel");
    plain<FreeChestLootboxPanel>("FreeChestLootboxPanel");
}
