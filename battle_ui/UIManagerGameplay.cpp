#include "battle_ui/UIManagerGameplay.h"

#include "battle/BattleDetails.h"
#include "data/GameAnalyticsScript.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/Utility.h"
#include "net/NewNetworkConnector.h"
#include "screens/AreYouSurePanel.h"
#include "screens/PanelMessage.h"
#include "battle/BattleControls.h"

#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

platform::Ref<UIManagerGameplay> UIManagerGameplay::instance;

UIManagerGameplay* UIManagerGameplay::build() {
    auto* controller = platform::GameObject::create("UIManagerGameplay")->addComponent<UIManagerGameplay>();
    controller->controls = platform::GameObject::create("BattleControls")->addComponent<BattleControls>();
    platform::GameObject* ui = platform::UiLayout::load(layout);
    if (!ui) return controller;
    controller->hudCanvas = ui->getComponent<platform::Canvas>();
    if (platform::Transform* timer = ui->transform().find("TurnTimer/TurnTimerText"))
        controller->turnTimerText = timer->gameObject().getComponent<platform::Text>();
    if (platform::Transform* icon = ui->transform().find("ConnectionErrorWifiIcon")) {
        controller->connectionErrorWifiIcon = &icon->gameObject();
        icon->gameObject().setActive(false);
    }
    if (platform::GameObject* lost = platform::UiLayout::load("Screens/ConnectionLostPanel", &ui->transform())) {
        lost->setActive(false);
        controller->connectionLostPanel = lost;
    }
    controller->areYouSureToQuitGamePanel = AreYouSurePanel::build(
        AreYouSurePanel::quitLayoutPath, ui->transform(), "QuitButton",
        [controller = platform::Ref<UIManagerGameplay>(controller)] {
            if (controller) controller->iResign();
        });
    return controller;
}

void UIManagerGameplay::start() {
    platform::registerSceneInstance(this, instance);
    BattleHub::setCurrent(this);
    ConnectionScreen::registerFor(Utility::gameplaySceneName, this);
    auto* connector = NewNetworkConnector::instance.get();
    if (connector && connector->networkService && !connector->networkService->IsConnected())
        connector->showOrHideConnectionLostPanel(true);
}

void UIManagerGameplay::showConnectionLostPanel(bool show) {
    if (connectionErrorWifiIcon) connectionErrorWifiIcon->setActive(show);
    if (connectionLostPanel) connectionLostPanel->setActive(show);
}

void UIManagerGameplay::showConnectionErrorIcon() {
    if (connectionErrorWifiIcon) connectionErrorWifiIcon->setActive(true);
}

platform::Transform* UIManagerGameplay::topCanvas() { return mainCanvas(); }

platform::Transform* UIManagerGameplay::mainCanvas() { return hudCanvas ? &hudCanvas->transform() : nullptr; }

void UIManagerGameplay::setTurnTimerText(float seconds) {
    if (turnTimerText) turnTimerText->setText(std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0f)))));
}

void UIManagerGameplay::setDownPanelButtonsState(Turn turn) {
    if (controls) controls->setDownPanelButtonsState(turn);
}

void UIManagerGameplay::setDownPanelButtonsStateToLocked() {
    if (controls) controls->setDownPanelButtonsStateToLocked();
}

bool UIManagerGameplay::areMoveAndShootButtonsLocked() const {
    return controls && controls->areMoveAndShootButtonsLocked();
}

void UIManagerGameplay::showOrHideAimingHelpers(bool show) {
    if (controls) controls->showOrHideAimingHelpers(show);
}

void UIManagerGameplay::setMoveTankButtonsEvents(TankController& player) {
    if (controls) controls->setMoveTankButtonsEvents(player);
}

bool UIManagerGameplay::isMatchResultPanelActive() const { return controls && controls->isMatchResultPanelActive(); }

void UIManagerGameplay::openMatchResultPanel(const ResultPanelData& data) {
    if (controls) controls->openMatchResultPanel(data);
}

void UIManagerGameplay::onDestroy() { BattleHub::clearCurrent(this); }

void UIManagerGameplay::showFailurePanel(const std::string& message) {
    PanelMessage::show(failurePanel.get(), message);
}

void UIManagerGameplay::showAreYouSureToQuitGamePanel() {
    if (areYouSureToQuitGamePanel) areYouSureToQuitGamePanel->setActive(true);
}

void UIManagerGameplay::iResign() {
    if (GameAnalyticsScript::instance && BattleDetails::instance)
        GameAnalyticsScript::instance->designEvent(
            "Resign:" + MenuAndGameplayCommonThings::getGameModeForGA(BattleDetails::instance->getGameMode(),
                                                                      BattleDetails::instance->getEachTeamPlayerCount()));
    if (auto* connector = NewNetworkConnector::instance.get(); connector && connector->networkService)
        connector->networkService->SendResign();
    Utility::loadScene(Utility::menuSceneName);
}
