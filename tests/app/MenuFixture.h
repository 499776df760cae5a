/*
 * Runs the menu scene headless by swapping process-wide state (the resource root, the two stores,
 * the network access, the UI actions) in before a test and putting it back afterwards. A test
 * adjusts the account through props or the configuration through resources, then calls openMenu,
 * which loads the scene and steps the engine until UIManagerMenu::instance can be used. node,
 * stepFor and savePicture then work on that opened menu. The holder object survives scene loads,
 * so what a test sets there carries over when it opens the menu again.
 */
#pragma once

#include "app/SceneTable.h"
#include "menu/UIManagerMenu.h"
#include "net/NewNetworkService.h"
#include "screens/ScreenNetwork.h"

#include "UiFixture.h"
#include "TempFolder.h"

#include "data/GameResourcesHolder.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiActions.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The menu scene headless, without a server: the configuration and account of the fixture files, and
// a network service that never connects, whose events a test raises as the server's replies.
class MenuFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        oldRoot = platform::Resources::root();
        platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
        platform::PreferenceStore::setCurrent(std::make_shared<platform::PreferenceStore>(folder.path()));
        platform::CredentialStore::setCurrent(std::make_shared<platform::CredentialStore>(folder.path()));
        // The service has to exist before anything asks for it, because the accessor below
        // dereferences the optional without a check.
        service.emplace("127.0.0.1", 1);
        ScreenNetwork::setAccess([this] { return &*service; });
        SceneTable::registerAll();
        platform::GameObject* holders = platform::GameObject::create("Holders");
        // resources, props and handOver are raw pointers into this object. Without this call the
        // second openMenu of a test would leave them dangling.
        platform::dontDestroyOnLoad(*holders);
        resources = holders->addComponent<GameResourcesHolder>();
        std::ifstream in(std::string(DUNEFORGE_FIXTURES_DIR) + "/GameDetails.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        resources->setGameDetails(text.str());
        props = holders->addComponent<PlayerPropsManager>();
        handOver = holders->addComponent<MenuAndGameplayCommonThings>();
        Player& p = *props->player;
        p.playerXp = 2750; // level 8
        p.coin = 1850;
        p.gem = 65;
        p.tickets = 12;
    }
    void TearDown() override {
        // The engine quits first, while the service and both stores are still in place for
        // anything that reaches for them on the way out.
        engine->quit();
        // The accessor is withdrawn before the service is destroyed, since it would otherwise
        // dereference an empty optional.
        ScreenNetwork::setAccess({});
        service.reset();
        platform::UiActions::clear();
        platform::CredentialStore::setCurrent(nullptr);
        platform::PreferenceStore::setCurrent(nullptr);
        platform::Resources::setRoot(oldRoot);
        UiFixture::TearDown();
    }

    // Loads the menu scene and runs its start-up.
    UIManagerMenu& openMenu() {
        // With no active scene the engine is started with the menu. A later call replaces the
        // running scene and gives the load a step of its own before the two common ones.
        if (platform::SceneManager::activeSceneName().empty()) {
            engine->loadFirstScene(SceneTable::Menu);
        } else {
            platform::SceneManager::loadScene(SceneTable::Menu);
            engine->step();
        }
        engine->step();
        engine->step();
        return *UIManagerMenu::instance;
    }
    // Returns null alike for no menu, no canvas and no such node, so a test can assert on the
    // result directly.
    platform::GameObject* node(std::string_view path) const {
        auto* menu = UIManagerMenu::instance.get();
        platform::Transform* t = menu && menu->canvasTop ? menu->canvasTop->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // The last step is cut to the time left, so the clock stops at the target: 0.25 s takes twelve
    // steps of 0.02 and one of 0.01. The 1e-9 margin keeps rounding from adding a minute extra
    // step.
    void stepFor(double seconds, double dt = 0.02) {
        const double until = engine->time() + seconds;
        while (engine->time() < until - 1e-9) engine->step(std::min(dt, until - engine->time()));
    }
    // The step before drawing lets changes the test has just made take effect, and it also moves
    // the engine on by one frame.
    bool savePicture(const std::string& file) {
        engine->step();
        renderer->renderFrame();
        return renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/" + file);
    }

    TempFolder folder;
    std::string oldRoot;
    std::optional<Holmgate::NewNetworkService> service;
    GameResourcesHolder* resources = nullptr;
    PlayerPropsManager* props = nullptr;
    MenuAndGameplayCommonThings* handOver = nullptr;
};
