#include "app/SceneTable.h"

#include "app/GameplayScene.h"
#include "app/LoadingScene.h"
#include "app/MenuScene.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace SceneTable {

namespace {

template <class Builder>
void registerLogged(const char* name, Builder build) {
    platform::SceneManager::registerScene(name, [name, build](platform::Scene& scene) {
        platform::Log::infof("Scene loaded: {}", name);
        build(scene);
    });
}

} // namespace

void registerAll() {
    registerLogged(Loading, LoadingScene::build);
    registerLogged(Menu, MenuScene::build);
    registerLogged(Gameplay, GameplayScene::build);
}

} // namespace SceneTable
