/*
 * Drives the matchmaking panel from a start call to the battle scene, against a test server whose
 * clock moves only on request. Each test starts a search, waits until the server has received it,
 * then sends or provokes a room and checks the cards, the versus, the tickets and the scene that
 * follows. Recording hubs take the place of the menu's and the battle's shared panels, so refusals
 * and shortages can be counted. The account, BattleDetails and the current hub are shared state,
 * so tests write them before a start and set a hub again after a scene change.
 */
#include "StartupFixture.h"

#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "data/Player.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "screens/BattleHub.h"
#include "screens/MatchMakingPanel.h"
#include "screens/MenuHub.h"
#include "screens/NotEnoughBulletsPanel.h"
#include "screens/PanelBackScript.h"
#include "screens/PrivacyPolicy.h"
#include "net/NewNetworkService.h"
#include "platform/sdk/JsonLinesAnalyticsService.h"
#include "protocol/game/MatchmakingMessages.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <filesystem>

using namespace common::duneforge;

namespace {

// The menu's shared panels as the matchmaking panel asks for them.
class RecordingMenuHub : public MenuHub {
public:
    std::vector<std::string> failures;
    int ticketPanels = 0;
    void showOrHideLoading(bool) override {}
    // Only failures are kept, in the order they came, so a test can compare the whole list and
    // notice a message shown twice.
    void showSuccessOrFailurePanel(bool success, const std::string& message) override {
        if (!success) failures.push_back(message);
    }
    void OkInPurchaseSuccededPanel() override {}
    void showNotEnoughTicketPanel() override { ++ticketPanels; }
};

// The name goes into both name fields, so a card can be recognised whichever of the two it draws.
PlayerData player(std::int32_t id, const std::string& name, int level = 1, int avatar = 0, int tank = 0) {
    PlayerData p;
    p.PlayerID = id;
    p.Username = name;
    p.Nickname = name;
    p.Level = level;
    p.Avatar = avatar;
    p.CurrentTankID = tank;
    return p;
}

// The matchmaking panel of the menu scene against the test server, whose rooms start only when a test
// steps its clock.
class MatchMakingPanelTest : public StartupFixture {
protected:
    TestServerOptions serverOptions() override {
        // One second of the stepped clock is enough for the server to start a room. Tests that
        // need a particular room leave the clock alone and send their own.
        return {.gameDetails = fixture("GameDetails.json"), .initialData = fixture("InitialData.json"),
                .manualClock = true, .matchmakingDelay = 1};
    }
    // The analytics service and the accepted policy have to be in place before the client starts.
    // The recording hub is set only once the menu is up.
    void SetUp() override {
        StartupFixture::SetUp();
        // The events are written into the test's own data folder, where criticalEvents reads them
        // back.
        GameAnalyticsScript::setService(std::make_shared<platform::JsonLinesAnalyticsService>(data.path()));
        platform::PreferenceStore::current().setInt(PrivacyPolicy::preferenceKey, 1); // accepted on an earlier run
        startClient();
        ASSERT_TRUE(reachMenu());
        step(0.02);
        MenuHub::setCurrent(&hub);
        // If the panel is missing, the log lines about layouts and errors are reported first,
        // because the fatal check below would only say that it was null. The search text "rror"
        // matches both "Error" and "error".
        if (!panel())
            for (const auto& l : lines())
                if (l.text.find("layout") != std::string::npos || l.text.find("rror") != std::string::npos) ADD_FAILURE() << l.text;
        ASSERT_NE(panel(), nullptr);
    }
    void TearDown() override {
        // The hub is a member of this fixture, so it must stop being the current one before the
        // fixture is destroyed.
        MenuHub::clearCurrent(&hub);
        GameAnalyticsScript::setService(nullptr);
        StartupFixture::TearDown();
    }

