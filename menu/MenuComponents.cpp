#include "menu/MenuComponents.h"

#include "menu/ArmoryPanel.h"
#include "menu/BattlePanel.h"
#include "menu/GaragePanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

namespace {

// A component without parameters.
template <class T>
void plain(const char* type) {
    platform::UiComponents::registerType(type, [](platform::GameObject& o, const nlohmann::json&) { o.addComponent<T>(); });
}

} // namespace

void MenuComponents::registerAll() {
    plain<GaragePanel>("GaragePanel");
    plain<ArmoryPanel>("ArmoryPanel");
    plain<BattlePanel>("BattlePanel");
}
