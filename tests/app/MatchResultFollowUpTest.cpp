// The result screen's requests through the client's own connection to the test server.
#include "StartupFixture.h"

#include "battle/BattleDetails.h"
#include "battle_ui/MatchResultPanel.h"
#include "data/DataPersistanceUtility.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "data/VideoAdManager.h"
#include "net/NewNetworkService.h"
#include "screens/MatchMakingPanel.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/RewardMessages.h"

#include "platform/sdk/LocalVideoAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <nlohmann/json.hpp>

namespace {

using namespace common::duneforge;

// Puts a result panel on its own canvas over the menu the client has reached, as if a
// one-against-one battle with a stranger had just ended. The tests then press its buttons and look
// at both ends: what the server received and what the panel, the player data or the scene became.
class MatchResultFollowUpTest : public StartupFixture {
protected:
    TestServerOptions serverOptions() override {
        TestServerOptions o = StartupFixture::serverOptions();
        // Server time stands still until a test calls advanceClock, so the answer to a rematch
        // comes when the test wants it and not after a real wait.
        o.manualClock = true;
        o.botAcceptsRevenge = botAccepts;
        // Takes the name "Dune", which the user name test needs for its refusal.
        o.accounts = {{"Dune", "sand-pass"}};
        return o;
    }
    void SetUp() override {
        // Installed before the base SetUp, so adapters made while the client starts are already
        // the scripted ones. The lambda holds this fixture's pointer and reads rewarded when an
        // adapter is made; changing the field later does not reach an adapter that exists.
        VideoAdManager::setAdapterFactory([this](const std::string& name) {
            auto ad = std::make_shared<platform::LocalVideoAd>(name);
            ad->script.videoReady = true;
            ad->script.finishOnShow = rewarded;
            return ad;
        });
        StartupFixture::SetUp();
        startClient();
        ASSERT_TRUE(reachMenu());
        playerId = PlayerPropsManager::instance->getPlayer().id;
        // Reuses the battle details if startup left some, and otherwise creates them. The panel
        // needs them for the mode and team size that a rematch request carries.
        BattleDetails* bd = BattleDetails::instance.get();
        if (!bd) bd = platform::GameObject::create("BattleDetails")->addComponent<BattleDetails>();
        bd->gameMode = GameMode::WithStranger;
        bd->eachTeamPlayerCount = 1;
        // Starts at zero so that the rematch room test can tell that the 1 it finds later came
        // from the room's cost.
        bd->ticketsNeeded = 0;
        TankModel bot;
        bot.playerId = enemyId;
        bot.username = bot.nickname = "Raptor";
        bd->enemies = {bot};
        canvas = platform::UiLayout::build(nlohmann::json::parse(
            R"({"name": "ResultCanvas", "canvas": {"referenceResolution": [1280, 720], "match": 0.5}})"));
        root = platform::UiLayout::load(MatchResultPanel::layoutPath, &canvas->transform());
        ASSERT_NE(root, nullptr);
        panel = root->getComponent<MatchResultPanel>();
        // The opponent's id goes in before the activation below, so code that runs when the panel
        // is switched on already finds it.
        panel->enemyId = enemyId;
        root->setActive(true);
    }
    void TearDown() override {
        StartupFixture::TearDown();
        // The factory lambda captures this fixture, so it must be gone before the fixture is
        // destroyed. It is cleared after the base teardown, so the scripted adapters stay
        // available while the client shuts down.
        VideoAdManager::setAdapterFactory({});
    }
    // Opens the panel for a win of 40 coins on top of 500, with the same level before and after
    // and with the extra reward on offer. The coin test builds on these numbers: a second 40 makes
    // the labels read +80 and 580.
    void openWon() {
        GameIsOver over;
        over.OldLevel = over.NewLevel = PlayerPropsManager::instance->getPlayerLevel();
        over.XpFactor = 1;
        over.LeaderboardRank = -1;
        over.CanGetMoreReward = true;
        panel->setPanel(::GameResult::WON, 40, 500, 10, 20, 0, 100, 200, 1, GameMode::WithStranger, false,
                        GameplayEventData{}, over);
    }
    // Looks at the whole parent chain, so a panel that is itself active under a hidden parent
    // counts as not shown. A null reference also counts as not shown.
    static bool shown(const platform::Ref<platform::GameObject>& node) { return node && node->activeInHierarchy(); }

