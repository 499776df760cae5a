#pragma once

#include "../app/StartupFixture.h"
#include "../data/RecordingAnalytics.h"

#include "data/VideoAdManager.h"
#include "screens/MenuHub.h"
#include "screens/PrivacyPolicy.h"
#include "screens/RedDotNotif_DailyReward.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/sdk/LocalVideoAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

// The menu's shared panels as the chest screens call them, counted.
class ChestsMenuHub : public MenuHub {
public:
    void showOrHideLoading(bool show) override { loading.push_back(show); }
    void showSuccessOrFailurePanel(bool success, const std::string& message) override {
        panels.push_back((success ? "ok " : "fail ") + message);
    }
    void OkInPurchaseSuccededPanel() override { okTimes.push_back(platform::Time::time()); }
    void refreshArmoryShells() override { ++armoryRefreshes; }
    platform::GameObject* loadingVideoCover() override { return videoCover; }
    void setSettingAndDailyRewardButton() override { ++buttonsIdled; }

    std::vector<bool> loading;
    std::vector<std::string> panels;
    std::vector<double> okTimes;
    int armoryRefreshes = 0;
    int buttonsIdled = 0;
    platform::GameObject* videoCover = nullptr;
};

// The client logged in against the test server (on its manual clock, in step with the client's UTC
// clock), then a scene of its own that holds one canvas with the chest screens' layouts and a fake
// menu hub. `pass` moves game time, the UTC clock and the server's clock on together.
class ChestsFixture : public StartupFixture {
protected:
    static constexpr const char* SceneName = "ChestsTest";

    TestServerOptions serverOptions() override {
        TestServerOptions o = StartupFixture::serverOptions();
        o.manualClock = true;
        o.utcStart = clock->utcNow();
        o.startingChests = startingChests;
        return o;
    }
    void SetUp() override {
        VideoAdManager::setAdapterFactory([this](const std::string& name) {
            auto ad = std::make_shared<platform::LocalVideoAd>(name == "deema" ? "Deema" : "Tapsell");
            ad->script.videoReady = true;
            ads.push_back(ad);
            return ad;
        });
        StartupFixture::SetUp();
    }
    void TearDown() override {
        MenuHub::clearCurrent(&hub);
        RedDotNotif_DailyReward::readyQuery = {};
        GameAnalyticsScript::setService(nullptr);
        VideoAdManager::setAdapterFactory({});
        StartupFixture::TearDown();
    }

    // Logs in, then opens the test scene with the given layouts under one canvas.
    void open(std::vector<std::string> layouts) {
        startClient();
        ASSERT_TRUE(reachMenu());
        // The first start's privacy question would cover the screens.
        for (PrivacyPolicy* policy : platform::findObjectsOfType<PrivacyPolicy>(true)) policy->AcceptPrivacy();
        analytics = std::make_shared<RecordingAnalytics>();
        GameAnalyticsScript::setService(analytics);
        if (!platform::SceneManager::hasScene(SceneName))
            platform::SceneManager::registerScene(SceneName, [this](platform::Scene&) {
                canvas = platform::UiLayout::build(
                    nlohmann::json{{"name", "Canvas"}, {"canvas", {{"referenceResolution", {1280, 720}}}},
                                   {"children", {{{"name", "Backdrop"}, {"image", {{"color", "#1f2a33"}}}}}}});
                canvas->getComponent<platform::Canvas>()->setScreenSize({1280, 720});
                for (const std::string& layout : pending_) platform::UiLayout::load(layout, &canvas->transform());
                hub.videoCover = platform::GameObject::create("VideoCover", &canvas->transform());
                hub.videoCover->setActive(false);
            });
        pending_ = std::move(layouts);
        // What the menu asked before the test scene is not the screens' under test.
        openedAt_ = server->received().size();
        platform::SceneManager::loadScene(SceneName);
        ASSERT_TRUE(pump([this] { return scene() == SceneName; }));
        MenuHub::setCurrent(&hub);
        step(1.0 / 60);
    }

    // Moves game time, the client's UTC clock and the server's clock on together, in frames.
    void pass(double seconds, double frame = 1.0 / 30) {
        const double until = engine->time() + seconds;
        while (engine->time() < until - 1e-9) {
            const double dt = std::min(frame, until - engine->time());
            clock->advance(platform::TimeSpan::fromSeconds(dt));
            server->advanceClock(dt);
            step(dt);
        }
    }

    // Moves the client's UTC clock and the server's clock on, without game time (a day away).
    void jump(double seconds) {
        clock->advance(platform::TimeSpan::fromSeconds(seconds));
        server->advanceClock(seconds);
        step(1.0 / 60);
    }

    template <class T>
    int count() const {
        int n = 0;
        const auto& received = server->received();
        for (std::size_t i = openedAt_; i < received.size(); ++i)
            if (received[i].message && typeid(*received[i].message) == typeid(T)) ++n;
        return n;
    }
    bool critical(const std::string& part) const {
        for (const auto& e : analytics->events)
            if (e.find("error") == 0 && e.find(part) != std::string::npos) return true;
        return false;
    }
    bool eventSeen(const std::string& part) const {
        for (const auto& e : analytics->events)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    static platform::GameObject* node(const std::string& path) {
        for (platform::GameObject* root : {platform::GameObject::find("Canvas")})
            if (root)
                if (platform::Transform* t = root->transform().find(path)) return &t->gameObject();
        return nullptr;
    }
    static void press(const std::string& path) {
        platform::GameObject* n = node(path);
        ASSERT_NE(n, nullptr) << path;
        auto* b = n->getComponent<platform::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->onClick.invoke();
    }
    static std::string textAt(const std::string& path) {
        platform::GameObject* n = node(path);
        auto* t = n ? n->getComponent<platform::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static bool shown(const std::string& path) {
        platform::GameObject* n = node(path);
        return n && n->activeInHierarchy();
    }

    std::vector<common::duneforge::LootboxType> startingChests;
    ChestsMenuHub hub;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::vector<std::shared_ptr<platform::LocalVideoAd>> ads;
    platform::GameObject* canvas = nullptr;

private:
    std::vector<std::string> pending_;
    std::size_t openedAt_ = 0;
};
