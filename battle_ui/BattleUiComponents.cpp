#include "battle_ui/BattleUiComponents.h"

#include "battle_ui/MatchResultPanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

void BattleUiComponents::registerAll() {
    platform::UiComponents::registerType("MatchResultPanel", [](platform::GameObject& o, const nlohmann::json&) {
        o.addComponent<MatchResultPanel>();
    });
}
