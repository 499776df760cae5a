/*
 * Runs the leaderboard and event screens without a window, with fixed game data and a hub that
 * records what the screens ask of the menu. SetUp puts the process-wide settings in place and
 * creates the data holders, and show() then builds a layout under a menu canvas. A test that needs
 * the network calls connect() before show(), so that the screens find a logged-in service when
 * they open. From then on pump() and passInFrames() move the service and the engine together, and
 * receivedOf() tells what reached the server. TearDown takes things apart in a fixed order,
 * because screens, service and server depend on one another.
 */
#pragma once

#include "RenderFixture.h"
#include "TempFolder.h"

#include "tools/testserver/TestServer.h"

#include "progression/EventManager.h"
#include "progression/LeaderboardManager.h"
#include "progression/LeaderboardPanel.h"
#include "progression/ProgressionComponents.h"
#include "screens/MenuHub.h"
#include "screens/ScreenComponents.h"
#include "screens/ScreenNetwork.h"

#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The menu's shared panels as the screens below the menu reach them, recorded.
class LeaderboardMenuHub : public MenuHub {
public:
    // Each call adds one line to `calls`, so tests can compare both what was asked of the menu and
    // in which order.
    void showOrHideLoading(bool show) override { calls.push_back(show ? "loading on" : "loading off"); }
    void showSuccessOrFailurePanel(bool success, const std::string& message) override {
        calls.push_back(std::string(success ? "success " : "failure ") + message);
    }
    void OkInPurchaseSuccededPanel() override { calls.push_back("ok"); }
    void setClickedLeaderboardPrizeType(common::duneforge::LeaderboardType type) override {
        // The type is written as its number, so HOURLY reads "prize type 0".
        calls.push_back("prize type " + std::to_string(static_cast<int>(type)));
    }
    void showOtherProfilePanel(const common::duneforge::GetProfileRes& profile) override {
        // A profile without player data, or without a name, is recorded as "profile " followed by
        // nothing.
        calls.push_back("profile " + (profile.FullPlayerData ? profile.FullPlayerData->Username.value_or("") : std::string()));
    }
    void showPurchaseSucceedPanel(int coins, int gems, int tickets, float, int, const std::optional<std::map<int, int>>& weapons,
                                  const std::string& message) override {
        // With 100 coins, nothing else and the message "ok" this gives "reward 100 0 0 ok"; with a
        // weapons map, even an empty one, "reward 100 0 0 weapons ok". The two unnamed numbers are
        // not recorded.
        calls.push_back("reward " + std::to_string(coins) + " " + std::to_string(gems) + " " + std::to_string(tickets) +
                        (weapons ? " weapons " : " ") + message);
    }
    void purchase(const common::duneforge::DuneforgeShopItem& item) override { calls.push_back("purchase " + std::to_string(item.Tickets)); }
    std::vector<std::string> calls;
};