    // Found again on each call, because the menu and the battle scene each have a panel of their
    // own and a kept pointer would not follow a scene change.
    static MatchMakingPanel* panel() { return MatchMakingPanel::ofActiveScene(); }
    // A reference to the client's live player, so a test can set tickets, shells or turbo just
    // before a start.
    static Player& account() { return PlayerPropsManager::instance->getPlayer(); }
    std::int32_t playerId() const { return account().id; }
    template <class T>
    int count() const {
        // Counts by exact dynamic type, so a derived message would not match. An entry without a
        // message adds nothing, as the test for null comes before the typeid.
        int n = 0;
        for (const auto& r : server->received()) n += r.message && typeid(*r.message) == typeid(T);
        return n;
    }
    // The text of a card's name label.
    static std::string cardName(const char* card) {
        // A missing card or label gives "?", which fails the comparison instead of crashing the
        // test.
        platform::Transform* t = panel()->transform().find(std::string("Cards/") + card + "/NamePart/Name");
        return t ? t->gameObject().getComponent<platform::Text>()->text() : "?";
    }
    // Closes the panel and waits for the server's answer to the cancel.
    void cancel() {
        // Counting first makes each call wait for a cancel of its own. The server's receipt alone
        // is not enough, since the panel keeps its search until the reply is back.
        const int before = count<CancelMatchmakingArgs>();
        panel()->cancelClicked();
        ASSERT_TRUE(pump([&] { return count<CancelMatchmakingArgs>() > before && !panel()->awaitingCancelReply(); }));
    }
    // The room the server would start for the player: 1v1 or 2v2 against bots.
    RoomStarted room(int teamSize, Cost cost = {}) const {
        // The player stands on the left and the others have negative ids. A team size of 2 adds
        // one player to each side, and any other size leaves one against one.
        RoomData d;
        d.Id = 77;
        d.GameMode = GameMode::WithStranger;
        d.TeamPlayersCount = teamSize;
        d.TerrainNumber = 1;
        d.Cost = cost;
        std::vector<std::optional<PlayerData>> left{player(playerId(), "me", 8)}, right{player(-5, "Mirage", 3, 2, 1)};
        if (teamSize == 2) {
            left.emplace_back(player(-6, "Oasis", 4, 1, 9));
            right.emplace_back(player(-7, "Sirocco", 5, 3, 2));
        }
        d.LeftPlayersData = left;
        d.RightPlayersData = right;
        RoomStarted started;
        started.RoomData = d;
        // The map is optional and has to be created before the insert can reach into it.
        started.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{};
        started.Weapons->insert(0, 25);
        return started;
    }
    // Game seconds from now until the battle scene is up (at most `limit`).
    double secondsUntilBattle(double limit = 10) {
        // Time is stepped a frame at a time, so the result can be late by up to about a frame. If
        // the battle never comes, the result is about the limit and the caller's comparison fails
        // instead of hanging.
        const double from = engine->time();
        while (scene() != SceneTable::Gameplay && engine->time() - from < limit) step(1.0 / 60);
        return engine->time() - from;
    }
    int criticalEvents(const std::string& text) const {
        int n = 0;
        // The file holds one event per line, so an event counts once however often the text occurs
        // in it.
        std::istringstream in(TempFolder::read(data.file(platform::JsonLinesAnalyticsService::FileName)));
        for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
        return n;
    }
    // The picture is only written, not compared with a stored one. The checks cover the renderer
    // and the saving.
    void saveScreen(const std::string& file) {
        auto renderer = platform::Renderer::createHeadless(1280, 720);
        ASSERT_NE(renderer, nullptr);
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
        renderer->renderFrame();
        EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/" + file));
    }

