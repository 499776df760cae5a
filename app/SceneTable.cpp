#include "app/SceneTable.h"

#include "app/GameplayScene.h"
#include "app/LoadingScene.h"
#include "app/MenuScene.h"

#include "platform/core/SceneManager.h"
#include "battle_ui/BattleUiComponents.h"
#include "battle_ui/MenuTutorialManager.h"
#include "menu/MenuComponents.h"
#include "progression/ProgressionComponents.h"
#include "screens/ScreenComponents.h"
#include "shells/ShellKinds.h"

namespace SceneTable {

// The engine logs "Loading scene <name>" as each one loads.
void registerAll() {
    // Before any scene loads the shell assets.
    ShellKinds::registerAll();
    // Before any layout declares the screen kit's components.
    ScreenComponents::registerAll();
    BattleUiComponents::registerAll();
    ProgressionComponents::registerAll();
    MenuComponents::registerAll();
    platform::SceneManager::registerScene(Loading, LoadingScene::build);
    platform::SceneManager::registerScene(Menu, [](platform::Scene& scene) {
        // The hints' manager exists before the menu controller looks for it.
        MenuTutorialManager::build();
        MenuScene::build(scene);
    });
    platform::SceneManager::registerScene(Gameplay, GameplayScene::build);
}

} // namespace SceneTable
