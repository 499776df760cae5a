// The menu against the test server: its start-up requests in order, the two polls while connected, and
// a shop purchase from the confirmation to the reward panel, through a lost connection and a refusal.
#include "StartupFixture.h"

#include "menu/ShopPanel.h"
#include "menu/UIManagerMenu.h"

#include "data/GameResourcesHolder.h"
#include "data/MenuTab.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "protocol/game/ShopMessages.h"
#include "protocol/game/PlayerRecords.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace common::duneforge;

namespace {

class MenuRoadTest : public StartupFixture {
protected:
    // Keys of the requests as the server records them. The tests compare sequences of these
    // numbers, so they must match the protocol's own.
    static constexpr int GetLostWeaponsCost = 176, GetTankState = 117, CheckInviteCodes = 66, GetDailyRewardStatus = 101,
                         GetPlayerLeaderboardRewards = 87, SaveLoadingTime = 129, Purchase = 103, ShopVisitsCount = 105;

    // The menu's own requests that the server received, in order.
    // The menu controller's own requests (the tabs' panels ask theirs beside them).
    static bool isControllerKey(int key) {
        return key == GetLostWeaponsCost || key == GetTankState || key == CheckInviteCodes || key == GetDailyRewardStatus ||
               key == GetPlayerLeaderboardRewards || key == SaveLoadingTime;
    }
    // Requests with other keys are left out, so the exact sequences in the tests are not upset by
    // whatever else the client sends. Purchase and ShopVisitsCount come from the shop and are let
    // through as well.
    std::vector<int> menuKeys() const {
        std::vector<int> keys;
        for (const auto& r : server->received())
            if (isControllerKey(r.key) || r.key == Purchase || r.key == ShopVisitsCount) keys.push_back(r.key);
        return keys;
    }
    int countOf(int key) const {
        int n = 0;
        for (int k : menuKeys()) n += k == key;
        return n;
    }
    platform::GameObject* node(std::string_view path) const {
        platform::Transform* t = UIManagerMenu::instance->canvasTop->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    std::string textOf(std::string_view path) const {
        platform::GameObject* o = node(path);
        auto* t = o ? o->getComponent<platform::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Looks at the whole chain of parents: a node that is active itself but lies under a hidden
    // panel does not count as shown.
    bool shown(std::string_view path) const {
        platform::GameObject* o = node(path);
        return o && o->activeInHierarchy();
    }
    // Invokes the click handler directly, whether or not the button is visible. A test that cares
    // about visibility has to check shown() itself.
    void press(std::string_view path) {
        platform::GameObject* o = node(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<platform::Button>()->onClick.invoke();
    }
    void loseConnection() {
        // Listening stops before the connections are dropped, or the client could connect again at
        // once.
        server->setListening(false);
        server->dropConnections();
        ASSERT_TRUE(pump([this] { return !connector().networkService->IsConnected(); }));
    }
    void restoreConnection() {
        server->setListening(true);
        // The client tries again only after RetryDelay, so the clock is moved past it before
        // waiting for the connection.
        advance(NewNetworkConnector::RetryDelay + 1.1);
        ASSERT_TRUE(pump([this] { return connector().networkService->IsConnected(); }));
    }
    Player& player() const { return *PlayerPropsManager::instance->player; }
};

TEST_F(MenuRoadTest, TheMenuAsksInOrderThenPollsOnlyWhileConnected) {
    startClient();
    ASSERT_TRUE(reachMenu());
    // SaveLoadingTime is the last request of the start-up, so once it has arrived the whole
    // sequence can be compared.
    ASSERT_TRUE(pump([this] { return countOf(SaveLoadingTime) == 1; }));
    EXPECT_EQ(menuKeys(), (std::vector<int>{GetLostWeaponsCost, GetTankState, CheckInviteCodes, GetDailyRewardStatus,
                                            GetPlayerLeaderboardRewards, SaveLoadingTime}));
    ASSERT_NE(lastReceived<GetTankStateArgs>(), nullptr);
    EXPECT_EQ(lastReceived<GetTankStateArgs>()->TankID, 0);

    server->clearReceived();
    // 9.5 s is just short of the interval, and the 0.6 s below brings it to 10.1 s, which lets
    // each poll fire once.
    advance(9.5);
    EXPECT_TRUE(menuKeys().empty()) << "the polls wait 10 s";
    advance(0.6);
    ASSERT_TRUE(pump([this] { return countOf(GetPlayerLeaderboardRewards) == 1; }));
    EXPECT_EQ(menuKeys(), (std::vector<int>{GetDailyRewardStatus, GetPlayerLeaderboardRewards}));

    loseConnection();
    server->clearReceived();
    // Long enough for two rounds of polls, so an empty list shows that they are held back and not
    // merely late.
    advance(20.5);
    EXPECT_TRUE(menuKeys().empty()) << "nothing while disconnected";
    restoreConnection();
    // Cleared again after the reconnection, so that only polls sent from here on are counted.
    server->clearReceived();
    advance(10);
    ASSERT_TRUE(pump([this] { return countOf(GetPlayerLeaderboardRewards) == 1; })) << "the polls resume once connected";
    EXPECT_EQ(countOf(GetDailyRewardStatus), 1);

    // A second menu of the run asks again, but reports the loading time no more.
    server->clearReceived();
    Utility::loadScene(Utility::menuSceneName);
    ASSERT_TRUE(pump([this] { return countOf(GetPlayerLeaderboardRewards) == 1; }));
    // The extra half second gives a second SaveLoadingTime the chance to turn up, so its absence
    // from the list below means something.
    advance(0.5);
    EXPECT_EQ(menuKeys(), (std::vector<int>{GetLostWeaponsCost, GetTankState, CheckInviteCodes, GetDailyRewardStatus,
                                            GetPlayerLeaderboardRewards}));
}

TEST_F(MenuRoadTest, APurchaseWaitsForTheConnectionAndTheServerDecides) {
    startClient();
    ASSERT_TRUE(reachMenu());
    UIManagerMenu& menu = *UIManagerMenu::instance;
    menu.menuTabsToggles[static_cast<size_t>(MenuTab::SHOP)]->setIsOn(true);
    ASSERT_TRUE(pump([this] { return countOf(ShopVisitsCount) == 1; })) << "a shown shop counts the visit";
    const std::string shop = "Tabs/ShopTab/ShopPanel/";
    // The amounts before the purchase. The checks below are relative to them, so they do not
    // depend on what a new account starts with.
    const int coins = player().coin, gems = player().gem;

    press(shop + "Scroll/Viewport/Content/CoinPacks/Buttons/CoinPack1");
    EXPECT_TRUE(shown(shop + "AreYouSureToExchangePanel"));
    EXPECT_EQ(textOf(shop + "AreYouSureToExchangePanel/Box/Question"), "در ازای 20 الماس 1000 سکه می گیری؟");

    loseConnection();
    // Cleared while offline, so the counts of Purchase below cover only what follows the OK press.
    server->clearReceived();
    press(shop + "AreYouSureToExchangePanel/Box/OkButton");
    EXPECT_FALSE(shown(shop + "AreYouSureToExchangePanel"));
    EXPECT_TRUE(shown("PurchaseLoadingPanel"));
    EXPECT_TRUE(shown("PurchaseLoadingPanel/Frame/CancelButton")) << "the way out shows at once";
    advance(0.5);
    EXPECT_EQ(countOf(Purchase), 0) << "nothing is sent while disconnected";
    EXPECT_FALSE(logged("network connected => "));

    restoreConnection();
    // Nothing is pressed again: the purchase confirmed while offline goes out by itself once the
    // connection is back. The count of one shows that the wait did not send it twice.
    ASSERT_TRUE(pump([this] { return shown("PurchaseSucceededPanel"); }));
    EXPECT_EQ(countOf(Purchase), 1);
    const auto* sent = lastReceived<PurchaseArgs>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->SKU, "gem_to_coin_1");
    EXPECT_FALSE(shown("PurchaseLoadingPanel"));
    EXPECT_EQ(textOf("PurchaseSucceededPanel/Box/Message"), "خريد با موفقيت انجام شد.");
    EXPECT_EQ(textOf("PurchaseSucceededPanel/Box/Coins"), "1000 سکه اضافه شد.");
    // The pack grants coins only, so the lines for the other kinds of reward must stay hidden.
    EXPECT_FALSE(shown("PurchaseSucceededPanel/Box/Gems") || shown("PurchaseSucceededPanel/Box/Tickets") ||
                 shown("PurchaseSucceededPanel/Box/Xp") || shown("PurchaseSucceededPanel/Box/Shells"));
    EXPECT_EQ(static_cast<int>(player().coin), coins + 1000);
    EXPECT_EQ(static_cast<int>(player().gem), gems - 20);
    // The client's own amounts could be right without the server agreeing, so the server's account
    // is compared as well.
    const auto account = server->accountOf(player().id);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->Coin, coins + 1000) << "charged and granted on the server";
    EXPECT_EQ(account->Gem, gems - 20);
    // The line names the pack and its price of 20 gems but has a placeholder between them.
    EXPECT_TRUE(logged("network connected => gem_to_coin_1:<redacted>:20"));

    press("PurchaseSucceededPanel/OkButton");
    // The status bar is given 2.2 s to reach the amounts that the player record already held
    // before the panel was closed.
    advance(2.2);
    EXPECT_EQ(menu.coinTextInStatusBar->text(), std::to_string(coins + 1000));
    EXPECT_EQ(menu.gemTextInStatusBar->text(), std::to_string(gems - 20));

    // 120 gems for tickets is more than is left: the server refuses and nothing changes.
    ShopPanel* panel = menu.getShopPanelByGroup();
    ASSERT_NE(panel, nullptr);
    // This only opens the question for the first ticket pack, to check its text. The purchase
    // below skips the confirmation and hands the third pack straight to the menu.
    panel->buyTicketPackClicked(0);
    EXPECT_EQ(textOf(shop + "AreYouSureToExchangeGemWithTicketPanel/Box/Question"), "در ازای 15 الماس 5 بلیط می گیری؟");
    menu.purchase(GameResourcesHolder::instance->gameDetails.shop->gemToTicketPacks[2]);
    ASSERT_TRUE(pump([this] { return shown("PurchaseFailedPanel"); }));
    EXPECT_EQ(textOf("PurchaseFailedPanel/Box/Label"), "NOT_ENOUGH_GEM");
    EXPECT_EQ(static_cast<int>(player().gem), gems - 20);
    EXPECT_FALSE(shown("PurchaseLoadingPanel"));

    // A pack's token reaches the server, but no log line.
    DuneforgeShopItem withToken = GameResourcesHolder::instance->gameDetails.shop->gemToCoinPacks[0];
    // withToken is a copy, so the pack in the configuration keeps its own token and the last
    // purchase of this test does not send this one.
    withToken.Token = "tok-3f9a-secret";
    menu.purchase(withToken);
    ASSERT_TRUE(pump([this] {
        const auto* last = lastReceived<PurchaseArgs>();
        return last && last->Token == "tok-3f9a-secret";
    }));
    // The failed panel is still open from the refusal before, so its being shown proves nothing
    // here. The end of the loading panel marks the reply instead.
    ASSERT_TRUE(pump([this] { return !shown("PurchaseLoadingPanel"); }));
    EXPECT_EQ(textOf("PurchaseFailedPanel/Box/Label"), "INVALID_TOKEN") << "not the configured token";
    EXPECT_FALSE(logged("tok-3f9a-secret"));

    // A refusal without a text names the code.
    server->setReply<PurchaseArgs>([](const PurchaseArgs&) { return PurchaseRes{}; });
    menu.purchase(GameResourcesHolder::instance->gameDetails.shop->gemToCoinPacks[0]);
    // The failed panel has been open all along, so the test waits for its label to change from
    // that of the last refusal.
    ASSERT_TRUE(pump([this] { return textOf("PurchaseFailedPanel/Box/Label") != "INVALID_TOKEN"; }));
    EXPECT_EQ(textOf("PurchaseFailedPanel/Box/Label"), "خطا در پرداخت.\nکد خطا: 300");
}

TEST_F(MenuRoadTest, TheConfirmationBuysThePackThePlayerWasAskedAbout) {
    startClient();
    ASSERT_TRUE(reachMenu());
    UIManagerMenu& menu = *UIManagerMenu::instance;
    ShopPanel* panel = menu.getShopPanelByGroup();
    ASSERT_NE(panel, nullptr);
    // Index 2 is the third pack, gem_to_coin_3, and from here on the question on screen is about
    // that one.
    panel->buyCoinPackClicked(2);
    // A new configuration with fewer packs arrives before OK.
    GameResourcesHolder::instance->gameDetails.shop->gemToCoinPacks.resize(1);
    // After the resize the list holds one pack, so index 2 no longer leads anywhere in it. The
    // purchase can only be right if the panel kept the pack itself and not its position.
    server->clearReceived();
    panel->okClickedInAreYouSureToExchangePanel();
    ASSERT_TRUE(pump([this] { return lastReceived<PurchaseArgs>() != nullptr; }));
    EXPECT_EQ(lastReceived<PurchaseArgs>()->SKU, "gem_to_coin_3");
}

} // namespace