    RecordingMenuHub hub;
};

TEST_F(MatchMakingPanelTest, EveryModeGoesOnTheWireAsTheModeTableSays) {
    // The first four fields are what the test asks for and the rest what must come out. For an
    // event row the tickets are also passed in as the event's price.
    struct Row {
        int mode;
        GameEventType eventType;
        int eventId;
        bool playerTurbo;
        GameMode gameMode;
        int teamSize;
        bool turbo;
        int tickets; // BattleDetails.ticketsNeeded
    };
    const GameEventType N = GameEventType::NORMAL, W = GameEventType::SINGLE_INFINITE_WEAPON;
    // Turbo goes out only for matches with strangers or friends, even when the player has it, as
    // the training and realtime rows show. Mode 42 is not in the table and falls back to training.
    const std::vector<Row> rows = {
        {0, N, -1, true, GameMode::Training, 1, false, 0},
        {1, N, -1, true, GameMode::WithStranger, 1, true, 1},
        {1, N, -1, false, GameMode::WithStranger, 1, false, 1},
        {2, N, -1, true, GameMode::WithStranger, 2, true, 2},
        {3, N, -1, true, GameMode::WithFriend, 1, true, 0},
        {4, N, -1, true, GameMode::Realtime, 1, false, 0},
        {5, N, -1, true, GameMode::Realtime, 1, false, 0},
        {6, N, -1, true, GameMode::Realtime, 2, false, 0},
        {42, N, -1, true, GameMode::Training, 1, false, 0},
        // An event button: mode 1 with the event's type, id and price; never turbo.
        {1, W, 7, true, GameMode::Event, 1, false, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("mode " + std::to_string(row.mode) + " event " + std::to_string(row.eventId));
        account().hasTurboMode = row.playerTurbo ? 1 : 0;
        const int before = count<StartMatchmakingArgs>();
        // An event id of -1 marks a row without an event, which uses the short call and so checks
        // its defaults as well.
        if (row.eventId >= 0) panel()->startMatchMaking(row.mode, row.eventType, row.eventId, row.tickets);
        else panel()->startMatchMaking(row.mode);
        ASSERT_TRUE(pump([&] { return count<StartMatchmakingArgs>() > before; }));
        const JoinRoomProperties& p = *lastReceived<StartMatchmakingArgs>()->JoinRoomProperties;
        EXPECT_EQ(p.GameMode, row.gameMode);
        EXPECT_EQ(p.TeamPlayersCount, row.teamSize);
        EXPECT_EQ(p.IsTurboMode, row.turbo);
        EXPECT_EQ(p.EventType, row.eventType);
        EXPECT_EQ(p.EventID, row.eventId);
        EXPECT_EQ(BattleDetails::instance->ticketsNeeded, row.tickets);
        EXPECT_TRUE(panel()->gameObject().activeSelf());
        // The search is closed and its cancel answered before the next row, so that no row starts
        // while another search is open.
        cancel();
    }

    // A repeat takes the previous match's kind, event and price, whatever the caller passes.
    BattleDetails& bd = *BattleDetails::instance;
    // These fields are written by hand as if a 2v2 had just been played, which saves running a
    // real battle.
    bd.gameMode = GameMode::WithStranger;
    bd.eachTeamPlayerCount = 2;
    bd.isTurboMode = true;
    bd.ticketsNeeded = 2;
    bd.currentEventData.EventType = N;
    bd.currentEventData.ID = 5;
    // Mode -1 asks for the repeat. The event type, id and price passed here all differ from the
    // stored ones, so using any of them would show in the checks below.
    panel()->startMatchMaking(-1, W, 9, 0);
    // The wait looks for id 5 because the earlier requests carried -1 or 7, so an old request
    // cannot satisfy it.
    ASSERT_TRUE(pump([&] { return lastReceived<StartMatchmakingArgs>()->JoinRoomProperties->EventID == 5; }));
    const JoinRoomProperties& repeat = *lastReceived<StartMatchmakingArgs>()->JoinRoomProperties;
    EXPECT_EQ(repeat.GameMode, GameMode::WithStranger);
    EXPECT_EQ(repeat.TeamPlayersCount, 2);
    EXPECT_TRUE(repeat.IsTurboMode);
    EXPECT_EQ(repeat.EventType, N);
    EXPECT_EQ(bd.ticketsNeeded, 2);
}

TEST_F(MatchMakingPanelTest, ReportedPlayersFillTheCardsOfTheirSidesAndLockClosing) {
    panel()->startMatchMaking(2);
    ASSERT_TRUE(pump([&] { return count<StartMatchmakingArgs>() == 1; }));
    // Until a report comes, the card shows the account's own nickname. Afterwards it shows the
    // name from the report, "me".
    EXPECT_EQ(cardName("PlayerCard"), account().nickname.value_or(""));
    EXPECT_TRUE(panel()->cancelButton->interactable());

    // The player stands in the right list, not at its head: the player's own card still shows the
    // player, an empty entry takes no card and a third opponent finds none.
    UpdateMatchmakingInfo info;
    // The player is in the right list, so these three are the opponents. Mirage and Sirocco take
    // the two enemy cards and Extra is left over.
    info.LeftPlayersData =
        std::vector<std::optional<PlayerData>>{player(-5, "Mirage"), player(-7, "Sirocco"), player(-8, "Extra")};
    info.RightPlayersData = std::vector<std::optional<PlayerData>>{std::nullopt, player(-6, "Oasis"), player(playerId(), "me")};
    server->sendEvent(info);
    ASSERT_TRUE(pump([&] { return cardName("EnemyCard2") == "Sirocco"; }));
    EXPECT_EQ(cardName("PlayerCard"), "me");
    EXPECT_EQ(cardName("TeammateCard1"), "Oasis");
    EXPECT_EQ(cardName("EnemyCard1"), "Mirage");
    // Once players are reported, neither the cancel button nor the back key may close the panel.
    EXPECT_FALSE(panel()->cancelButton->interactable());
    EXPECT_TRUE(panel()->getComponent<PanelBackScript>()->dontDoAnythingOnbackPressed);
    // The six entries are three from each list, counting the empty one, against four cards for a
    // 2v2.
    EXPECT_TRUE(logged("OnUpdateMatchmakingInfo playerDatas.Count 6"));
    EXPECT_TRUE(logged("OnUpdateMatchmakingInfo allAvatarHolders.Count 4"));
}

TEST_F(MatchMakingPanelTest, TheVersusLoadsTheBattleAfterOneSecondATankAndChargesTheRoom) {
    struct Row {
        int mode;
        int teamSize;
        double seconds;
    };
    // The versus takes 1.5 seconds plus one for each tank: 1.5 + 2 = 3.5 for a 1v1 and 1.5 + 4 =
    // 5.5 for a 2v2.
    const Row row1v1{1, 1, 3.5}, row2v2{2, 2, 5.5};
    for (const Row& row : {row1v1, row2v2}) {
        SCOPED_TRACE("team size " + std::to_string(row.teamSize));
        // The first round ends in the battle scene, so the second has to load the menu again and
        // put the recording hub back.
        if (scene() != SceneTable::Menu) {
            Utility::loadScene(SceneTable::Menu);
            ASSERT_TRUE(pump([&] { return scene() == SceneTable::Menu && panel(); }));
            MenuHub::setCurrent(&hub);
        }
        const int tickets = account().tickets;
        const int cancels = count<CancelMatchmakingArgs>();
        panel()->startMatchMaking(row.mode);
        ASSERT_TRUE(pump([&] { return count<StartMatchmakingArgs>() > 0 && !panel()->awaitingCancelReply(); }));
        // The room's cost is one ticket for each player of a team, and this is the amount the
        // account must lose below.
        server->sendEvent(room(row.teamSize, Cost{0, 0, row.teamSize}));
        ASSERT_TRUE(pump([&] { return panel()->versusRunning(); }));
        // Two frames of tolerance cover the frame-by-frame stepping on either side of the measured
        // time.
        EXPECT_NEAR(secondsUntilBattle(), row.seconds, 2.0 / 60);
        const BattleDetails& bd = *BattleDetails::instance;
        EXPECT_EQ(bd.enemies.size(), static_cast<size_t>(row.teamSize));
        // The player is kept apart from the teammates, so a 1v1 has none and a 2v2 has one.
        EXPECT_EQ(bd.teammates.size(), static_cast<size_t>(row.teamSize - 1));
        EXPECT_EQ(bd.player.playerId, playerId());
        EXPECT_EQ(account().tickets, tickets - row.teamSize);
        // Leaving the menu closes the panel, and that sends the cancel once more.
        EXPECT_TRUE(pump([&] { return count<CancelMatchmakingArgs>() == cancels + 1; }));
    }
}

TEST_F(MatchMakingPanelTest, TheWatchdogReportsOnlyASearchThatOutlivesItsRoom) {
    const std::string slow = "Matchmaking took more than 15 seconds.";
    panel()->startMatchMaking(1);
    // Just past the limit of fifteen seconds, with no room started because the server's clock
    // stands still.
    advance(15.1);
    EXPECT_EQ(criticalEvents(slow), 1);
    cancel();

    // A 2v2 room after ten seconds: its versus runs past the watchdog's fifteen, which stopped with the room.
    panel()->startMatchMaking(2);
    // Ten seconds of search and 5.5 of versus make 15.5, so a watchdog left running would report a
    // second time before the battle loads.
    advance(10);
    server->sendEvent(room(2));
    ASSERT_TRUE(pump([&] { return panel()->versusRunning(); }));
    secondsUntilBattle();
    EXPECT_EQ(scene(), SceneTable::Gameplay);
    // The one event is still the first search's, so the count must not have grown.
    EXPECT_EQ(criticalEvents(slow), 1);
}

TEST_F(MatchMakingPanelTest, ARoomThatStartsAfterACancelIsNeitherPlayedNorAFriendlyBattle) {
    panel()->startMatchMaking(1);
    ASSERT_TRUE(pump([&] { return count<StartMatchmakingArgs>() == 1; }));
    // The panel owns a starting room while it searches and also while its cancel is unanswered.
    // Without the second part, a late room would pass for a friendly battle.
    EXPECT_TRUE(MatchMakingPanel::ownsRoomStarted());
    panel()->cancelClicked();
    // The server started the room before it saw the cancel.
    connector().networkService->OnRoomStarted.raise(room(1));
    EXPECT_TRUE(MatchMakingPanel::ownsRoomStarted());
    EXPECT_FALSE(panel()->versusRunning());
    ASSERT_TRUE(pump([&] { return !panel()->awaitingCancelReply(); }));
    EXPECT_FALSE(MatchMakingPanel::ownsRoomStarted());
    // Four seconds are longer than the 3.5 of a 1v1 versus, so a versus wrongly started would have
    // left the menu by now.
    advance(4);
    EXPECT_EQ(scene(), SceneTable::Menu);
    EXPECT_EQ(count<CancelMatchmakingArgs>(), 1);
}

TEST_F(MatchMakingPanelTest, ACloseWhileTheConnectionIsDownLeavesNoSearchBehind) {
    panel()->startMatchMaking(1);
    ASSERT_TRUE(pump([&] { return count<StartMatchmakingArgs>() == 1; }));
    server->dropConnections();
    // The client has to notice the loss first, otherwise the cancel would still go out and wait
    // for a reply.
    ASSERT_TRUE(pump([&] { return !connector().networkService->IsConnected(); }));
    panel()->cancelClicked();
    // No reply can come over a closed connection, so waiting for one would keep the panel the
    // owner of every later room.
    EXPECT_FALSE(panel()->awaitingCancelReply());
    EXPECT_FALSE(MatchMakingPanel::ownsRoomStarted());
}

TEST_F(MatchMakingPanelTest, ShortagesAndRefusalsShowTheScenesPanelsAndAskNothingMore) {
    // No shell at all: the not-enough-shells panel, no request.
    const auto shells = account().shellCounts;
    account().shellCounts.clear();
    panel()->startMatchMaking(0);
    // The search includes inactive objects, so a panel that was never opened is found too and
    // fails the check after it.
    auto bullets = platform::findObjectsOfType<NotEnoughBulletsPanel>(true);
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_TRUE(bullets[0]->gameObject().activeSelf());
    EXPECT_FALSE(panel()->gameObject().activeSelf());
    account().shellCounts = shells;

    // Too few tickets for a 2v2, a realtime 2v2 button, an event.
    account().tickets = 1;
    // With one ticket left, each of the three starts falls short: the two 2v2 modes need 2, and
    // the event is given a price of 5. Each must open the ticket panel once.
    panel()->startMatchMaking(2);
    panel()->startRealtimeBattle(6);
    panel()->startMatchMaking(1, GameEventType::NORMAL, 3, 5);
    EXPECT_EQ(hub.ticketPanels, 3);
    EXPECT_FALSE(panel()->gameObject().activeSelf());
    // Gives a request sent by mistake time to reach the server before the count is checked.
    step(0.1);
    EXPECT_EQ(count<StartMatchmakingArgs>(), 0);

    // A refused start: its text with the error's number, and the panel closes with a cancel.
    server->setReply<StartMatchmakingArgs>([](const StartMatchmakingArgs&) {
        StartMatchmakingRes refused;
        refused.Error = StartMatchmakingError::IS_IN_MATCHMAKING_POOL;
        return refused;
    });
    panel()->startMatchMaking(1);
    ASSERT_TRUE(pump([&] { return !hub.failures.empty(); }));
    // The number at the end of the text is the refusal's error value, 2 for a player who is
    // already in the pool.
    EXPECT_EQ(hub.failures, std::vector<std::string>{"خطا در شروع بازی. کد خطا 2"});
    EXPECT_FALSE(panel()->gameObject().activeSelf());
    EXPECT_TRUE(pump([&] { return count<CancelMatchmakingArgs>() == 1; }));
}

TEST_F(MatchMakingPanelTest, UnderTheTutorialCoverTheBattleLoadsWithoutAVersus) {
    // The cover is a sibling of the panel, so it is looked up through the parent.
    platform::Transform* cover = panel()->transform().parent()->find("BlackPanelForTutorial");
    ASSERT_NE(cover, nullptr);
    cover->gameObject().setActive(true);
    panel()->startMatchMaking(0);
    // With the cover up there is no versus to show, so no tank is built for the player's card.
    EXPECT_EQ(panel()->playerTankGo.get(), nullptr);
    ASSERT_TRUE(pump([&] { return count<StartMatchmakingArgs>() == 1; }));
    server->sendEvent(room(1));
    EXPECT_TRUE(pump([&] { return scene() == SceneTable::Gameplay; }));
}

TEST_F(MatchMakingPanelTest, PicturesOfTheSearchAndTheVersus) {
    // A price of 0 lets the event search start whatever tickets the account has.
    panel()->startMatchMaking(1, GameEventType::SINGLE_INFINITE_WEAPON, 3, 0);
    ASSERT_TRUE(pump([&] { return count<StartMatchmakingArgs>() == 1; }));
    advance(0.9);
    saveScreen("match_matchmaking_event_searching.png");
    cancel();

    panel()->startMatchMaking(2);
    ASSERT_TRUE(pump([&] { return count<StartMatchmakingArgs>() == 2; }));
    advance(0.6);
    saveScreen("match_matchmaking_searching.png");
    // A title counts as shown only if its parents are active too, and a title that does not exist
    // counts as hidden.
    auto shown = [](const char* title) {
        platform::Transform* t = panel()->transform().find(title);
        return t && t->gameObject().activeInHierarchy();
    };
    EXPECT_TRUE(shown("Title"));
    EXPECT_FALSE(shown("VersusTitle"));
    server->sendEvent(room(2));
    ASSERT_TRUE(pump([&] { return panel()->versusRunning(); }));
    // The searching title gives way to the match-found title for the versus.
    EXPECT_FALSE(shown("Title"));
    EXPECT_TRUE(shown("VersusTitle"));
    // 3.2 seconds fall inside the 5.5 of a 2v2 versus, so the menu scene is still up for the
    // picture.
    advance(3.2);
    ASSERT_EQ(scene(), SceneTable::Menu);
    saveScreen("match_matchmaking_versus.png");
}

} // namespace

namespace {

// From the panel into a battle against the test server's bots, for each kind of button.
class MatchMakingIntoBattleTest : public MatchMakingPanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(MatchMakingIntoBattleTest, TheRoomStartsAndTheBattleSceneSetsUpBothSides) {
    const int mode = GetParam();
    // Modes 2 and 6 are the two-a-side ones. The team size decides both the length of the versus
    // and the number of tanks expected.
    const int teamSize = mode == 2 || mode == 6 ? 2 : 1;
    const int tickets = account().tickets;
    // Modes from 5 on go through the realtime button's entry, the others through the plain start.
    if (mode >= 5) panel()->startRealtimeBattle(mode);
    else panel()->startMatchMaking(mode);
    ASSERT_TRUE(pump([&] { return count<StartMatchmakingArgs>() == 1; }));
    server->advanceClock(1);
    ASSERT_TRUE(pump([&] { return panel()->versusRunning(); }));
    EXPECT_NEAR(secondsUntilBattle(), teamSize == 2 ? 5.5 : 3.5, 2.0 / 60);
    ASSERT_EQ(scene(), SceneTable::Gameplay);
    // The scene being loaded is not enough: all tanks of both sides must exist and the client must
    // have told the server once that it is ready.
    ASSERT_TRUE(pump([&] {
        return GameplayManager::instance && GameplayManager::instance->getAllTanks().size() == static_cast<size_t>(2 * teamSize) &&
               count<GameplayIsReadyArgs>() == 1;
    }));
    // The first turn change is awaited only for the turn-based modes, and the realtime mode skips
    // it.
    if (mode < 4) {
        EXPECT_TRUE(pump([&] { return GameplayManager::instance->isFirstTurnChange; }));
    }
    // The room's cost (the configuration's tickets of the kind), charged by the server, is charged on the client alike.
    const std::map<int, int> price = {{0, 0}, {1, 1}, {2, 2}, {5, 2}};
    // Looking up a mode without a price throws, so a mode added to the suite below needs an entry
    // in this map as well.
    EXPECT_EQ(account().tickets, tickets - price.at(mode));
    EXPECT_EQ(server->accountOf(playerId())->Ticket, account().tickets);
}

// One mode for each kind of start: 0 is free, 1 costs one ticket, and both 2 and 5 cost two.
INSTANTIATE_TEST_SUITE_P(TrainingStranger2v2AndRealtime, MatchMakingIntoBattleTest, ::testing::Values(0, 1, 2, 5));

} // namespace

namespace {

// The battle HUD's panels as the matchmaking panel of the battle scene asks for them.
class RecordingBattleHub : public BattleHub {
public:
    std::vector<std::string> failures;
    int ticketPanels = 0;
    // Each message passed here is a failure, so all are kept, unlike the menu's hub, which has to
    // sort out the successes.
    void showFailurePanel(const std::string& message) override { failures.push_back(message); }
    void showNotEnoughTicketPanel() override { ++ticketPanels; }
};

TEST_F(MatchMakingPanelTest, InTheBattleSceneANewMatchRepeatsTheLastOneBehindTheCoverAndReportsToTheHud) {
    panel()->startMatchMaking(1);
    ASSERT_TRUE(pump([&] { return count<StartMatchmakingArgs>() == 1; }));
    server->advanceClock(1);
    ASSERT_TRUE(pump([&] { return panel()->versusRunning(); }));
    secondsUntilBattle();
    ASSERT_EQ(scene(), SceneTable::Gameplay);
    // The battle scene's panel and hub must both exist before the recording hub takes over as the
    // current one.
    ASSERT_TRUE(pump([&] { return panel() != nullptr && BattleHub::current() != nullptr; }));
    RecordingBattleHub battleHub;
    BattleHub::setCurrent(&battleHub);
    MatchMakingPanel* again = panel();
    // The panel and its cover start hidden, so finding them active later is the work of the new
    // start.
    ASSERT_FALSE(again->gameObject().activeSelf());
    ASSERT_FALSE(again->screenDisabler->activeSelf());

    // A new game with too few tickets: the result screen's ticket panel, nothing asked.
    const int tickets = account().tickets;
    // The last match was a 1v1 for one ticket, so with none left the repeat must stop before
    // anything is sent.
    account().tickets = 0;
    again->startMatchMaking(-1);
    EXPECT_EQ(battleHub.ticketPanels, 1);
    account().tickets = tickets;

    // The player is still in the room: the server refuses the repeat with its error's number.
    again->startMatchMaking(-1);
    // The cover goes up as soon as the repeat is asked for, before the server has answered.
    EXPECT_TRUE(again->screenDisabler->activeSelf());
    ASSERT_TRUE(pump([&] { return !battleHub.failures.empty(); }));
    EXPECT_EQ(battleHub.failures, std::vector<std::string>{"خطا در شروع بازی. کد خطا 1"});
    const JoinRoomProperties& repeat = *lastReceived<StartMatchmakingArgs>()->JoinRoomProperties;
    // The refused request still carries the last match's kind, a 1v1 with a stranger, although
    // only -1 was passed.
    EXPECT_EQ(repeat.GameMode, GameMode::WithStranger);
    EXPECT_EQ(repeat.TeamPlayersCount, 1);
    EXPECT_FALSE(again->gameObject().activeSelf());
    EXPECT_FALSE(again->screenDisabler->activeSelf());
    // The hub is a local object, so it must be withdrawn before the test ends and its address goes
    // stale.
    BattleHub::clearCurrent(&battleHub);
}

} // namespace
