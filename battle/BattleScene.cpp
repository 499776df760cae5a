/*
 * Assembles the objects of a battle in dependency order: camera, helper and layers first, then the
 * manager that is handed references to them. ParameterHelper and BattleDetails are created only
 * when no instance is registered, so a match record filled before the scene load is kept.
 */
#include "battle/BattleScene.h"

#include "battle/BattleDetails.h"
#include "battle/CameraAnimation.h"
#include "battle/GameplayManager.h"
#include "battle/ParameterHelper.h"
#include "battle/RealtimeGameplayManager.h"
#include "battle/ShellBattleLink.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

GameplayManager* BattleScene::build() {
    auto* cameraObject = platform::GameObject::create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->addComponent<platform::Camera>();
    // CameraAnimation reads this size before its close-up and returns to it afterwards.
    camera->orthographicSize = cameraSize;
    // Has to sit on the camera's own object, where it looks up the Camera component and moves the
    // transform.
    cameraObject->addComponent<CameraAnimation>();
    if (!ParameterHelper::instance) platform::GameObject::create("ParameterHelper")->addComponent<ParameterHelper>();

    auto* background = platform::GameObject::create("Background");
    // The orders -100 and 100 put the background behind the aiming aids at 40 and the fog in front
    // of them.
    background->addComponent<platform::SpriteRenderer>()->sortingOrder = -100;
    auto* fog = platform::GameObject::create("Fog");
    fog->addComponent<platform::SpriteRenderer>()->sortingOrder = 100;
    fog->setActive(false);

    // A record created here holds its defaults: training mode, terrain 0 and no tanks.
    if (!BattleDetails::instance) platform::GameObject::create("BattleDetails")->addComponent<BattleDetails>();

    auto* managerObject = platform::GameObject::create("GameplayManager");
    auto* manager = managerObject->addComponent<GameplayManager>();
    managerObject->addComponent<RealtimeGameplayManager>();
    manager->battleCamera = camera;
    manager->backgroundSprite = background;
    manager->fog = fog;
    ShellBattleLink::of(*manager);
    ShellBattleLink::install();
    return manager;
}
