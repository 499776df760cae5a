/*
 * Exercises the helpers shared by menu and battle: showing a rewarded video, naming a game mode
 * for analytics and splitting a room into own tank, teammates and enemies. For the video tests a
 * scripted local ad replaces the real service, and the server hook is replaced by lambdas that
 * record notices and hold back actions while the connection is marked as down. A finished video
 * thus passes from the ad to the hook, and from there, once connected, to the notice, the callback
 * and the panel.
 */
#include "AnalyticsFixture.h"

#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "data/ServerSendHook.h"
#include "data/TankModel.h"
#include "data/Utility.h"
#include "data/VideoAdManager.h"
#include "platform/sdk/LocalVideoAd.h"

#include <algorithm>

namespace {

using common::duneforge::GameMode;
using platform::LocalVideoAd;

// Holds both ends of the video flow: the inputs are the ad script and the connection flag, the
// outputs are the recorded notices, the waiting actions and the callback results.
class MenuAndGameplayCommonThingsTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        VideoAdManager::setAdapterFactory([this](const std::string&) {
            ad = std::make_shared<LocalVideoAd>("Tapsell");
            // The script is handed over when the factory runs, so a test has to set it before it
            // calls watch().
            ad->script = script;
            return ad;
        });
        auto* holder = platform::GameObject::create("Common");
        holder->addComponent<MenuAndGameplayCommonThings>();
        ads = holder->addComponent<VideoAdManager>();
        panel = platform::GameObject::create("LoadingPanel");
        panel->setActive(false);
        auto& hook = ServerSendHook::current();
        hook.SendAdWatched = [this](const std::string& where) { notices.push_back(where); };
        // Stands in for the wait for a connection. The action runs at once when connected,
        // otherwise it is queued and runs when the test drains the queue itself.
        hook.doSomeThingAfterConnected = [this](std::function<void()> action) {
            if (connected) action();
            else waiting.push_back(std::move(action));
        };
        // One engine step runs before any test body touches the components added above.
        engine->step();
    }
    // The hook and the factory are static and hold lambdas that capture this fixture. They are
    // cleared here so that no later test calls into a destroyed object.
    void TearDown() override {
        ServerSendHook::current() = {};
        VideoAdManager::setAdapterFactory({});
        AnalyticsFixture::TearDown();
    }
    // Sets up the ad service and asks for one video. "MoreReward" is the text that comes back
    // through the SendAdWatched notice, and the callback records whether the viewer earned the
    // reward.
    void watch() {
        std::vector<VideoServicHelper> config = {{"tapsell", true, 1, {}}};
        ads->initializeVideoServices(config);
        MenuAndGameplayCommonThings::instance->watchVideo([this](bool rewarded) { finished.push_back(rewarded); }, panel,
                                                          "MoreReward", "MatchResult");
    }
    bool sent(const std::string& event) const {
        return std::find(analytics->events.begin(), analytics->events.end(), event) != analytics->events.end();
    }

    LocalVideoAd::Script script;
    std::shared_ptr<LocalVideoAd> ad;
    VideoAdManager* ads = nullptr;
    platform::GameObject* panel = nullptr;
    bool connected = true;
    std::vector<std::function<void()>> waiting;
    std::vector<std::string> notices;
    std::vector<bool> finished;
};

// With no video ready, the request ends without calling back, so finished stays empty instead of
// holding a false.
TEST_F(MenuAndGameplayCommonThingsTest, NoVideoLeavesThePanelHiddenAndSendsNothing) {
    script.videoReady = false;
    watch();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(finished.empty());
}

