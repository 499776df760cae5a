/*
 * Waits, update after update, until the menu scene is active, its controller is present and the
 * session is connected, then fires the click event of one mode button. The object is kept across
 * scene loads, so it can be installed before the menu exists. One attempt is made, whether it
 * succeeds or not.
 */
#include "app/MenuModePress.h"

#include "data/Utility.h"
#include "menu/UIManagerMenu.h"
#include "net/NewNetworkConnector.h"
#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

namespace {

constexpr const char* menuCanvas = "MenuCanvas";

} // namespace

std::string MenuModePress::buttonPath(std::string_view battle) {
    if (battle == "training") return "Tabs/BattleTab/Modes/TrainingButton";
    if (battle == "stranger") return "Tabs/BattleTab/Modes/OneVsOneButton";
    if (battle == "realtime") return "Tabs/BattleTab/RealtimeModes/Realtime1vs1Button";
    // An empty path makes update() return at once, so an unknown battle presses nothing.
    return {};
}

MenuModePress* MenuModePress::install(std::string_view battle) {
    auto* object = platform::GameObject::create("MenuModePress");
    platform::dontDestroyOnLoad(*object);
    auto* press = object->addComponent<MenuModePress>();
    press->path = buttonPath(battle);
    return press;
}

void MenuModePress::update() {
    if (pressed_ || path.empty() || platform::SceneManager::activeSceneName() != Utility::menuSceneName) return;
    // The menu controller names itself at its start-up; the session is up.
    if (!UIManagerMenu::instance) return;
    NewNetworkConnector* connector = NewNetworkConnector::instance.get();
    // The connector, its service and the connection can each come later than the menu, so any gap
    // means trying again at the next update.
    if (!connector || !connector->networkService || !connector->networkService->IsConnected()) return;
    platform::GameObject* canvas = platform::GameObject::find(menuCanvas);
    platform::Transform* node = canvas ? canvas->transform().find(path) : nullptr;
    auto* button = node ? node->gameObject().getComponent<platform::Button>() : nullptr;
    // Set before the button is checked, so a missing, hidden or disabled button gives one log line
    // and no retry. It also precedes the click, whose listeners may change the scene.
    pressed_ = true;
    if (!button || !button->gameObject().activeInHierarchy() || !button->interactable()) {
        platform::Log::info("The menu's button " + path + " cannot be pressed");
        return;
    }
    button->onClick.invoke();
}
