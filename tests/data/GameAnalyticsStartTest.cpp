/*
 * Follows what the analytics facade does when its component starts: it sets up the service,
 * reports the loading view, and on a first run reports the starting amounts. The service, the
 * player id source, the server hooks and the preference store are all replaced before the
 * component is created, because the start reads them. Server messages and analytics events are
 * recorded in one list, so their relative order is checked as well. A stored flag separates a
 * first start from a later one, and the tests vary the account id, the connection and the
 * initialisation to see when it is written.
 */
#include "EngineFixture.h"
#include "LogCapture.h"
#include "RecordingAnalytics.h"

#include "data/DataPersistanceUtility.h"
#include "data/GameAnalyticsScript.h"
#include "data/ServerSendHook.h"
#include "data/StorageKeys.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"

#include <fmt/format.h>

#include <functional>

namespace {

using Events = std::vector<std::string>;

class GameAnalyticsStartTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::PreferenceStore::setCurrent(store);
        GameAnalyticsScript::setService(analytics);
        GameAnalyticsScript::setPlayerIdSource([this] { return playerId; });
        // Runs the action at once, as if the connection were already up. The waiting test swaps in
        // a version that keeps the action for later.
        ServerSendHook::current().doSomeThingAfterConnected = [](std::function<void()> action) { action(); };
        // Writes into the analytics list as value, resource, flow type and reason, so "flow 100 1
        // 1 22" is an amount of 100 followed by three enum numbers.
        ServerSendHook::current().SendSaveResourceFlow = [this](const common::duneforge::SaveResourceFlowArgs& a) {
            analytics->events.push_back(fmt::format("flow {} {} {} {}", a.Value, static_cast<int>(a.GameResource),
                                                    static_cast<int>(a.FlowType), static_cast<int>(a.FlowReason)));
        };
    }
    void TearDown() override {
        // The hooks and the id source hold lambdas that capture this fixture, so they are cleared
        // before it is destroyed. The preference store stays current until the engine has been
        // torn down.
        ServerSendHook::current() = ServerSendHook{};
        GameAnalyticsScript::setPlayerIdSource({});
        GameAnalyticsScript::setService(nullptr);
        EngineFixture::TearDown();
        platform::PreferenceStore::setCurrent(nullptr);
    }
    void startFacade() {
        platform::GameObject::create("GameAnalytics")->addComponent<GameAnalyticsScript>();
        engine->step();
    }
    int gameStarted() const { return DataPersistanceUtility::loadDataFromPlayerPrefs<int>(StorageKeys::gameStarted); }

    // A new store for each test means the started flag begins unset, while a second start within
    // one test still sees what the first one saved.
    std::shared_ptr<platform::PreferenceStore> store = std::make_shared<platform::PreferenceStore>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    int playerId = 7;
};

// The first four entries belong to every successful start here. Those from index 4 on are sent
// after the account and connection are ready, and the waiting test relies on that split.
const Events firstStart = {
    "build 10040430",
    "initialize",
    "submission on",
    "design View:LoadingScene",
    "design Tutorial:00_GameStarted",
    "flow 100 1 1 22",
    "flow 100 2 1 23",
    "resource source Gem 100 Extra Game_Started_Gem",
    "resource source Coin 100 Extra Game_Started_Coin",
    "design Market:Google",
};

TEST_F(GameAnalyticsStartTest, AFirstStartReportsTheStartingAmountsOnceAndALaterStartDoesNot) {
    LogCapture log;
    startFacade();
    EXPECT_EQ(analytics->events, firstStart);
    EXPECT_TRUE(log.contains("Sending GameStarted."));
    EXPECT_EQ(gameStarted(), 1);

    // The next run of the game.
    analytics->events.clear();
    // The old object must be gone before the next start, because a second copy beside a live
    // instance destroys itself. The store is kept, so the flag is still 1.
    platform::destroy(&GameAnalyticsScript::instance->gameObject());
    engine->step();
    startFacade();
    EXPECT_EQ(analytics->events,
              (Events{"build 10040430", "initialize", "submission on", "design View:LoadingScene", "design Market:Google"}));
}

TEST_F(GameAnalyticsStartTest, TheStartingAmountsWaitForTheAccountAndTheConnection) {
    playerId = 0;
    std::function<void()> waiting;
    ServerSendHook::current().doSomeThingAfterConnected = [&](std::function<void()> action) { waiting = std::move(action); };
    startFacade();
    EXPECT_EQ(analytics->events, (Events{"build 10040430", "initialize", "submission on", "design View:LoadingScene"}));
    engine->stepFrames(3);
    // With a player id of 0 the facade does not even hand over its action, however many frames
    // pass. Once the id is 7, a single frame is enough.
    EXPECT_FALSE(waiting); // no account yet
    playerId = 7;
    engine->step();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(gameStarted(), 0); // not marked before the report goes out
    analytics->events.clear();
    waiting();
    // Skips the four entries already checked and cleared. The market event is part of the delayed
    // tail, although a later start sends it too.
    EXPECT_EQ(analytics->events, (Events(firstStart.begin() + 4, firstStart.end())));
    EXPECT_EQ(gameStarted(), 1);
}

TEST_F(GameAnalyticsStartTest, AFailingInitialisationSkipsTheRestAndLeavesTheFirstStartToReport) {
    struct FailingInit : RecordingAnalytics {
        void initialize() override { throw std::runtime_error("no sdk key"); }
    };
    auto failing = std::make_shared<FailingInit>();
    GameAnalyticsScript::setService(failing);
    LogCapture log;
    startFacade();
    // The build is set before initialisation, so it is the one entry left. Submission, the loading
    // view and the starting amounts all come after the throw.
    EXPECT_EQ(failing->events, (Events{"build 10040430"}));
    EXPECT_TRUE(log.contains("GameAnalyticsScript > Initialize no sdk key"));
    // The flag stays unset, so a later run with a working service can still report the starting
    // amounts.
    EXPECT_EQ(gameStarted(), 0);
}

} // namespace
