#include "app/SceneTable.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace SceneTable {

void registerAll() {
    // The scenes' managers and screens are added here as they are built.
    platform::SceneManager::registerScene(Loading, [](platform::Scene&) {});
    platform::SceneManager::registerScene(Menu, [](platform::Scene&) {});
    platform::SceneManager::registerScene(Gameplay, [](platform::Scene&) {});
}

} // namespace SceneTable