TEST_F(MenuAndGameplayCommonThingsTest, AnEndedVideoSendsTheNoticeOnceConnected) {
    // Both outcomes take the same path: the notice is sent and the callback runs with or without a
    // reward. The difference is the Ad_Complete_Seen event, which must appear for a rewarded video
    // and be absent otherwise.
    for (bool rewarded : {true, false}) {
        script.videoReady = true;
        connected = false;
        // The records pile up across passes, so they are emptied before each one. Otherwise the
        // exact comparisons below would see the first pass again.
        notices.clear();
        finished.clear();
        analytics->events.clear();
        watch();
        EXPECT_TRUE(panel->activeSelf());
        ad->finish(rewarded);
        EXPECT_TRUE(notices.empty()) << "waits for the connection";
        EXPECT_TRUE(panel->activeSelf());
        connected = true;
        // The queue is swapped for an empty one before the actions run, so an action that queues
        // another cannot change the vector being walked.
        for (auto& action : std::exchange(waiting, {})) action();
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(notices, std::vector<std::string>{"MoreReward"});
        EXPECT_EQ(finished, std::vector<bool>{rewarded});
        EXPECT_EQ(std::any_of(analytics->events.begin(), analytics->events.end(),
                              [](const std::string& e) { return e.find("Ad_Complete_Seen") != std::string::npos; }),
                  rewarded);
    }
}

TEST_F(MenuAndGameplayCommonThingsTest, GameModeLabels) {
    struct Case {
        GameMode mode;
        int teamSize;
        const char* label;
    };
    // The team size picks the label for WithStranger and Realtime, where 1 and 2 have names and
    // the sizes 3 and 0 tried here give "None". A mode value outside the named ones gives "None"
    // as well.
    const Case cases[] = {
        {GameMode::Training, 1, "Training_Battle"},      {GameMode::WithStranger, 1, "1v1_Normal_Battle"},
        {GameMode::WithStranger, 2, "2v2_Normal_Battle"}, {GameMode::WithStranger, 3, "None"},
        {GameMode::WithFriend, 2, "Friendly_Battle"},     {GameMode::Event, 1, "Weekend_Battle"},
        {GameMode::Realtime, 1, "1v1_RT_Battle"},         {GameMode::Realtime, 2, "2v2_RT_Battle"},
        {GameMode::Realtime, 0, "None"},                  {static_cast<GameMode>(9), 1, "None"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(MenuAndGameplayCommonThings::getGameModeForGA(k.mode, k.teamSize), k.label)
            << static_cast<int>(k.mode) << " " << k.teamSize;
}

common::duneforge::PlayerData playerRecord(int id) {
    common::duneforge::PlayerData p;
    p.PlayerID = id;
    p.Nickname = "p" + std::to_string(id);
    return p;
}

TEST_F(MenuAndGameplayCommonThingsTest, RoomSplitIntoOwnTeammatesAndEnemies) {
    auto* props = platform::GameObject::create("Props")->addComponent<PlayerPropsManager>();
    engine->step();
    props->player->id = 3;
    struct Case {
        std::vector<int> left, right;
        int own;
        std::vector<int> teammates, enemies;
    };
    // The player has id 3 and may stand on either side. In the second case 3 is on the right, so 5
    // becomes the teammate and 1 the enemy.
    const Case cases[] = {
        {{1, 3}, {5, 6}, 3, {1}, {5, 6}},
        {{1}, {5, 3}, 3, {5}, {1}},
        {{3}, {9}, 3, {}, {9}},
        {{1}, {2}, 0, {}, {1, 2}}, // a room without the player
    };
    for (const auto& k : cases) {
        common::duneforge::RoomData room;
        room.LeftPlayersData.emplace();
        room.RightPlayersData.emplace();
        for (int id : k.left) room.LeftPlayersData->push_back(playerRecord(id));
        for (int id : k.right) room.RightPlayersData->push_back(playerRecord(id));
        std::vector<TankModel> enemies, teammates;
        TankModel own;
        Utility::getTanksModelsData(room, enemies, teammates, own);
        auto ids = [](const std::vector<TankModel>& v) {
            std::vector<int> out;
            for (const auto& m : v) out.push_back(m.playerId);
            return out;
        };
        EXPECT_EQ(own.playerId, k.own);
        EXPECT_EQ(ids(teammates), k.teammates);
        EXPECT_EQ(ids(enemies), k.enemies);
        // Enemies must carry a team id other than the player's. When the player is not in the
        // room, own keeps id 0, and the enemies' team id must then differ from 0.
        for (const auto& m : enemies) EXPECT_NE(m.teamId, own.playerId ? own.teamId : 0);
    }
}

} // namespace
