/*
 * Assembles the battle scene in order: the back stack, the battle's outside links, the battle
 * itself, then its controller and the tutorial.
 */
#include "app/GameplayScene.h"

#include "app/ConnectorBattleConnection.h"

#include "battle/BattleScene.h"
#include "battle/GameplayManager.h"
#include "battle_ui/UIManagerGameplay.h"
#include "battle_ui/tutorial/TutorialManager.h"
#include "data/PlayerPropsManager.h"
#include "screens/BackManager.h"

#include "platform/core/GameObject.h"

void GameplayScene::build(platform::Scene&) {
    // The back stack exists before the first panel of the scene is shown.
    platform::GameObject::create("BackManager")->addComponent<BackManager>();
    // Set before the battle is built, so the link is already there for whatever the build starts.
    GameplayManager::connection = &ConnectorBattleConnection::shared();
    // Looks the manager up at each query, so the answer is false while no battle exists.
    PlayerPropsManager::setTutorialBattleQuery([] { return GameplayManager::instance && GameplayManager::instance->isTutorial; });
    GameplayManager* manager = BattleScene::build();
    UIManagerGameplay* controller = UIManagerGameplay::build();
    manager->hud = controller;
    TutorialManager::build();
}