// The leaderboard screen headless under a menu-sized canvas, with the game configuration, the player
// state and, when connected, a network service logged in as a guest on the test server.
class LeaderboardFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The resource root is shared by the process, so the old one is kept for TearDown to put
        // back.
        oldRoot = platform::Resources::root();
        platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
        // Preferences and credentials go to the test's own temporary folder, so that neither the
        // user's files nor an earlier test's affect the run.
        platform::PreferenceStore::setCurrent(std::make_shared<platform::PreferenceStore>(folder.path()));
        platform::CredentialStore::setCurrent(std::make_shared<platform::CredentialStore>(folder.path()));
        // Both sets of components are registered before show() builds a layout that uses them.
        ScreenComponents::registerAll();
        ProgressionComponents::registerAll();
        holder = platform::GameObject::create("Holder")->addComponent<GameResourcesHolder>();
        props = platform::GameObject::create("Props")->addComponent<PlayerPropsManager>();
        // One frame runs before the holder and the player state are filled and read.
        engine->step();
        LeaderboardGifts gifts;
        // Each list runs gold, silver, bronze. The event's silver prize is 0 on purpose, to cover
        // a band without a prize.
        gifts.hourlyGifts = {300, 200, 100};
        gifts.dailyGifts = {1500, 800, 400};
        gifts.weeklyGifts = {5000, 2500, 1000};
        gifts.monthlyGifts = {20000, 9000, 4000};
        gifts.eventGifts = {700, 0, 200};
        holder->gameDetails.leaderboard.emplace();
        holder->gameDetails.leaderboard->lbGifts = gifts;
        // Two avatars are enough to tell a configured id (3 or 5) from an unknown one, which falls
        // back to the first.
        holder->gameDetails.avatars.resize(2);
        holder->gameDetails.avatars[0].id = 3;
        holder->gameDetails.avatars[0].spriteName = "Avatar_Scout";
        holder->gameDetails.avatars[1].id = 5;
        holder->gameDetails.avatars[1].spriteName = "Avatar_Pilot";
        holder->gameDetails.shop.emplace();
        holder->gameDetails.shop->gemToTicketPacks.resize(1);
        holder->gameDetails.shop->gemToTicketPacks[0].Tickets = 3;
        holder->gameDetails.shop->gemToTicketPacks[0].Price = 20;
        MenuHub::setCurrent(&hub);
        // A static that outlives the screens; 0 means that no event is running, and a value left
        // by another test would change the event board's sentence.
        EventManager::currentEventIdForLeaderboard = 0;
    }
    void TearDown() override {
        MenuHub::clearCurrent(&hub);
        engine.reset(); // the screens leave the service's events before the service goes
        // The accessor captures this fixture and hands out `service`, so it is withdrawn before
        // the service is destroyed.
        ScreenNetwork::setAccess({});
        // The client goes before the server it is connected to.
        service.reset();
        server.reset();
        platform::Resources::setRoot(oldRoot);
        platform::CredentialStore::setCurrent(nullptr);
        platform::PreferenceStore::setCurrent(nullptr);
        RenderFixture::TearDown();
    }

    // Changes the test server's options before it starts.
    virtual void configureServer(TestServerOptions& options) { (void)options; }
    // Starts the test server and logs in a guest through a network service that the screens use.
    void connect() {
        // The log-in has three stages, each waited for before the next: the connection opens, the
        // connection itself is registered and logged in, and then the guest account is
        // authenticated. Each wait is an assertion that leaves this method when it fails.
        TestServerOptions options;
        options.manualClock = true;
        configureServer(options);
        server = std::make_unique<TestServer>(std::move(options));
        server->start();
        service = std::make_unique<Holmgate::NewNetworkService>("127.0.0.1", server->gamePort());
        // The lambda asks for the pointer at each use, so the screens see the service as it is at
        // that moment.
        ScreenNetwork::setAccess([this] { return service.get(); });
        // The handlers below write to these locals by reference while pump() runs, which is why
        // they are unsubscribed before the method ends.
        bool open = false, in = false;
        std::string username;
        service->OnConnected.subscribe(this, [&open] { open = true; });
        service->OnAuthenticationAsGuestDataReady.subscribe(this, [&](const common::duneforge::AuthenticationAsGuestRes& r) {
            in = r.Result;
            username = r.Username.value_or("");
        });
        service->Connect();
        ASSERT_TRUE(pump([&] { return open; }));
        bool framed = false;
        service->connection->Register("1.0", [&](std::int64_t userId, std::optional<std::string> authKey) {
            // Nested because the login needs the user id and key that the registration returns.
            service->connection->Login(userId, authKey, "1.0", [&](const Pelto::Common::LoginRes&) { framed = true; });
        });
        ASSERT_TRUE(pump([&] { return framed; }));
        service->SendAuthenticationAsGuest(std::nullopt, "desk-7", "x86_64", "Desk", 1, "Linux", 10040430, 0);
        ASSERT_TRUE(pump([&] { return in; }));
        service->OnConnected.unsubscribe(this);
        service->OnAuthenticationAsGuestDataReady.unsubscribe(this);
        // Makes the local player the account just logged in, so the screens can recognise its own
        // row among those the server sends.
        props->player->id = server->playerIdOf(username);
        ASSERT_NE(props->player->id, 0);
    }
    // Game time and the UTC clock move on together, in frames of at most `frame` seconds, the service running.
    void passInFrames(double seconds, double frame) {
        // A frame is never longer than what is left: 0.25 s in frames of 0.1 gives 0.1, 0.1 and
        // 0.05. The small tolerance stops rounding in the repeated subtraction from adding one
        // more tiny frame.
        while (seconds > 1e-9) {
            const double dt = std::min(frame, seconds);
            // The clock moves first, so that the service and the screens already see the new time
            // in this frame.
            clock->advance(platform::TimeSpan::fromSeconds(dt));
            if (service) service->Service();
            engine->step(dt);
            seconds -= dt;
        }
    }
    // Frames until `done` holds, the service running; false when it did not within a few seconds.
    bool pump(const std::function<bool()>& done) {
        // The limit is real time, ten seconds, while each turn gives the engine a sixtieth of a
        // second. Unlike passInFrames it leaves the UTC clock alone, so waiting for a reply does
        // not use up a count-down that runs on it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            if (service) service->Service();
            engine->step(1.0 / 60);
            // Asked after the frame and before the deadline, so at least one frame always runs,
            // and a condition met in the last frame still counts.
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            // A short real pause between frames gives the server time to answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The requests of type T the server got, in order.
    template <class T>
    std::vector<T> receivedOf() const {
        // Returns copies, so the result stays the same when more requests arrive; messages of
        // other types are passed over.
        std::vector<T> out;
        for (const ReceivedRequest& r : server->received())
            if (const auto* m = dynamic_cast<const T*>(r.message.get())) out.push_back(*m);
        return out;
    }

    // A menu-sized canvas with the leaderboard tab in it; returns the tab's screen.
    LeaderboardPanel* showTab() { return show<LeaderboardPanel>("Screens/Menu/LeaderboardTab"); }
    // The layout in a menu-sized canvas, after its first frame; its root's component T.
    template <class T>
    T* show(const std::string& layout) {
        const nlohmann::json canvas = {{"name", "MenuCanvas"},
                                       {"canvas", {{"referenceResolution", {1280, 720}}, {"match", 0.5}}},
                                       {"children", {{{"include", layout}}}}};
        root = platform::UiLayout::build(canvas);
        engine->step();
        // Null when the layout could not be built or holds no such component, so callers can
        // assert on it.
        return root ? root->getComponentInChildren<T>() : nullptr;
    }

    // Its path is given to both stores, so it has to last until TearDown has dropped them.
    TempFolder folder;
    std::string oldRoot;
    GameResourcesHolder* holder = nullptr;
    PlayerPropsManager* props = nullptr;
    LeaderboardMenuHub hub;
    // Declared before `service`, so the service is destroyed first here too. Both stay null in
    // tests that never call connect().
    std::unique_ptr<TestServer> server;
    std::unique_ptr<Holmgate::NewNetworkService> service;
    platform::GameObject* root = nullptr;
};
