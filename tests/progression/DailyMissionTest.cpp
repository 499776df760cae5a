// The daily missions: the list drawn from a reply, the counters and looks, the claims and their flows,
// the notices (queued from battles and pushed in the menu), the day's end, and the whole road against
// the test server.
#include "LeaderboardFixture.h"
#include "Lootboxes.h"
#include "../data/RecordingAnalytics.h"

#include "progression/DailyMissionChestOpeningPanel.h"
#include "progression/DailyMissionManager.h"
#include "screens/DailyMissionShopParts.h"
#include "screens/RewardFlyOut.h"

#include "data/GameAnalyticsScript.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/ServerSendHook.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "protocol/game/MatchmakingMessages.h"

#include <fmt/format.h>

#include <filesystem>

namespace {

using namespace common::duneforge;

// The menu's panels as the missions reach them, with the shop's copies of a real shop layout.
class MissionsMenuHub : public LeaderboardMenuHub {
public:
    // The parts belong to this hub and stay unbound until showMissions() has built the shop.
    DailyMissionShopParts* dailyMissionShopParts() override { return &shop; }
    // Goes into the same log as the base's panel calls, so tests can check the order across all of
    // them.
    void refreshArmoryShells() override { calls.push_back("armory"); }
    DailyMissionShopParts shop;
};

// Nothing is derived: the flags are taken as given, whatever the counts say. The name carries the
// item's number, so a row's text tells which mission it shows.
DailyMission mission(DailyMissionItem id, int current, int total, bool completed, bool claimed, Lootbox reward) {
    DailyMission m;
    m.ID = id;
    m.NameFa = "ماموریت " + std::to_string(static_cast<int>(id));
    m.TotalCount = total;
    m.CurrentCount = current;
    m.Completed = completed;
    m.Claimed = claimed;
    m.Lootbox = reward;
    return m;
}

// A list of `completed` completed missions and one in progress, the day ending an hour after `now`.
GetPlayerDailyMissionsRes listWith(int completed, platform::DateTime now) {
    GetPlayerDailyMissionsRes res;
    res.DailyMissions.emplace();
    // Missions with an even index are already claimed and the odd ones are not. With 3 completed
    // that makes two claimed, one waiting and one in progress, four rows in all.
    for (int i = 0; i < completed; ++i)
        res.DailyMissions->push_back(mission(DailyMissionItem::CRITICAL_HIT, 1, 1, true, i % 2 == 0, lootboxOf(5, 0, 0)));
    res.DailyMissions->push_back(mission(DailyMissionItem::ONE_VS_ONE_BATTLE, 0, 3, false, false, lootboxOf(5, 0, 0)));
    res.EndTime = now.addSeconds(3600);
    return res;
}

class DailyMissionTest : public LeaderboardFixture {
protected:
    void SetUp() override {
        LeaderboardFixture::SetUp();
        analytics = std::make_shared<RecordingAnalytics>();
        GameAnalyticsScript::setService(analytics);
        platform::GameObject::create("Analytics")->addComponent<GameAnalyticsScript>();
        common = platform::GameObject::create("Common")->addComponent<MenuAndGameplayCommonThings>();
        // Each flow becomes "value resource reason" in numbers, so "3 1 20" is 3 of resource 1 for
        // reason 20.
        ServerSendHook::current().SendSaveResourceFlow = [this](const SaveResourceFlowArgs& a) {
            flows.push_back(fmt::format("{} {} {}", a.Value, static_cast<int>(a.GameResource), static_cast<int>(a.FlowReason)));
        };
        MenuHub::setCurrent(&missionsHub);
    }
    void TearDown() override {
        MenuHub::clearCurrent(&missionsHub);
        // The hook's lambda holds this fixture, so it is replaced before the fixture goes; a later
        // test would otherwise call into a dead object.
        ServerSendHook::current() = ServerSendHook{};
        GameAnalyticsScript::setService(nullptr);
        LeaderboardFixture::TearDown();
    }
    // The status bar, a shop and the missions layout under one menu-sized canvas, after their first frame.
    DailyMissionManager* showMissions() {
        const nlohmann::json canvas = {
            {"name", "MenuCanvas"},
            {"canvas", {{"referenceResolution", {1280, 720}}, {"match", 0.5}}},
            {"children",
             {{{"name", "Backdrop"}, {"image", {{"color", "#1f2a33"}}}},
              {{"name", "Shop"}, {"include", "Screens/Menu/Shop/ShopPanel"}, {"rect", {{"stretch", {0, 104, 0, 96}}}}},
              {{"name", "StatusBar"}, {"include", "Screens/Menu/StatusBar"},
               {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"pos", {0, 0}}, {"size", {0, 96}}}}},
              {{"name", "DailyMissions"}, {"include", "Screens/Menu/DailyMissions"}}}}};
        root = platform::UiLayout::build(canvas);
        // The shop's copies are bound before the first frame, so they are in place when the
        // manager starts to draw.
        if (platform::Transform* shop = root->transform().find("Shop")) missionsHub.shop.bindDailyMissionParts(shop->gameObject());
        engine->step();
        return root->getComponentInChildren<DailyMissionManager>();
    }
    static std::string textOf(platform::GameObject* o) {
        auto* t = o ? o->getComponent<platform::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static platform::GameObject* at(platform::GameObject* o, std::initializer_list<int> path) {
        for (int i : path) {
            if (!o || i >= o->transform().childCount()) return nullptr;
            o = &o->transform().getChild(i)->gameObject();
        }
        return o;
    }
    // Reads the object's own switch and ignores its parents, so a child of a hidden group can
    // still count as on.
    static bool on(platform::GameObject* o) { return o && o->activeSelf(); }
    void pass(double seconds, double frame = 0.05) { passInFrames(seconds, frame); }
    std::string animatorState(platform::GameObject* o) {
        auto* a = o ? o->getComponent<platform::Animator>() : nullptr;
        return a ? a->currentState() : "<none>";
    }
    // Looks for the text anywhere in the events recorded since SetUp; nothing clears them between
    // the steps of a test.
    bool analyticsSaw(const std::string& part) const {
        for (const auto& e : analytics->events)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    MissionsMenuHub missionsHub;
    std::shared_ptr<RecordingAnalytics> analytics;
    MenuAndGameplayCommonThings* common = nullptr;
    // Resource flows in the order they were sent, as the hook in SetUp writes them.
    std::vector<std::string> flows;
};

TEST_F(DailyMissionTest, TheListDrawsEachRowByItsStateAndReward) {
    DailyMissionManager* missions = showMissions();
    // Rows, button and counters all come from the layouts, so a missing binding stops the test
    // here and not at a null pointer later.
    ASSERT_TRUE(missions && missions->dailyMissionStatusBarBtn && missions->counterTextInStatusBar);
    GetPlayerDailyMissionsRes res;
    res.DailyMissions.emplace();
    res.DailyMissions->push_back(mission(DailyMissionItem::ONE_VS_ONE_BATTLE, 1, 3, false, false, lootboxOf(3, 2, 0)));
    // Two shell kinds of 5 and 9 pieces: the preview counts the kinds, giving "x 2" and not "x
    // 14".
    res.DailyMissions->push_back(mission(DailyMissionItem::BUY_BULLET, 1, 1, true, false, lootboxOf(0, 0, 0, {{1, 5}, {2, 9}})));
    res.DailyMissions->push_back(mission(DailyMissionItem::CRITICAL_HIT, 2, 2, true, true, lootboxOf(0, 4, 0)));
    res.DailyMissions->push_back(mission(DailyMissionItem::FREE_CHEST, 0, 1, false, false, lootboxOf(0, 0, 4)));
    res.DailyMissions->push_back(mission(DailyMissionItem::DAMAGE_DOUBLER, 0, 1, false, false, lootboxOf(0, 0, 0)));
    res.EndTime = clock->utcNow().addSeconds(5400);
    // The reply is handed in directly, without a server, so each row's state is known exactly.
    missions->OnGetPlayerDailyMissionsDataReady(res);
    const auto rows = missions->rows();
    ASSERT_EQ(rows.size(), 5u);

    struct Expected {
        std::string progress;    // the count's text, "" when the group hides
        bool claim, claimedMark, preview, received;
        std::string amount;      // the preview's text
        int icon;                // the one icon shown (1 coin, 2 gem, 3 weapon, 4 ticket), 0 for none
    };
    const std::vector<Expected> expected = {
        {"1/3", false, false, true, false, "x 3", 1},  // coins come first
        {"", true, false, true, false, "x 2", 3},      // two shell kinds, whatever their counts
        {"", false, true, false, true, "", 0},         // completed and claimed
        {"0/1", false, false, true, false, "x 4", 4},
        {"0/1", false, false, true, false, "", 0},     // nothing to preview: the template's look
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const Expected& e = expected[i];
        platform::GameObject* row = rows[i];
        // A row's children are fixed by position: 0 is the name; 1 holds progress, claim button
        // and claimed mark; 2 holds the preview, with its text and four icons, and the received
        // mark.
        EXPECT_EQ(textOf(at(row, {0})), (*res.DailyMissions)[i]->NameFa);
        EXPECT_EQ(on(at(row, {1, 0})), !e.progress.empty());
        if (!e.progress.empty()) {
            EXPECT_EQ(textOf(at(row, {1, 0, 0})), e.progress);
        }
        EXPECT_EQ(on(at(row, {1, 1})), e.claim);
        EXPECT_EQ(on(at(row, {1, 2})), e.claimedMark);
        EXPECT_EQ(on(at(row, {2, 0})), e.preview);
        EXPECT_EQ(on(at(row, {2, 1})), e.received);
        // The icons below a hidden preview keep their own switches, which say nothing about what
        // is seen.
        if (!e.preview) continue;
        EXPECT_EQ(textOf(at(row, {2, 0, 0})), e.amount);
        for (int icon = 1; icon <= 4; ++icon) EXPECT_EQ(on(at(row, {2, 0, icon})), icon == e.icon) << icon;
    }
    // Two of the five missions are completed, one of them claimed. The 7 is a fixed goal and not
    // the length of the list.
    EXPECT_EQ(missions->counterText->text(), "2/7") << "a claimed mission counts as completed";
    EXPECT_EQ(missions->counterTextInStatusBar->text(), "2/7");
    EXPECT_EQ(missionsHub.shop.dailyMissionCounterTextInShop->text(), "2/7");
    EXPECT_TRUE(missions->timerText->updateTimer);
    EXPECT_EQ(missions->timerText->dateTimeToReach, res.EndTime);
    EXPECT_EQ(missionsHub.shop.dailyMissionTimerTextInShop->dateTimeToReach, res.EndTime);

    // The claim button of the completed row claims its own mission.
    at(rows[1], {1, 1})->getComponent<platform::Button>()->onClick.invoke();
    // The claim is only on its way: the mission is remembered and loading is shown, but no reply
    // comes in this test.
    EXPECT_EQ(missions->clickedItemToClaimReward, DailyMissionItem::BUY_BULLET);
    EXPECT_EQ(missionsHub.calls.back(), "loading on");
    EXPECT_TRUE(analyticsSaw("DailyMissionItem:BUY_BULLET"));

    // A second reply replaces the rows.
    missions->OnGetPlayerDailyMissionsDataReady(res);
    // Lets the old rows finish going away, so the child count below finds 5 and not 10.
    engine->step();
    EXPECT_EQ(missions->rows().size(), 5u);
    EXPECT_EQ(missions->contentParent->transform().childCount(), 5);
}

// One manager goes through all the cases, so their order matters: the last one, with 3 completed,
// shows that a button hidden at 10 comes back.
TEST_F(DailyMissionTest, TheCountersStopAtSevenAndTenCompletedHideTheButtonUntilALaterList) {
    DailyMissionManager* missions = showMissions();
    struct Case {
        int completed;
        const char* counter;
        bool button;
    };
    for (const Case& c : std::vector<Case>{{0, "0/7", true}, {7, "7/7", true}, {8, "7/7", true}, {9, "7/7", true},
                                           {10, "7/7", false}, {12, "7/7", false}, {3, "3/7", true}}) {
        SCOPED_TRACE(c.completed);
        // Every list also has one mission in progress, so at 10 completed there are eleven rows.
        // The button hides by the number completed, not because nothing is left to do.
        missions->OnGetPlayerDailyMissionsDataReady(listWith(c.completed, clock->utcNow()));
        EXPECT_EQ(missions->counterText->text(), c.counter);
        EXPECT_EQ(missions->counterTextInStatusBar->text(), c.counter);
        EXPECT_EQ(missionsHub.shop.dailyMissionCounterTextInShop->text(), c.counter);
        EXPECT_EQ(missions->dailyMissionStatusBarBtn->activeSelf(), c.button);
    }
}

// Tries all four pairs of the two flags. Taken wins whether or not ready is set, and since the
// taken cases follow the ready one, the flashing also has to stop again.
TEST_F(DailyMissionTest, TheFinalChestShowsOneLookAndTheReceivedLookWins) {
    DailyMissionManager* missions = showMissions();
    struct Case {
        bool ready, taken;
        int look; // 0 locked, 1 active, 2 received
        const char* button;
    };
    for (const Case& c : std::vector<Case>{{false, false, 0, "noFlash"}, {true, false, 1, "Flash"},
                                           {true, true, 2, "noFlash"}, {false, true, 2, "noFlash"}}) {
        SCOPED_TRACE(std::to_string(c.ready) + " " + std::to_string(c.taken));
        GetPlayerDailyMissionsRes res = listWith(1, clock->utcNow());
        res.DailyMissionsFinalRewardIsReady = c.ready;
        res.PlayerTakenDailyMissionFinalReward = c.taken;
        missions->OnGetPlayerDailyMissionsDataReady(res);
        // The animator gets a frame to enter its new state before it is read.
        engine->step();
        // Both arrays are in the order of the look's number, so the index can be compared with it
        // directly. The panel and the shop must agree.
        const std::array<platform::GameObject*, 3> panel{missions->chestLocked.get(), missions->chestActive.get(),
                                                         missions->chestReceived.get()};
        const std::array<platform::GameObject*, 3> shop{missionsHub.shop.finalChestLocked.get(),
                                                        missionsHub.shop.finalChestActive.get(),
                                                        missionsHub.shop.finalChestReceived.get()};
        for (int look = 0; look < 3; ++look) {
            EXPECT_EQ(on(panel[static_cast<std::size_t>(look)]), look == c.look) << look;
            EXPECT_EQ(on(shop[static_cast<std::size_t>(look)]), look == c.look) << look;
        }
        // With neither flag set, the button's animation is not compared.
        if (c.ready || c.taken) {
            EXPECT_EQ(animatorState(missions->dailyMissionStatusBarBtn.get()), c.button);
        }
    }
}

// Plays a refused claim and then a granted one for the same mission, and compares the balance, the
// panels and the flows after each.
TEST_F(DailyMissionTest, AMissionClaimGrantsOnlyWhatTheServerGrants) {
    DailyMissionManager* missions = showMissions();
    props->player->coin = 10;
    props->player->tickets = 1;
    // The claim has to come before its reply: it turns loading on and fixes the mission that the
    // grant's analytics name later.
    missions->ClaimMissionReward(DailyMissionItem::CRITICAL_HIT);
    ClaimDailyMissionRewardRes refused;
    refused.Result = false;
    refused.Message = "این ماموریت هنوز انجام نشده است";
    refused.Lootbox = lootboxOf(50, 0, 0); // a reply that says no grants nothing, whatever it carries
    missions->OnClaimDailyMissionRewardDataReady(refused);
    EXPECT_EQ(static_cast<int>(props->player->coin), 10);
    EXPECT_TRUE(flows.empty());
    EXPECT_EQ(missionsHub.calls, (std::vector<std::string>{"loading on", "loading off", "failure این ماموریت هنوز انجام نشده است"}));

    // Starts the log afresh, so the second claim's calls can be compared as a whole.
    missionsHub.calls.clear();
    missions->ClaimMissionReward(DailyMissionItem::CRITICAL_HIT);
    ClaimDailyMissionRewardRes granted;
    granted.Result = true;
    granted.Message = "جایزه ماموریت را گرفتی!";
    granted.Lootbox = lootboxOf(3, 0, 2, {{1, 4}});
    missions->OnClaimDailyMissionRewardDataReady(granted);
    // 10 + 3 coins here, and 1 + 2 tickets below.
    EXPECT_EQ(static_cast<int>(props->player->coin), 13);
    EXPECT_EQ(static_cast<int>(props->player->tickets), 3);
    EXPECT_EQ(missionsHub.calls, (std::vector<std::string>{"loading on", "loading off", "reward 3 0 2 weapons جایزه ماموریت را گرفتی!"}));
    // Resource 1 is coins and 3 is tickets, and 20 is the reason used for mission claims. The
    // shells leave no flow entry.
    EXPECT_EQ(flows, (std::vector<std::string>{"3 1 20", "2 3 20"})) << "coins and tickets, no gems of 0";
    // The grant names the mission it came from.
    EXPECT_TRUE(analyticsSaw("DailyMission CRITICAL_HIT"));
    EXPECT_TRUE(analyticsSaw("Weapon:WeaponEarned:WPN_Mission_Chests:Mission_CRITICAL_HIT:"));
}

// Follows the final reward from its claim to the closing of the opening screen.
TEST_F(DailyMissionTest, TheFinalChestOpensOnItsScreenAndOkCountsTheStatusBarUp) {
    DailyMissionManager* missions = showMissions();
    props->player->gem = 0;
    missions->ClaimFinalReward();
    ClaimDailyMissionsFinalRewardRes granted;
    granted.Result = true;
    granted.Lootbox = lootboxOf(0, 6, 1, {{1, 3}});
    missions->OnClaimDailyMissionsFinalRewardDataReady(granted);
    // The balance changes as soon as the reply is handled, before the chest has opened on screen.
    EXPECT_EQ(static_cast<int>(props->player->gem), 6);
    // Unlike a mission's claim there is no reward panel in the log, as the opening screen shows
    // the content itself.
    EXPECT_EQ(missionsHub.calls, (std::vector<std::string>{"loading on", "loading off", "armory"}));
    // 6 gems and 1 ticket under reason 21, which sets the final chest apart from a mission's 20.
    // The coins of 0 leave no entry.
    EXPECT_EQ(flows, (std::vector<std::string>{"6 2 21", "1 3 21"}));
    EXPECT_TRUE(analyticsSaw("DailyMissionItem:FinalChest"));
    EXPECT_TRUE(analyticsSaw("Chest Daily_Mission_Chest"));
    EXPECT_TRUE(analyticsSaw("Weapon:WeaponEarned:WPN_Mission_Chests:Daily_Mission_Chest:"));
    DailyMissionChestOpeningPanel* opening = missions->ChestOpeningPanel.get();
    ASSERT_TRUE(opening && opening->gameObject().activeInHierarchy());
    EXPECT_EQ(opening->lootbox, granted.Lootbox);

    pass(0.5);
    EXPECT_TRUE(opening->flyOut()->items().empty()) << "the items wait for the chest to open";
    // Jumps ahead to the opening of the chest; the skip button has then done its work and hides.
    opening->SkipAnim();
    EXPECT_FALSE(opening->skipBtn->activeSelf());
    pass(0.3);
    ASSERT_EQ(opening->flyOut()->items().size(), 3u) << "gems, tickets, one shell kind";
    // Time for the items to fly out, after which the OK button must be there. The picture is taken
    // before OK closes the screen.
    pass(2.0);
    EXPECT_TRUE(opening->transform().find("OkButton")->gameObject().activeSelf());
    std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
    renderer->renderFrame();
    EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/missions_final_chest.png"));
    opening->transform().find("OkButton")->gameObject().getComponent<platform::Button>()->onClick.invoke();
    // OK reports to the hub and closes the screen. The reward itself was granted earlier.
    EXPECT_EQ(missionsHub.calls.back(), "ok");
    EXPECT_FALSE(opening->gameObject().activeSelf());
    EXPECT_FALSE(analyticsSaw("Opening DailyMissionLootbox")) << "the opening ended within its watch";
}

TEST_F(DailyMissionTest, AStalledOpeningIsReportedAfterFifteenSeconds) {
    DailyMissionManager* missions = showMissions();
    DailyMissionChestOpeningPanel* opening = missions->ChestOpeningPanel.get();
    // Shown directly, without a claim: the watch starts when the screen is activated.
    opening->gameObject().setActive(true);
    opening->getComponent<platform::Animator>()->speed = 0; // the animation stands still
    // 14.9 seconds and then 0.2 more put one check on each side of the limit.
    pass(14.9, 0.25);
    EXPECT_FALSE(analyticsSaw("Opening DailyMissionLootbox"));
    pass(0.2);
    EXPECT_TRUE(analyticsSaw("Opening DailyMissionLootbox took more than 15 seconds."));
    EXPECT_TRUE(opening->gameObject().activeSelf()) << "the watchdog never closes the screen";
}

TEST_F(DailyMissionTest, ThreeQueuedBattleNoticesTakeFifteenSeconds) {
    for (const char* text : {"اول", "دوم", "سوم"}) {
        MissionCompleted done;
        done.Message = text;
        // Queued before the manager exists, as they would be when a battle ends and the menu is
        // built afterwards.
        common->completedDailyMissionsInGameplay.push_back(done);
    }
    DailyMissionManager* missions = showMissions();
    // Gives "" with no notice, the text with exactly one, and a marker with more, so two notices
    // on screen at once fail every comparison.
    auto shownText = [&]() -> std::string {
        const auto notices = missions->notices();
        if (notices.size() != 1) return notices.empty() ? "" : "<several>";
        return textOf(at(notices[0], {1}));
    };
    // 1 s, 4 s, 1 s, 4 s, 1 s, 4 s: sampled in the middle of each stretch.
    struct Stretch {
        double until;
        const char* shown;
        std::size_t queued;
    };
    double t = 0;
    for (const Stretch& s : std::vector<Stretch>{{1, "", 3}, {5, "اول", 2}, {6, "", 2}, {10, "دوم", 1}, {11, "", 1},
                                                 {15, "سوم", 0}, {20, "", 0}}) {
        SCOPED_TRACE(s.until);
        // Each check falls 0.1 s before its stretch ends, and the next pass goes 0.1 s beyond the
        // end. For the first two stretches that means checks at 0.9 s and 4.9 s, and the margin
        // absorbs the 0.05 s frames.
        pass(s.until - 0.1 - t);
        t = s.until - 0.1;
        EXPECT_EQ(shownText(), s.shown);
        // A notice leaves the queue when it appears and not when it goes: with the first on
        // screen, 2 are left.
        EXPECT_EQ(common->completedDailyMissionsInGameplay.size(), s.queued);
        pass(0.2);
        t += 0.2;
    }
}

TEST_F(DailyMissionTest, TheDaysEndHidesTheMissionsAndTheNextListBringsThemBack) {
    connect();
    DailyMissionManager* missions = showMissions();
    ASSERT_TRUE(pump([&] { return !missions->rows().empty(); })) << "the server's list";
    // Counted once the first list is in; the requests below are measured from here.
    const std::size_t asked = receivedOf<GetPlayerDailyMissionsArgs>().size();
    // Cleared so that the two entries awaited below can only be the panel's loading on and off.
    missionsHub.calls.clear();
    missions->OpenDailyMissionPanel();
    ASSERT_TRUE(pump([&] { return missionsHub.calls.size() == 2 && missionsHub.calls.back() == "loading off"; }))
        << "the panel's own list has come";
    // Handed in only after the panel's own list has come, since that reply would replace the end
    // time set here.
    GetPlayerDailyMissionsRes ending = listWith(2, clock->utcNow());
    ending.EndTime = clock->utcNow().addSeconds(2);
    missions->OnGetPlayerDailyMissionsDataReady(ending);
    // 1.9 s is still inside the day and 2.1 s is past it, so the hiding is pinned to the end time.
    pass(1.9);
    EXPECT_TRUE(missions->dailyMissionPanel->activeSelf());
    pass(0.2);
    EXPECT_FALSE(missions->dailyMissionPanel->activeSelf());
    EXPECT_FALSE(missions->dailyMissionStatusBarBtn->activeSelf());
    EXPECT_EQ(missions->timerText->getComponent<platform::Text>()->text(), UpgradeTimerScript::FinishedText);
    // Now 6.9 s after the list was handed in, and the only request is the one the opened panel
    // made. The next comes 5 s after the day's end, between this check and 7.2 s.
    pass(4.8);
    EXPECT_EQ(receivedOf<GetPlayerDailyMissionsArgs>().size(), asked + 1);
    pass(0.3);
    ASSERT_TRUE(pump([&] { return receivedOf<GetPlayerDailyMissionsArgs>().size() == asked + 2; }))
        << "the next day's list is asked for";
    ASSERT_TRUE(pump([&] { return missions->dailyMissionStatusBarBtn->activeSelf(); })) << "and brings the button back";
}

// Against the test server: a battle report completes a mission, whose notice shows in the menu; its
// claim is granted once.
class DailyMissionServerRoadTest : public DailyMissionTest {
protected:
    // Makes the test server push a notice when a mission is completed, which the test below waits
    // for.
    void configureServer(TestServerOptions& options) override { options.dailyMissionNotices = true; }
};

TEST_F(DailyMissionServerRoadTest, AMissionCompletedInABattleIsClaimed) {
    connect();
    DailyMissionManager* missions = showMissions();
    // The server's own list has seven missions; waiting for the full count makes sure it has been
    // drawn.
    ASSERT_TRUE(pump([&] { return missions->rows().size() == 7; }));
    // Looks the row up again on each call because every new list replaces the rows, so a pointer
    // kept from before would go stale.
    auto rowOf = [&](const std::string& name) -> platform::GameObject* {
        for (platform::GameObject* row : missions->rows())
            if (textOf(at(row, {0})) == name) return row;
        return nullptr;
    };
    const std::string critical = "دو بار به نقطه ضعف دشمن بزن";
    ASSERT_TRUE(rowOf(critical));
    EXPECT_EQ(textOf(at(rowOf(critical), {1, 0, 0})), "0/2");

    StartMatchmakingArgs start;
    JoinRoomProperties room;
    room.GameMode = GameMode::Training;
    room.TeamPlayersCount = 1;
    start.JoinRoomProperties = room;
    bool started = false;
    service->OnRoomStarted.subscribe(this, [&](const RoomStarted&) { started = true; });
    service->SendStartMatchmaking(start, [](const StartMatchmakingRes&) {});
    // The reports below belong to a running battle, so the room has to be started first.
    ASSERT_TRUE(pump([&] { return started; }));
    // The handler refers to the local flag, so it is removed before it can outlive it.
    service->OnRoomStarted.unsubscribe(this);
    GameplayIsReadyArgs ready;
    ready.screenSize = GameVector2(16, 9);
    service->SendGameplayIsReady(ready);
    // Two reports, as the row's "0/2" asks for.
    service->SendTakenDailyMissionCriticalHit();
    service->SendTakenDailyMissionCriticalHit();
    ASSERT_TRUE(pump([&] { return !missions->notices().empty(); })) << "the pushed notice";
    EXPECT_NE(textOf(at(missions->notices()[0], {1})).find(critical), std::string::npos);
    // The test asks for nothing here: after the notice the manager fetches the list itself, and
    // the row then offers its claim.
    ASSERT_TRUE(pump([&] { return rowOf(critical) && on(at(rowOf(critical), {1, 1})); })) << "the list asked again";
    EXPECT_EQ(missions->counterText->text(), "1/7");

    // The balance is the server's, so the grant is checked as a difference of 2 gems and not as a
    // fixed sum.
    const int gems = props->player->gem;
    at(rowOf(critical), {1, 1})->getComponent<platform::Button>()->onClick.invoke();
    // True once the latest panel call begins with "reward".
    ASSERT_TRUE(pump([&] { return !missionsHub.calls.empty() && missionsHub.calls.back().rfind("reward", 0) == 0; }));
    EXPECT_EQ(static_cast<int>(props->player->gem), gems + 2);
    // The mark comes with a newly drawn list, and the received mark then takes the preview's
    // place.
    ASSERT_TRUE(pump([&] { return rowOf(critical) && on(at(rowOf(critical), {1, 2})); })) << "claimed mark";
    EXPECT_FALSE(on(at(rowOf(critical), {2, 0})));
    EXPECT_TRUE(on(at(rowOf(critical), {2, 1})));
    // One press must send exactly one claim, and for this mission.
    ASSERT_EQ(receivedOf<ClaimDailyMissionRewardArgs>().size(), 1u);
    EXPECT_EQ(receivedOf<ClaimDailyMissionRewardArgs>()[0].MissionID, DailyMissionItem::CRITICAL_HIT);

    // A notice stays for 4 seconds, and would otherwise be in the picture.
    pass(4.1); // the notice has gone
    std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
    renderer->renderFrame();
    EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/missions_status_bar_and_shop.png"));
    missions->OpenDailyMissionPanel();
    // The panel fetches its list when it opens; the picture waits until that has arrived and one
    // more frame has drawn it.
    ASSERT_TRUE(pump([&] { return missionsHub.calls.back() == "loading off"; }));
    engine->step();
    renderer->renderFrame();
    EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/missions_panel.png"));
}

} // namespace
