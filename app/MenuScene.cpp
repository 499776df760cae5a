#include "app/MenuScene.h"

#include "menu/ArmoryPanel.h"
#include "menu/UIManagerMenu.h"
#include "screens/AreYouSurePanel.h"
#include "screens/BackManager.h"
#include "screens/NewsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

void MenuScene::build(platform::Scene&) {
    // The back stack exists before the first panel of the scene is shown.
    platform::GameObject::create("BackManager")->addComponent<BackManager>();
    // The camera that the menu's world objects (showroom tanks, chests, particles) and its camera
    // canvases draw through.
    platform::GameObject* camera = platform::GameObject::create("Main Camera");
    camera->tag = "MainCamera";
    camera->addComponent<platform::Camera>();
    auto* controller = platform::GameObject::create("UIManagerMenu")->addComponent<UIManagerMenu>();
    platform::GameObject* ui = platform::UiLayout::load("Screens/Menu");
    if (!ui) return;
    controller->canvasTop = ui->getComponent<platform::Canvas>();
    auto node = [ui](const char* path) -> platform::GameObject* {
        platform::Transform* t = ui->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    };
    controller->blackPanelForTutorial = node("BlackPanelForTutorial");
    if (platform::GameObject* armory = node("ArmoryPanel")) controller->armoryPanelScript = armory->addComponent<ArmoryPanel>();
    if (platform::GameObject* lost = platform::UiLayout::load("Screens/ConnectionLostPanel", &ui->transform())) {
        lost->setActive(false);
        controller->connectionLostPanel = lost;
    }
    auto* news = platform::GameObject::create("NewsManager")->addComponent<NewsManager>();
    news->newsParent = ui;
    controller->areYouSureToExitPanel = AreYouSurePanel::build(AreYouSurePanel::exitLayoutPath, ui->transform(), "ExitButton",
                                                               [controller = platform::Ref<UIManagerMenu>(controller)] {
                                                                   if (controller) controller->exitGameClicked();
                                                               });
}