    bool botAccepts = true;
    std::optional<bool> rewarded = true;
    static constexpr std::int32_t enemyId = 900001;
    int playerId = 0;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* root = nullptr;
    MatchResultPanel* panel = nullptr;
};

TEST_F(MatchResultFollowUpTest, TheScreenAsksWhetherATicketMayComeFromAVideo) {
    // The flag turns true with the server's answer, so once it is set the request has surely
    // arrived and can be counted.
    ASSERT_TRUE(pump([this] { return panel->canWatchAdToGetTicket; }));
    // The menu's events asked once before this screen opened.
    EXPECT_EQ(receivedAll<CanGetTicketByAdArgs>().size(), 2u);
}

TEST_F(MatchResultFollowUpTest, ARewardedVideoAsksForMoreCoinsAndTheCountUpGoesOn) {
    // Grants as many extra coins as the client asks for, so the 40 in the request can be followed
    // through to the balance and the labels.
    server->setReply<GetMoreRewardArgs>([](const GetMoreRewardArgs& args) {
        GetMoreRewardRes res;
        res.ExtraCoins = args.Coins;
        return res;
    });
    openWon();
    ASSERT_TRUE(panel->watchAdButton->gameObject().activeSelf());
    // Lets the first count-up run to its end; the second one must go on from +40.
    advance(3.6);
    ASSERT_EQ(panel->winCoinsText->text(), "+40");
    // The account's real balance, which is separate from the 500 handed to the panel. It is read
    // before the click so that the rise of 40 can be measured from it.
    const int coins = static_cast<int>(PlayerPropsManager::instance->getPlayer().coin);
    panel->watchAdButton->onClick.invoke();
    ASSERT_TRUE(pump([this] { return receivedAll<GetMoreRewardArgs>().size() == 1; }));
    EXPECT_EQ(receivedAll<GetMoreRewardArgs>().front().Coins, 40);
    EXPECT_FALSE(panel->watchAdButton->gameObject().activeSelf());
    ASSERT_TRUE(pump([&] { return static_cast<int>(PlayerPropsManager::instance->getPlayer().coin) == coins + 40; }));
    advance(2.1);
    EXPECT_EQ(panel->winCoinsText->text(), "+80");
    EXPECT_EQ(panel->currentCoinsText->text(), "580");
}

// Runs the same set-up with a video that is not finished. The flag must change before the base
// SetUp, because adapters copy it when they are made.
class UnrewardedVideoTest : public MatchResultFollowUpTest {
protected:
    void SetUp() override {
        rewarded = false;
        MatchResultFollowUpTest::SetUp();
    }
};

TEST_F(UnrewardedVideoTest, AVideoNotWatchedToTheEndChangesNothing) {
    openWon();
    panel->watchAdClicked();
    advance(1);
    settleRequests(); // anything the video had sent is at the server
    // The offer stays on the screen, whereas a rewarded video hides the button.
    EXPECT_TRUE(panel->watchAdButton->gameObject().activeSelf());
    EXPECT_TRUE(receivedAll<GetMoreRewardArgs>().empty());
}

TEST_F(MatchResultFollowUpTest, ARematchTheBotTakesLoadsTheBattleAgain) {
    openWon();
    panel->replayOrRevengeButtonClicked();
    EXPECT_TRUE(shown(panel->loadingPanel));
    ASSERT_TRUE(pump([this] { return !receivedAll<RevengeArgs>().empty(); }));
    const RevengeArgs asked = receivedAll<RevengeArgs>().front();
    EXPECT_EQ(asked.OpponentID, enemyId);
    // The room properties are optional, so their presence is asserted before the lines below
    // dereference them.
    ASSERT_TRUE(asked.JoinRoomProperties);
    EXPECT_EQ(asked.JoinRoomProperties->GameMode, GameMode::WithStranger);
    EXPECT_EQ(asked.JoinRoomProperties->TeamPlayersCount, 1);
    EXPECT_FALSE(asked.JoinRoomProperties->IsTurboMode);
    // The clock moves after the request has arrived. Moved earlier, the time would be spent before
    // the bot had anything to answer.
    server->advanceClock(1.1);
    ASSERT_TRUE(pump([this] { return scene() == SceneTable::Gameplay; }));
    ASSERT_FALSE(BattleDetails::instance->enemies.empty());
    EXPECT_NE(BattleDetails::instance->enemies.front().playerId, 0);
}

TEST_F(MatchResultFollowUpTest, TheOpponentsRequestIsAnsweredWithTheSameRematchRequest) {
    server->sendEvent(RevengeRequestRecieved{});
    ASSERT_TRUE(pump([this] { return shown(panel->enemyRequestedForReplayPanel); }));
    panel->acceptReplay();
    // Accepting leaves the loading panel hidden, unlike the replay button, which shows it at once.
    // The request sent to the server names the same opponent in both cases.
    EXPECT_FALSE(shown(panel->loadingPanel));
    ASSERT_TRUE(pump([this] { return !receivedAll<RevengeArgs>().empty(); }));
    EXPECT_EQ(receivedAll<RevengeArgs>().front().OpponentID, enemyId);
}

TEST_F(MatchResultFollowUpTest, ARematchRoomSyncsTheShellsAndChargesItsCost) {
    Player& player = PlayerPropsManager::instance->getPlayer();
    // Three tickets less the room's cost of one leave the two expected below.
    player.tickets = 3;
    RoomStarted started;
    RoomData room;
    room.GameMode = GameMode::WithStranger;
    room.TeamPlayersCount = 1;
    room.Cost = Cost{0, 0, 1};
    PlayerData own, bot;
    own.PlayerID = playerId;
    bot.PlayerID = enemyId;
    bot.IsBot = true;
    // The own player stands on the left and the bot on the right, so the enemy list must come out
    // with exactly one entry, the bot.
    room.LeftPlayersData = std::vector<std::optional<PlayerData>>{own};
    room.RightPlayersData = std::vector<std::optional<PlayerData>>{bot};
    started.RoomData = room;
    started.Weapons.emplace();
    // Seven shells of id 0; the count must show up in the player's stock after the room starts.
    started.Weapons->append(0, 7);
    server->sendEvent(started);
    ASSERT_TRUE(pump([this] { return scene() == SceneTable::Gameplay; }));
    EXPECT_EQ(PlayerPropsManager::instance->getShellCount(0), 7);
    EXPECT_FALSE(player.inGameShellCounts.empty());
    EXPECT_EQ(static_cast<int>(player.tickets), 2);
    EXPECT_EQ(BattleDetails::instance->ticketsNeeded, 1);
    ASSERT_EQ(BattleDetails::instance->enemies.size(), 1u);
    EXPECT_EQ(BattleDetails::instance->enemies.front().playerId, enemyId);
}

TEST_F(MatchResultFollowUpTest, ARoomStartWhileTheMatchmakingPanelIsOpenIsLeftToIt) {
    // The scene's matchmaking panel is shown; its own handler is kept out of the way, so only the result
    // screen could take the room.
    const auto panels = platform::findObjectsOfType<MatchMakingPanel>(true);
    // The search includes inactive objects, since the panel may be hidden in the menu scene.
    ASSERT_FALSE(panels.empty());
    panels.front()->setEnabled(false);
    panels.front()->gameObject().setActive(true);
    // Shown by hand so that its hiding marks the moment the event was handled. Without this the
    // wait below would end at once and prove nothing.
    panel->loadingPanel->setActive(true);
    RoomStarted started;
    started.RoomData = RoomData{};
    server->sendEvent(started);
    ASSERT_TRUE(pump([this] { return !shown(panel->loadingPanel); }));
    // A little more time, so that a scene load set off by the event would show before the scene is
    // checked.
    advance(0.1);
    EXPECT_EQ(scene(), SceneTable::Menu);
}

// The server's bot declines here. The flag must be set before the base SetUp, as serverOptions()
// passes it to the server.
class RefusedRematchTest : public MatchResultFollowUpTest {
protected:
    void SetUp() override {
        botAccepts = false;
        MatchResultFollowUpTest::SetUp();
    }
};

TEST_F(RefusedRematchTest, ARematchNotTakenShowsThatTheOpponentLeft) {
    openWon();
    panel->replayOrRevengeButtonClicked();
    ASSERT_TRUE(pump([this] { return !receivedAll<RevengeArgs>().empty(); }));
    // Past the wait for an acceptance: the rematch that was taken needed 1.1 seconds of server
    // time, and this one gets 10.1 without a room starting.
    server->advanceClock(10.1);
    ASSERT_TRUE(pump([this] { return shown(panel->enemyLeftPanel); }));
    EXPECT_FALSE(shown(panel->loadingPanel));
    EXPECT_EQ(scene(), SceneTable::Menu);
}

TEST_F(MatchResultFollowUpTest, ANewUserNameIsStoredHereAndOnTheServer) {
    panel->changeUsernamePanel->setActive(true);
    panel->usernameInput->setText("Dune"); // another account's: refused by the server
    panel->changeUsername();
    ASSERT_TRUE(pump([this] { return shown(panel->failurePanel); }));
    EXPECT_FALSE(shown(panel->loadingPanel));
    EXPECT_TRUE(shown(panel->changeUsernamePanel)) << "the name input stays open";
    EXPECT_NE(PlayerPropsManager::getUsername(), "Dune");
    // Closed by hand, so the second attempt starts without the first one's failure on the screen.
    panel->failurePanel->setActive(false);

    panel->usernameInput->setText("Sandstorm");
    panel->changeUsername();
    EXPECT_TRUE(shown(panel->loadingPanel));
    ASSERT_TRUE(pump([this] { return shown(panel->successPanel); }));
    EXPECT_FALSE(shown(panel->loadingPanel));
    EXPECT_FALSE(shown(panel->changeUsernamePanel));
    EXPECT_EQ(PlayerPropsManager::getUsername(), "Sandstorm");
    // The change is also remembered in the stored preferences, next to the new name itself.
    EXPECT_TRUE(DataPersistanceUtility::loadDataFromPlayerPrefs<bool>(StorageKeys::changedUsername));
    EXPECT_EQ(server->accountOf(playerId)->Username, "Sandstorm");
}

} // namespace
