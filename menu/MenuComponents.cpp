/*
 * Registers, under each component's type name, a factory that adds the component to a game object.
 * The factory of FriendsPanel also copies sprite names out of the layout JSON; the other types go
 * through plain(), which ignores the JSON. registerAll() has to run before a layout that names
 * these types is built.
 */
#include "menu/MenuComponents.h"

#include "menu/ArmoryPanel.h"
#include "menu/AvatarImageScript.h"
#include "menu/AvatarSelectionPanel.h"
#include "menu/BattlePanel.h"
#include "menu/FriendsPanel.h"
#include "menu/GaragePanel.h"
#include "menu/OtherProfilePanel.h"
#include "menu/ProfilePanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

#include <string>

namespace {

using json = nlohmann::json;

void friendsPanel(platform::GameObject& object, const json& j) {
    auto* panel = object.addComponent<FriendsPanel>();
    // value() returns its second argument when the key is missing, so an absent key leaves the
    // panel's own default in place.
    auto sprite = [&](const char* key, std::string& out) { out = j.value(key, out); };
    sprite("avatarHolderOnline", panel->avatarHolderOnline);
    sprite("avatarHolderOffline", panel->avatarHolderOffline);
    sprite("avatarHolderPending", panel->avatarHolderPending);
    sprite("requestBattleOnline", panel->requestBattleOnline);
    sprite("requestBattleOffline", panel->requestBattleOffline);
    sprite("requestBattlePending", panel->requestBattlePending);
}

// A component without parameters.
template <class T>
void plain(const char* type) {
    // The lambda captures nothing: T is fixed at compile time, so each type gets its own factory.
    platform::UiComponents::registerType(type, [](platform::GameObject& o, const json&) { o.addComponent<T>(); });
}

} // namespace

void MenuComponents::registerAll() {
    using platform::UiComponents;
    UiComponents::registerType("FriendsPanel", friendsPanel);
    plain<ProfilePanel>("ProfilePanel");
    plain<AvatarSelectionPanel>("AvatarSelectionPanel");
    plain<AvatarImageScript>("AvatarImageScript");
    plain<OtherProfilePanel>("OtherProfilePanel");
    plain<GaragePanel>("GaragePanel");
    plain<ArmoryPanel>("ArmoryPanel");
    plain<BattlePanel>("BattlePanel");
}
