#pragma once

#include "AnalyticsFixture.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/ServerSendHook.h"
#include "platform/core/Resources.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PreferenceStore.h"

#include <memory>
#include <string>
#include <vector>

// An engine with analytics, stores in a folder of their own, the authored shell assets, the resource
// holder and the player state; sends through the data layer's hook are recorded as text lines.
class PlayerStateFixture : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        store = std::make_shared<platform::PreferenceStore>(folder.path());
        platform::PreferenceStore::setCurrent(store);
        platform::CredentialStore::setCurrent(std::make_shared<platform::CredentialStore>(folder.path()));
        oldRoot = platform::Resources::root();
        platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
        ServerSendHook::current().SendBuyBullet = [this](int id, int count) {
            sends.push_back("BuyBullet " + std::to_string(id) + " x" + std::to_string(count));
        };
        holder = platform::GameObject::create("Holder")->addComponent<GameResourcesHolder>();
        props = platform::GameObject::create("Props")->addComponent<PlayerPropsManager>();
        engine->step();
        analytics->events.clear();
    }
    void TearDown() override {
        ServerSendHook::current() = ServerSendHook{};
        PlayerPropsManager::setTutorialBattleQuery({});
        platform::Resources::setRoot(oldRoot);
        AnalyticsFixture::TearDown();
        platform::CredentialStore::setCurrent(nullptr);
        platform::PreferenceStore::setCurrent(nullptr);
    }

    // Applies a configuration text and forgets the events it caused.
    void configure(const std::string& json) {
        holder->setGameDetails(json);
        analytics->events.clear();
    }
    Player& player() { return *props->player; }
    // The owned counts, as "id:count" in list order.
    static std::vector<std::string> counts(const std::vector<ShellCount>& list) {
        std::vector<std::string> out;
        for (const ShellCount& e : list) out.push_back(std::to_string(e.shell ? e.shell->id : -1) + ":" + std::to_string(e.count));
        return out;
    }
    static std::string fixture(const std::string& name) {
        return TempFolder::read(std::string(DUNEFORGE_FIXTURES_DIR) + "/" + name);
    }

    TempFolder folder;
    LogCapture log;
    std::shared_ptr<platform::PreferenceStore> store;
    std::string oldRoot;
    std::vector<std::string> sends;
    GameResourcesHolder* holder = nullptr;
    PlayerPropsManager* props = nullptr;
};
