/*
 * Forwards scene registration, lookup and loading to the current engine, which holds the scene
 * table and the active scene.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

void SceneManager::registerScene(std::string name, Builder builder) {
    Engine::current().registerScene(std::move(name), std::move(builder));
}

bool SceneManager::hasScene(std::string_view name) { return Engine::current().sceneIndex(name) >= 0; }

void SceneManager::loadScene(std::string_view name) {
    Engine& e = Engine::current();
    const int index = e.sceneIndex(name);
    // Index 0 is a valid scene; a negative one means unknown, and then the open scene simply
    // stays.
    if (index < 0) {
        Log::errorf("Cannot load scene '{}': no such scene", name);
        return;
    }
    e.requestSceneLoad(index);
}

void SceneManager::loadScene(int buildIndex) { Engine::current().requestSceneLoad(buildIndex); }

Scene& SceneManager::activeScene() { return Engine::current().activeScene(); }

// The reference points into the active scene object, so copy the name to keep it beyond that
// scene.
const std::string& SceneManager::activeSceneName() { return Engine::current().activeScene().name(); }

Scene& SceneManager::persistentScene() { return Engine::current().persistentScene(); }

} // namespace platform
