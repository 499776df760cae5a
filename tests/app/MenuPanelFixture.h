#pragma once

#include "StartupFixture.h"

#include "../tools/testserver/BattleClient.h"

#include "menu/UIManagerMenu.h"
#include "screens/MenuHub.h"

#include "protocol/game/InitialDataMessages.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The menu's shared panels as a test sees them: what was asked of them, in order.
class FakeMenuHub : public MenuHub {
public:
    void showOrHideLoading(bool show) override { loading.push_back(show); }
    void showSuccessOrFailurePanel(bool success, const std::string& message) override {
        results.emplace_back(success, message);
    }
    void OkInPurchaseSuccededPanel() override {}
    void showOrHideNotEnoughCoins(bool show) override { notEnoughCoins += show; }
    void showOrHideNotEnoughGems(bool show) override { notEnoughGems += show; }
    void showPurchaseSucceedPanel(int coins, int gems, int tickets, float, int,
                                  const std::optional<std::map<int, int>>& weapons, const std::string& message) override {
        rewards.push_back({coins, gems, tickets, weapons.value_or(std::map<int, int>{}), message});
    }
    void refreshArmoryShells() override { ++armoryRefreshes; }
    void showNotEnoughBulletsPanel() override { ++notEnoughBullets; }
    bool isMatchMakingPanelShown() const override { return matchMaking; }

    struct Reward {
        int coins, gems, tickets;
        std::map<int, int> weapons;
        std::string message;
    };
    std::vector<bool> loading;
    std::vector<std::pair<bool, std::string>> results;
    std::vector<Reward> rewards;
    int notEnoughCoins = 0, notEnoughGems = 0, notEnoughBullets = 0, armoryRefreshes = 0;
    bool matchMaking = false;
    bool coverShown() const { return !loading.empty() && loading.back(); }
};

// The client in the menu with one of the menu's panels loaded from its own layout under a canvas of
// its own, the menu's shared panels replaced by a FakeMenuHub; a second player on a raw connection.
class MenuPanelFixture : public StartupFixture {
protected:
    TestServerOptions serverOptions() override {
        TestServerOptions o = StartupFixture::serverOptions();
        o.manualClock = true;
        o.friendBots = {"شن‌باد", "گردباد"};
        o.giftCodes = {{"SANDGIFT", giftOf(150, 5, 2, {{1, 3}})}};
        return o;
    }
    static common::duneforge::GiftCodeData giftOf(int coins, int gems, int tickets, std::vector<std::pair<int, int>> shells) {
        common::duneforge::GiftCodeData g;
        g.Coins = coins;
        g.Gems = gems;
        g.Tickets = tickets;
        MessagePack::OrderedMap<std::int32_t, std::int32_t> weapons;
        for (auto [id, count] : shells) weapons.insert(id, count);
        g.Weapons = std::move(weapons);
        return g;
    }

    void SetUp() override {
        StartupFixture::SetUp();
        startClient();
        ASSERT_TRUE(reachMenu());
        // The panel under test stands alone: the scene's own menu controller (and with it its own tabs'
        // network handlers) is switched off, and the recording hub takes its place.
        if (UIManagerMenu::instance) UIManagerMenu::instance->setEnabled(false);
        MenuHub::setCurrent(&hub);
        canvas = platform::UiLayout::build(nlohmann::json::parse(
            R"({"name": "TestCanvas", "canvas": {"referenceResolution": [1280, 720], "match": 0.5, "sortingOrder": 50}})"));
    }
    void TearDown() override {
        MenuHub::clearCurrent(&hub);
        others.clear();
        StartupFixture::TearDown();
    }

    // A second player logged in as a guest of its own device; its id and invite code from its initial data.
    struct Other {
        std::unique_ptr<BattleClient> client;
        std::int32_t id = 0;
        std::string inviteCode;
    };
    Other& otherPlayer(const std::string& device) {
        Other o;
        o.client = std::make_unique<BattleClient>(server->gamePort(), device);
        auto data = o.client->request<common::duneforge::GetInitialDataRes>(common::duneforge::GetInitialDataArgs{});
        if (data && data->PlayerData) {
            o.id = data->PlayerData->PlayerID;
            o.inviteCode = data->PlayerData->InviteCode.value_or("");
        }
        others.push_back(std::move(o));
        return others.back();
    }

    template <class T>
    static std::unique_ptr<T> eventOf(Other& o) {
        return o.client->template take<T>();
    }
    static void press(platform::GameObject& root, std::string_view path) {
        platform::Transform* t = root.transform().find(path);
        ASSERT_NE(t, nullptr) << path;
        auto* b = t->gameObject().getComponent<platform::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->onClick.invoke();
    }

    FakeMenuHub hub;
    platform::GameObject* canvas = nullptr;
    std::deque<Other> others; // references to its players stay valid as more join
};
