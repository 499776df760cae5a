#include "menu/MenuComponents.h"

#include "menu/FriendsPanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

#include <string>

namespace {

using json = nlohmann::json;

void friendsPanel(platform::GameObject& object, const json& j) {
    auto* panel = object.addComponent<FriendsPanel>();
    auto sprite = [&](const char* key, std::string& out) { out = j.value(key, out); };
    sprite("avatarHolderOnline", panel->avatarHolderOnline);
    sprite("avatarHolderOffline", panel->avatarHolderOffline);
    sprite("avatarHolderPending", panel->avatarHolderPending);
    sprite("requestBattleOnline", panel->requestBattleOnline);
    sprite("requestBattleOffline", panel->requestBattleOffline);
    sprite("requestBattlePending", panel->requestBattlePending);
}

} // namespace

void MenuComponents::registerAll() {
    using platform::UiComponents;
    UiComponents::registerType("FriendsPanel", friendsPanel);
}
