#include "app/GameplayScene.h"

#include "battle/BattleScene.h"
#include "battle_ui/UIManagerGameplay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

void GameplayScene::build(platform::Scene&) {
    BattleScene::build();
    auto* controller = platform::GameObject::create("UIManagerGameplay")->addComponent<UIManagerGameplay>();
    platform::GameObject* ui = platform::UiLayout::load("Screens/Gameplay");
    if (!ui) return;
    controller->mainCanvas = ui->getComponent<platform::Canvas>();
    if (platform::Transform* icon = ui->transform().find("ConnectionErrorWifiIcon")) {
        controller->connectionErrorWifiIcon = &icon->gameObject();
        icon->gameObject().setActive(false);
    }
    if (platform::GameObject* lost = platform::UiLayout::load("Screens/ConnectionLostPanel", &ui->transform())) {
        lost->setActive(false);
        controller->connectionLostPanel = lost;
    }
}
