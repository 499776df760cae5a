#include "app/SceneTable.h"

#include "battle/GameplayScene.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PreferenceStoreFlusher.h"
#include "services/FirebaseInit.h"
#include "services/LocalNotificationManager.h"
#include "services/SettingManager.h"

namespace SceneTable {

void registerAll() {
    // The scenes' managers and screens are added here as they are built.
    platform::SceneManager::registerScene(Loading, [](platform::Scene&) {
        // Long-lived services; they move to the scene that survives loads.
        auto* services = platform::GameObject::create("GameAnalytics");
        services->addComponent<GameAnalyticsScript>();
        services->addComponent<platform::PreferenceStoreFlusher>();
        platform::GameObject::create("GameResourcesHolder")->addComponent<GameResourcesHolder>();
        platform::GameObject::create("PlayerPropsManager")->addComponent<PlayerPropsManager>();
        auto* outside = platform::GameObject::create("OutsideServices");
        outside->addComponent<SettingManager>();
        outside->addComponent<LocalNotificationManager>();
        outside->addComponent<FirebaseInit>();
    });
    platform::SceneManager::registerScene(Menu, [](platform::Scene&) {});
    platform::SceneManager::registerScene(Gameplay, [](platform::Scene&) { GameplayScene::build(); });
}

} // namespace SceneTable
