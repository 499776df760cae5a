#pragma once

#include "app/SceneTable.h"
#include "net/ApplicationQuit.h"
#include "net/DeviceFacts.h"
#include "net/NewNetworkConnector.h"
#include "tools/testserver/TestServer.h"

#include "EngineFixture.h"
#include "TempFolder.h"

#include "data/GameAnalyticsScript.h"
#include "protocol/game/ShopMessages.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/UiActions.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The client headless in-process, on a manual clock, against a test server on 127.0.0.1 whose
// configuration and starter account are the fixture files. Network results arrive on their own
// threads: `pump` steps short frames until a condition holds; `advance` moves game time on.
class StartupFixture : public EngineFixture {
protected:
    struct Line {
        double time; // game time when it was logged
        std::string text;
    };

    static std::string fixture(const char* name) {
        std::ifstream in(std::string(DUNEFORGE_FIXTURES_DIR) + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    virtual TestServerOptions serverOptions() {
        return {.gameDetails = fixture("GameDetails.json"), .initialData = fixture("InitialData.json")};
    }

    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        EngineFixture::SetUp();
        platform::Log::setSink([this](platform::LogLevel, std::string_view line) {
            std::lock_guard lock(linesMutex_);
            lines_.push_back({gameTime_, std::string(line)});
        });
        platform::PreferenceStore::setCurrent(std::make_shared<platform::PreferenceStore>(data.path()));
        platform::CredentialStore::setCurrent(std::make_shared<platform::CredentialStore>(data.path()));
        DeviceFacts::setCurrent({.uniqueIdentifier = "test-device-1", .model = "x86_64", .name = "Test (Desk) 1",
                                 .operatingSystem = "Linux 6", .screenWidth = 1920, .screenHeight = 1080,
                                 .screenDpi = 96});
        ApplicationQuit::setHandler([this] { ++quits; });
        server.emplace(serverOptions());
        server->start();
        NewNetworkConnector::settings() = {server->stateUrl(), "127.0.0.1", server->gamePort()};
        frontend.emplace(*engine);
        SceneTable::registerAll();
    }

    void TearDown() override {
        endClient();
        server.reset();
        ApplicationQuit::setHandler({});
        NewNetworkConnector::settings() = {};
        platform::CredentialStore::setCurrent(nullptr);
        platform::PreferenceStore::setCurrent(nullptr);
        platform::Log::setSink({});
        EngineFixture::TearDown();
    }

    // Starts a client run; the log lines of earlier runs are dropped.
    void startClient() {
        {
            std::lock_guard lock(linesMutex_);
            lines_.clear();
        }
        engine->loadFirstScene(SceneTable::Loading);
    }

    // Ends the running client, keeping its stores, and makes a fresh engine for the next run.
    void restartClient() {
        endClient();
        engine.emplace(platform::EngineOptions{.clock = clock});
        frontend.emplace(*engine);
        SceneTable::registerAll();
        startClient();
    }

    void endClient() {
        frontend.reset();
        if (engine) engine->quit();
        engine.reset();
        platform::UiActions::clear();
    }

    void step(double dt) {
        engine->step(dt);
        gameTime_ = engine->time();
    }

    // Short frames until `done` holds; false when it never did (the bound only keeps a broken run short).
    bool pump(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            step(0.001);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Frames of 1/60 s until `done` holds or `seconds` of game time have passed.
    bool play(const std::function<bool()>& done, double seconds) {
        const double until = engine->time() + seconds;
        while (!done()) {
            if (engine->time() > until) return false;
            step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }
    void advance(double seconds) {
        const double until = engine->time() + seconds;
        while (engine->time() < until - 1e-9) step(std::min(1.0 / 60.0, until - engine->time()));
    }

    std::vector<Line> lines() const {
        std::lock_guard lock(linesMutex_);
        return lines_;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::optional<double> timeOf(const std::string& part) const {
        for (const auto& l : lines())
            if (l.text.find(part) != std::string::npos) return l.time;
        return std::nullopt;
    }
    // The progress lines ("10% اتصال به سرور"), in order.
    std::vector<std::string> progress() const {
        std::vector<std::string> out;
        for (const auto& l : lines())
            if (!l.text.empty() && std::isdigit(static_cast<unsigned char>(l.text[0])) && l.text.find("% ") != std::string::npos)
                out.push_back(l.text);
        return out;
    }
    const std::string& scene() const { return platform::SceneManager::activeSceneName(); }
    NewNetworkConnector& connector() const { return *NewNetworkConnector::instance; }

    // The union keys the server received, in order.
    // The keys of the requests received, without the menu's news request: the menu sends it when it
    // starts, so it may land on either side of a drop that a test makes right after.
    // Nor the menu's start-up requests and polls, which go out whenever the menu opens.
    std::vector<int> receivedKeys() const {
        std::vector<int> keys;
        for (const auto& r : server->received())
            if (r.key != newsRequestKey && !isMenuStartKey(r.key)) keys.push_back(r.key);
        return keys;
    }
    static constexpr int newsRequestKey = 178;
    // GetLostWeaponsCost, GetTankState, CheckAnyoneSubmittedInviteCodes, GetDailyRewardStatus,
    // GetPlayerLeaderboardRewards, SaveLoadingTime, and of the battle tab's carousel, chest slots and
    // events ChangeTank, GetMenuLootboxes, CanGetTicketByAd and GetActiveEvents; the daily missions'
    // GetPlayerDailyMissions.
    static constexpr int menuStartKeys[] = {176, 117, 66, 101, 87, 129, 171, 89, 172, 119, 143};
    static bool isMenuStartKey(int key) { return std::find(std::begin(menuStartKeys), std::end(menuStartKeys), key) != std::end(menuStartKeys); }
    bool received(int key) const {
        for (const auto& r : server->received())
            if (r.key == key) return true;
        return false;
    }
    template <class T>
    const T* lastReceived() const {
        received_ = server->received();
        for (auto it = received_.rbegin(); it != received_.rend(); ++it)
            if (it->message && typeid(*it->message) == typeid(T)) return static_cast<const T*>(it->message.get());
        return nullptr;
    }

    // Every request of type T the server received, in order.
    template <class T>
    std::vector<T> receivedAll() const {
        std::vector<T> out;
        for (const auto& r : server->received())
            if (r.message && typeid(*r.message) == typeid(T)) out.push_back(static_cast<const T&>(*r.message));
        return out;
    }

    // Lets everything the client has sent so far reach the server: a request sent now arrives after it.
    // The marker is one only the menu's start sends, long answered by then.
    void settleRequests() {
        const auto asked = receivedAll<common::duneforge::GetLostWeaponsCostArgs>().size();
        connector().networkService->SendGetLostWeaponsCost();
        ASSERT_TRUE(pump([&] { return receivedAll<common::duneforge::GetLostWeaponsCostArgs>().size() > asked; }));
    }

    // Runs the start-up road to the menu; the two seconds before the menu pass as game time. A run that
    // goes on from the menu at once (a battle asked for at start) may have left it already.
    bool reachMenu() {
        if (!pump([this] { return logged("85% ") || scene() == SceneTable::Menu; })) return false;
        if (scene() != SceneTable::Menu) advance(NewNetworkConnector::MenuDelay + 0.05);
        return pump([this] { return scene() == SceneTable::Menu || logged("Loading scene 01_Menu"); });
    }

    TempFolder data;
    std::optional<TestServer> server;
    std::optional<platform::Frontend> frontend;
    int quits = 0;

private:
    mutable std::mutex linesMutex_;
    std::vector<Line> lines_;
    std::atomic<double> gameTime_{0};
    mutable std::vector<ReceivedRequest> received_;
};
