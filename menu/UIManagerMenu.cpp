#include "menu/UIManagerMenu.h"

#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "data/Utility.h"
#include "net/ApplicationQuit.h"
#include "net/NewNetworkConnector.h"
#include "screens/PanelMessage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

platform::Ref<UIManagerMenu> UIManagerMenu::instance;

void UIManagerMenu::start() {
    platform::registerSceneInstance(this, instance);
    MenuHub::setCurrent(this);
    // A player above level 0 has played the tutorial battle: none of its battles is one again.
    if (PlayerPropsManager::instance && PlayerPropsManager::instance->getPlayerLevel() > 0)
        platform::PreferenceStore::current().setInt(StorageKeys::currentTutorialPhase, afterTutorialPhase);
    ConnectionScreen::registerFor(Utility::menuSceneName, this);
    MenuAndGameplayCommonThings::setTutorialForegroundQuery([] {
        return instance && instance->blackPanelForTutorial && instance->blackPanelForTutorial->activeSelf();
    });
    auto* connector = NewNetworkConnector::instance.get();
    if (connector && connector->networkService && !connector->networkService->IsConnected())
        connector->showOrHideConnectionLostPanel(true);
}

void UIManagerMenu::onDestroy() {
    MenuHub::clearCurrent(this);
    if (instance.get() == this) MenuAndGameplayCommonThings::setTutorialForegroundQuery({});
}

void UIManagerMenu::setModesButtonState() {
    // The mode buttons come with the battle tab; until then there is nothing to refresh.
    ++modesRefreshCount_;
}

void UIManagerMenu::showConnectionLostPanel(bool show) {
    if (connectionLostPanel) connectionLostPanel->setActive(show);
}

platform::Transform* UIManagerMenu::topCanvas() { return canvasTop ? &canvasTop->transform() : nullptr; }

void UIManagerMenu::refreshAfterInitialData() {
    if (armoryPanelScript) armoryPanelScript->setArmoryShells();
    setModesButtonState();
}

void UIManagerMenu::showOrHideLoading(bool show) {
    if (loadingPanel) loadingPanel->setActive(show);
}

void UIManagerMenu::showSuccessOrFailurePanel(bool success, const std::string& message) {
    PanelMessage::show(success ? successPanel.get() : failurePanel.get(), message);
}

void UIManagerMenu::pressOpenDropdownButton() {
    if (openDropdownButton) openDropdownButton->onClick.invoke();
    else dropdownClicked();
}

void UIManagerMenu::showAreYouSureToExitPanel() {
    if (areYouSureToExitPanel) areYouSureToExitPanel->setActive(true);
}

void UIManagerMenu::exitGameClicked() { ApplicationQuit::quit(); }
