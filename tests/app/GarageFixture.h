#pragma once

#include "StartupFixture.h"

#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "menu/GaragePanel.h"
#include "menu/UIManagerMenu.h"
#include "screens/MenuHub.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// What the garage and armory asked of the menu's shared panels.
class RecordingMenuHub : public MenuHub {
public:
    std::vector<bool> loading;
    std::vector<std::string> failures;
    int notEnoughCoins = 0;
    int notEnoughGems = 0;
    int armoryRefreshes = 0;

    void showOrHideLoading(bool show) override { loading.push_back(show); }
    void showSuccessOrFailurePanel(bool success, const std::string& message) override {
        if (!success) failures.push_back(message);
    }
    void OkInPurchaseSuccededPanel() override {}
    void showOrHideNotEnoughCoins(bool show) override { notEnoughCoins += show; }
    void showOrHideNotEnoughGems(bool show) override { notEnoughGems += show; }
    void refreshArmoryShells() override { ++armoryRefreshes; }
    bool loadingShown() const { return !loading.empty() && loading.back(); }
};

// The client at the menu against the test server (its clock stepped by the test, its UTC the client's),
// with one of the garage's layouts loaded under the menu's canvas and a recording hub for the shared
// panels. The configuration has a sixth tank; the account is the fixture's, richer when a test asks.
class GarageFixture : public StartupFixture {
protected:
    // The account's balances; its XP is the fixture's (level 8).
    static constexpr int startCoins = 20000;
    static constexpr int startGems = 300;

    TestServerOptions serverOptions() override {
        auto details = nlohmann::json::parse(fixture("GameDetails.json"));
        nlohmann::json sixth = details["tanks"][4];
        sixth["id"] = 5;
        sixth["levelNeeded"] = 0;
        sixth["cost"] = {{"Coin", 9000}, {"Gem", 0}, {"Ticket", 0}};
        details["tanks"].push_back(sixth);
        auto start = nlohmann::json::parse(fixture("InitialData.json"));
        start["PlayerData"]["Coin"] = startCoins;
        start["PlayerData"]["Gem"] = startGems;
        TestServerOptions o{.gameDetails = details.dump(), .initialData = start.dump()};
        o.manualClock = true;
        o.manualClockUtcTicks = clock->utcNow().ticks();
        return o;
    }

    // The client at the menu with the layout loaded (and shown) under its canvas.
    platform::GameObject* openLayout(const char* path) {
        if (!renderer) renderer = platform::Renderer::createHeadless(1280, 720);
        startClient();
        if (!reachMenu()) return nullptr;
        MenuHub::setCurrent(&hub);
        return loadLayout(path);
    }
    // Another copy of a layout in the running menu, on a canvas of its own over the menu's.
    platform::GameObject* loadLayout(const char* path) {
        const nlohmann::json wrapper = {{"name", "GarageTestCanvas"},
                                        {"canvas", {{"referenceResolution", {1280, 720}}, {"match", 0.5}, {"sortingOrder", 50}}},
                                        {"children", {{{"include", path}}}}};
        platform::GameObject* canvas = platform::UiLayout::build(wrapper);
        step(1.0 / 60);
        return canvas && canvas->transform().childCount() > 0 ? &canvas->transform().getChild(0)->gameObject() : nullptr;
    }
    // The garage tab open on the current tank, its first tank-state reply in.
    void openGarage() {
        tab = openLayout("Screens/Menu/GarageTab");
        ASSERT_NE(tab, nullptr);
        panel = tab->getComponent<GaragePanel>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(pump([this] { return panel->tankStateQueue().empty(); }));
    }
    void TearDown() override {
        MenuHub::clearCurrent(&hub);
        StartupFixture::TearDown();
    }

    // Game time and both clocks move on together.
    void elapse(double seconds) {
        clock->advance(platform::TimeSpan::fromSeconds(seconds));
        server->advanceClock(seconds);
        step(1.0 / 60);
    }

    static PlayerPropsManager& props() { return *PlayerPropsManager::instance; }
    static Player& player() { return props().getPlayer(); }
    static const GameDetails& config() { return GameResourcesHolder::instance->gameDetails; }
    static common::duneforge::PlayerTankData* record(int tankId) {
        for (auto& t : player().playerTanksData)
            if (t.TankID == tankId) return &t;
        return nullptr;
    }
    static void setLevel(int level) { player().playerXp = GameResourcesHolder::instance->levelXpArray.at(level); }

    static platform::GameObject* node(platform::GameObject& root, std::string_view path) {
        platform::Transform* t = root.transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    static std::string textOf(platform::GameObject& root, std::string_view path) {
        platform::GameObject* o = node(root, path);
        auto* t = o ? o->getComponent<platform::Text>() : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    static bool shown(platform::GameObject& root, std::string_view path) {
        platform::GameObject* o = node(root, path);
        return o && o->activeInHierarchy();
    }
    // Clicks the button at the path below root (root itself for an empty path).
    static void press(platform::GameObject& root, std::string_view path) {
        platform::GameObject* o = path.empty() ? &root : node(root, path);
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->getComponent<platform::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->onClick.invoke();
    }
    template <class T>
    int receivedCount() const {
        int n = 0;
        for (const auto& r : server->received())
            if (r.message && typeid(*r.message) == typeid(T)) ++n;
        return n;
    }

    // Writes the frame as build/screens/<file>.
    void picture(const std::string& file) {
        ASSERT_NE(renderer, nullptr);
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
        renderer->renderFrame();
        EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/" + file));
    }

    RecordingMenuHub hub;
    platform::GameObject* tab = nullptr;
    GaragePanel* panel = nullptr;
    std::unique_ptr<platform::Renderer> renderer;
};
