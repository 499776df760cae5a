/*
 * Registers a builder for each screen component under the type name that layout data uses. A
 * builder adds the component to the object and copies its parameters from the JSON, with a
 * fallback for each absent key. Types without parameters go through plain, the others have their
 * own lambda or function, and GarageTank registers itself.
 */
#include "screens/ScreenComponents.h"

#include "screens/DebugText.h"
#include "screens/GarageTank.h"
#include "screens/GameObjectDisabler.h"
#include "screens/LoadingText.h"
#include "screens/MatchMakingPanel.h"
#include "screens/PanelBackScript.h"
#include "screens/PlaySfxEvent.h"
#include "screens/Radar.h"
#include "screens/Preprocessor.h"
#include "screens/RedDotNotifScript.h"
#include "screens/Rotate.h"
#include "screens/SetMeshSortingOrder.h"
#include "screens/TankSizeEdit.h"
#include "screens/TextSetter.h"
#include "screens/UpgradeTimerScript.h"
#include "screens/VersionSetter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

using json = nlohmann::json;

// The index of a name is its RedDotNotifType value, so the order here must match the enum.
// Inserting a name in the middle shifts the meaning of those after it.
constexpr std::array<const char*, 11> notifTypeNames = {
    "BATTLE_BUTTON",      "ARMORY_BUTTON",     "GARAGE_BUTTON",      "SHOP_BUTTON",
    "DAILY_REWARD",       "MENU_LOOTBOX",      "NEW_SHELL",          "TANK_ARMOR_UPGRADE",
    "TANK_FUEL_UPGRADE",  "TANK_MOTOR_UPGRADE", "FRIENDS_BUTTON",
};

// Accepts both spellings of the type: the number 3 and the name "SHOP_BUTTON" give the same value,
// as that name stands at index 3.
RedDotNotifType notifType(const json& value) {
    if (value.is_number_integer()) return static_cast<RedDotNotifType>(value.get<int>());
    // A value that is neither integer nor string becomes the empty name, matches nothing and ends
    // in the exception, which quotes the value.
    const std::string name = value.is_string() ? value.get<std::string>() : std::string();
    for (std::size_t i = 0; i < notifTypeNames.size(); ++i)
        if (name == notifTypeNames[i]) return static_cast<RedDotNotifType>(i);
    throw std::runtime_error("bad red-dot type " + value.dump());
}

void redDot(platform::GameObject& object, const json& j) {
    auto* dot = object.addComponent<RedDotNotifScript>();
    // An absent key leaves the type the component was built with; the fields below likewise use
    // their current values as fallbacks, so the defaults live in RedDotNotifScript alone.
    if (j.contains("notifType")) dot->type = notifType(j["notifType"]);
    dot->intParameter = j.value("intParameter", dot->intParameter);
    dot->doNotCheckInLoop = j.value("doNotCheckInLoop", dot->doNotCheckInLoop);
    dot->loopRate = j.value("loopRate", dot->loopRate);
}

// A component without parameters.
template <class T>
void plain(const char* type) {
    // The lambda captures nothing: T is fixed at compile time, and the JSON is ignored.
    platform::UiComponents::registerType(type, [](platform::GameObject& o, const json&) { o.addComponent<T>(); });
}

} // namespace

void ScreenComponents::registerAll() {
    using platform::UiComponents;
    UiComponents::registerType("TextSetter", [](platform::GameObject& o, const json& j) {
        o.addComponent<TextSetter>()->fieldName = j.value("fieldName", std::string());
    });
    UiComponents::registerType("PanelBackScript", [](platform::GameObject& o, const json& j) {
        auto* p = o.addComponent<PanelBackScript>();
        p->dontDoAnythingOnbackPressed = j.value("dontDoAnythingOnbackPressed", false);
        // Unlike the other flags set here, this one is true when the layout leaves it out.
        p->disableOnBackPressed = j.value("disableOnBackPressed", true);
    });
    UiComponents::registerType("TankSizeEdit", [](platform::GameObject& o, const json& j) {
        o.addComponent<TankSizeEdit>()->isBattleTab = j.value("isBattleTab", false);
    });
    plain<LoadingText>("LoadingText");
    plain<VersionSetter>("VersionSetter");
    plain<GameObjectDisabler>("GameObjectDisabler");
    plain<PlaySfxEvent>("PlaySfxEvent");
    plain<Rotate>("Rotate");
    plain<SetMeshSortingOrder>("SetMeshSortingOrder");
    plain<DebugText>("DebugText");
    plain<UpgradeTimerScript>("UpgradeTimerScript");
    plain<Preprocessor>("Preprocessor");
    UiComponents::registerType("RedDotNotifScript", redDot);
    // findParts runs as soon as the component is added, while the builder is still at work on this
    // object.
    UiComponents::registerType("MatchMakingPanel",
                               [](platform::GameObject& o, const json&) { o.addComponent<MatchMakingPanel>()->findParts(); });
    plain<Radar>("Radar");
    GarageTank::registerBuilder();
}
