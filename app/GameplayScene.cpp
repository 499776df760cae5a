#include "app/GameplayScene.h"

#include "app/ConnectorBattleConnection.h"

#include "battle/BattleControls.h"
#include "battle/BattleScene.h"
#include "battle/GameplayManager.h"
#include "battle_ui/UIManagerGameplay.h"
#include "data/PlayerPropsManager.h"
#include "screens/AreYouSurePanel.h"
#include "screens/BackManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

void GameplayScene::build(platform::Scene&) {
    // The back stack exists before the first panel of the scene is shown.
    platform::GameObject::create("BackManager")->addComponent<BackManager>();
    GameplayManager::connection = &ConnectorBattleConnection::shared();
    PlayerPropsManager::setTutorialBattleQuery([] { return GameplayManager::instance && GameplayManager::instance->isTutorial; });
    GameplayManager* manager = BattleScene::build();
    auto* controller = platform::GameObject::create("UIManagerGameplay")->addComponent<UIManagerGameplay>();
    controller->controls = platform::GameObject::create("BattleControls")->addComponent<BattleControls>();
    manager->hud = controller;
    platform::GameObject* ui = platform::UiLayout::load("Screens/Gameplay");
    if (!ui) return;
    controller->mainCanvas = ui->getComponent<platform::Canvas>();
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
}
