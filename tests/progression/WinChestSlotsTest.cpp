// The win-chest slots: the chest model, every slot state, the poll and its throttle, and a chest
// unlocked, finished with gems and opened against the test server.
#include "ChestsFixture.h"

#include "progression/MenuLootbox.h"
#include "progression/MenuLootboxPanel.h"
#include "progression/MenuLootboxesManager.h"

#include "data/GameDetails.h"
#include "data/PlayerPropsManager.h"
#include "protocol/game/AccountMessages.h"
#include "services/LocalNotificationManager.h"

namespace {

using namespace common::duneforge;
using platform::DateTime;
using platform::TimeSpan;

// Checks the win chests from the price of a single chest up to a whole play-through on screen.
// Chests reach the slots either as the server's reply to a list request or straight through
// setLootboxes, and the results are read from the slot nodes, the player's data and the messages
// the server received. The fixture's clock sets when count-downs end and when the list is asked
// again, so the tests step time in measured amounts. Request counts run from the start of a test,
// and the steps of the play-through build on each other.
common::duneforge::MenuLootbox wire(int id, LootboxType type, MenuLootboxState state, DateTime end = {}) {
    common::duneforge::MenuLootbox m;
    m.ID = id;
    m.Type = type;
    m.State = state;
    m.EndTime = end;
    return m;
}

TEST(MenuLootboxModelTest, TheTimeAndTheGemPriceComeFromTheStateTheConfigurationAndTheAnchors) {
    GameDetails config;
    // The four prices belong to one minute, one hour, one day and seven days. With the factor 2
    // set below they give 2, 24, 180 and 800 gems, and a time under a minute, even zero, still
    // costs 2.
    config.timeToGemUnits = {1, 12, 90, 400};
    config.timeValue.emplace();
    config.timeValue->lootbox = 2;
    config.menuLootboxInfos.emplace();
    // The durations are in milliseconds, and their order matters: the rows expect the first for
    // bronze, the second for silver and the third for golden.
    for (int ms : {60000, 3600000, 86400000}) {
        MenuLootboxDetails d;
        d.duration = ms;
        config.menuLootboxInfos->menuLootboxDetails.push_back(d);
    }
    // The current time is handed to each chest, so the times left come out exact whatever the real
    // clock says.
    const DateTime now = DateTime::fromCivil(2026, 12, 27, 10, 0, 0);
    struct Row {
        LootboxType type;
        MenuLootboxState state;
        TimeSpan endIn;
        TimeSpan timeNeeded;
        int gems;
    } rows[] = {
        // Not started: the type's configured duration at the minute, hour and day anchors (price × 2).
        {LootboxType::BRONZE, MenuLootboxState::NOT_STARTED, {}, TimeSpan::fromSeconds(60), 2},
        {LootboxType::SILVER, MenuLootboxState::NOT_STARTED, {}, TimeSpan::fromSeconds(3600), 24},
        {LootboxType::GOLDEN, MenuLootboxState::NOT_STARTED, {}, TimeSpan::fromSeconds(86400), 180},
        // Pending: the time left to its end, up to the seven-day anchor.
        {LootboxType::BRONZE, MenuLootboxState::PENDING, TimeSpan::fromSeconds(604800), TimeSpan::fromSeconds(604800), 800},
        {LootboxType::BRONZE, MenuLootboxState::PENDING, TimeSpan::fromSeconds(30), TimeSpan::fromSeconds(30), 2},
        // Ready: nothing left.
        {LootboxType::GOLDEN, MenuLootboxState::READY, TimeSpan::fromSeconds(99), {}, 2},
    };
    for (const Row& r : rows) {
        const ::MenuLootbox box(wire(7, r.type, r.state, now + r.endIn), config, now);
        SCOPED_TRACE(static_cast<int>(r.state) * 10 + static_cast<int>(r.type));
        EXPECT_EQ(box.id, 7);
        EXPECT_EQ(box.timeNeeded, r.timeNeeded);
        EXPECT_EQ(box.gemsNeededToSkipTime, r.gems);
        // Only a pending chest keeps an end time. The ready row is given one 99 s ahead, and it
        // must be dropped along with the time needed.
        EXPECT_EQ(box.endDateTime.has_value(), r.state == MenuLootboxState::PENDING);
    }
    EXPECT_EQ(::MenuLootbox::typeName(LootboxType::BRONZE), "BRONZE");
    EXPECT_EQ(::MenuLootbox::typeName(LootboxType::SILVER), "SILVER");
    EXPECT_EQ(::MenuLootbox::typeName(LootboxType::GOLDEN), "GOLDEN");
}

class WinChestSlotsTest : public ChestsFixture {
protected:
    // The server answers the list requests with `list`, each PENDING chest READY once its end has passed
    // on the client's clock.
    void scriptList(std::vector<common::duneforge::MenuLootbox> chests, bool canSkipByAd) {
        // The chests are captured by value because the reply runs long after scriptList has
        // returned. The state is worked out anew for each request on a copy, so one script can
        // answer pending at first and ready later.
        server->setReply<GetMenuLootboxesArgs>([this, chests, canSkipByAd](const GetMenuLootboxesArgs&) {
            GetMenuLootboxesRes res;
            res.CanSkipByAd = canSkipByAd;
            res.MenuLootboxes.emplace();
            for (auto c : chests) {
                if (c.State == MenuLootboxState::PENDING && c.EndTime <= clock->utcNow()) c.State = MenuLootboxState::READY;
                res.MenuLootboxes->push_back(c);
            }
            return res;
        });
    }
    MenuLootboxesManager& slots() { return *MenuLootboxesManager::instance; }
    // Which parts of slot i show: chest, timer, ready, open-now, video, tap hint.
    std::string partsOf(int i) {
        // One digit per part in the order of the names, so "110110" means chest, timer, open-now
        // and video are shown while ready and the tap hint are hidden.
        std::string out;
        const char* names[] = {"ChestButton", "Timer", "Ready", "OpenNowButton", "SkipByVideoButton", "TapToOpen"};
        for (const char* n : names) out += shown("WinChestSlots/Slots/Slot" + std::to_string(i) + "/" + n) ? '1' : '0';
        return out;
    }
    bool badgeShown(int i) {
        auto* image = node("WinChestSlots/Slots/Slot" + std::to_string(i) + "/RedDot")->getComponent<platform::Image>();
        // The badge can be hidden by its image or by its node, so both have to be on.
        return image->enabled() && shown("WinChestSlots/Slots/Slot" + std::to_string(i) + "/RedDot");
    }
    std::string chestPicture(int i) {
        auto* image = node("WinChestSlots/Slots/Slot" + std::to_string(i) + "/ChestButton")->getComponent<platform::Image>();
        return image->sprite ? image->sprite->name : "";
    }
    void awaitList(int requests) {
        // The number is a total since the test began, not the requests since the last call. The
        // short wait afterwards gives the reply time to reach the slots.
        ASSERT_TRUE(pump([&] { return count<GetMenuLootboxesArgs>() >= requests; }));
        pass(0.1);
    }
};

TEST_F(WinChestSlotsTest, EverySlotStateDrawsItsPartsPictureTimerPriceAndBadge) {
    // Taken once for both rounds, so the silver chest has the same end time in each.
    const DateTime now = clock->utcNow();
    for (bool canSkip : {true, false}) {
        SCOPED_TRACE(canSkip);
        scriptList({wire(1, LootboxType::BRONZE, MenuLootboxState::NOT_STARTED),
                    wire(2, LootboxType::SILVER, MenuLootboxState::PENDING, now + TimeSpan::fromSeconds(3620)),
                    wire(3, LootboxType::GOLDEN, MenuLootboxState::READY)},
                   canSkip);
        if (!canSkip) {
            // The second round reuses the open screen. Hiding and showing the row brings a fresh
            // request without waiting for the poll.
            slots().gameObject().setActive(false);
            slots().gameObject().setActive(true); // asks again at once
        } else {
            open({"Screens/Menu/WinChestSlots", "Screens/Menu/MenuLootboxPanel"});
        }
        awaitList(canSkip ? 1 : 2);
        EXPECT_EQ(partsOf(0), "100001");
        // Only the fifth digit differs between the rounds: the video button follows the server's
        // CanSkipByAd.
        EXPECT_EQ(partsOf(1), canSkip ? "110110" : "110100");
        EXPECT_EQ(partsOf(2), "101000");
        EXPECT_EQ(partsOf(3), "000000") << "a slot without a chest stays empty";
        EXPECT_FALSE(badgeShown(0)) << "another chest is unlocking";
        EXPECT_FALSE(badgeShown(1));
        EXPECT_TRUE(badgeShown(2));
        EXPECT_FALSE(badgeShown(3));
        EXPECT_NE(chestPicture(0).find("Bronze"), std::string::npos);
        EXPECT_NE(chestPicture(1).find("Silver"), std::string::npos);
        EXPECT_NE(chestPicture(2).find("Golden"), std::string::npos);
        EXPECT_EQ(textAt("WinChestSlots/Slots/Slot1/OpenNowButton/Price"), std::to_string(slots().lootboxes()[1].gemsNeededToSkipTime));
        // A fraction of a second has gone from 3620 s, so 3619 whole seconds are left: 1 h, 0 min
        // and 19 s, written without leading zeros.
        EXPECT_EQ(textAt("WinChestSlots/Slots/Slot1/Timer/Time"), "1:0:19");
        ASSERT_EQ(PlayerPropsManager::instance->getPlayer().menuLootboxes.size(), 3u);
    }
    // The price stays as the list set it while the count-down runs (the next list would price the time
    // then left, under an hour, at 24).
    EXPECT_EQ(textAt("WinChestSlots/Slots/Slot1/OpenNowButton/Price"), "26");
    // Thirty seconds is less than the 50-second poll, so no new list arrives to change the price.
    // The timer goes from 3619 s to 3589 s, which is 0:59:49.
    pass(30, 1.0);
    EXPECT_EQ(textAt("WinChestSlots/Slots/Slot1/OpenNowButton/Price"), "26");
    EXPECT_EQ(textAt("WinChestSlots/Slots/Slot1/Timer/Time"), "0:59:49");

    // An empty list empties every slot; more chests than slots fill the slots and report the rest.
    scriptList({}, true);
    // The script was emptied first, so a poll during the following checks could not bring the old
    // chests back.
    slots().setLootboxes(std::vector<std::optional<common::duneforge::MenuLootbox>>{});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(partsOf(i), "000000") << i;
    EXPECT_TRUE(PlayerPropsManager::instance->getPlayer().menuLootboxes.empty());
    std::vector<std::optional<common::duneforge::MenuLootbox>> many;
    for (int i = 0; i < 6; ++i) many.push_back(wire(10 + i, LootboxType::BRONZE, MenuLootboxState::NOT_STARTED));
    // Makes seven entries with an empty one in second place. Six chests remain, the first four
    // fill the slots, and slot 1 must show the next real chest instead of a gap.
    many.insert(many.begin() + 1, std::nullopt);
    slots().setLootboxes(many);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(partsOf(i), "100001") << i;
    EXPECT_EQ(slots().lootboxes().size(), 6u) << "the empty entry is left out";
    EXPECT_TRUE(critical("6 win chests for 4 slots"));
    EXPECT_TRUE(critical("empty entry"));
}

TEST_F(WinChestSlotsTest, TheListIsAskedAtOnceAndEvery50SecondsAndCountDownEndsAskAtMostOnceIn10Seconds) {
    const DateTime now = clock->utcNow();
    // Two chests end 4 s apart, a third 20 s after the first.
    scriptList({wire(1, LootboxType::BRONZE, MenuLootboxState::PENDING, now + TimeSpan::fromSeconds(20)),
                wire(2, LootboxType::SILVER, MenuLootboxState::PENDING, now + TimeSpan::fromSeconds(24)),
                wire(3, LootboxType::GOLDEN, MenuLootboxState::PENDING, now + TimeSpan::fromSeconds(40))},
               false);
    open({"Screens/Menu/WinChestSlots"});
    awaitList(1);
    // Taken after the first list has arrived, so the marks keep half a second or more of distance
    // from the expected requests.
    const double t0 = engine->time();
    struct Mark {
        double at;
        int requests;
    } marks[] = {{19, 1}, {21, 2}, {30, 2}, {41, 3}, {49.5, 3}, {51, 4}, {99.5, 4}, {101, 5}};
    for (const Mark& m : marks) {
        // Waits for the difference to the absolute mark, so time spent in pump does not add up
        // from one mark to the next.
        pass(t0 + m.at - engine->time(), 0.25);
        ASSERT_TRUE(pump([&] { return count<GetMenuLootboxesArgs>() >= m.requests; })) << m.at;
        // The wait above proves only that enough requests came; this also rules out one too many.
        EXPECT_EQ(count<GetMenuLootboxesArgs>(), m.requests) << "at " << m.at << " s";
    }
    // A hidden row stops asking.
    slots().gameObject().setActive(false);
    // Longer than a full poll interval, so a row that went on asking would be caught.
    pass(60, 0.5);
    EXPECT_EQ(count<GetMenuLootboxesArgs>(), 5);
}

class WinChestPlayTest : public WinChestSlotsTest {
protected:
    // Set in the constructor, which the test framework runs before SetUp, so the chests are known
    // before any set-up code.
    WinChestPlayTest() { startingChests = {LootboxType::BRONZE, LootboxType::SILVER}; }
};

TEST_F(WinChestPlayTest, AChestIsUnlockedFinishedWithGemsAndOpenedWithItsRewardFlyingOut) {
    open({"Screens/Menu/WinChestSlots", "Screens/Menu/MenuLootboxPanel"});
    awaitList(1);
    ASSERT_EQ(partsOf(0), "100001");
    press("WinChestSlots/Slots/Slot0/ChestButton");
    EXPECT_TRUE(shown("ConfirmLootboxOpeningPanel"));
    EXPECT_EQ(textAt("ConfirmLootboxOpeningPanel/Box/Value"), "3:0:0") << "the bronze chest's configured time";
    press("ConfirmLootboxOpeningPanel/Box/OkButton");
    EXPECT_FALSE(shown("ConfirmLootboxOpeningPanel"));
    // The slot changes only some time after OK, so the test waits for it; the video button shows
    // because no video has been used yet.
    ASSERT_TRUE(pump([&] { return partsOf(0) == "110110"; }));
    ASSERT_EQ(LocalNotificationManager::instance->savedNotifications.size(), 1u) << "the chest reminder";

    // The second chest may not start while the first unlocks.
    press("WinChestSlots/Slots/Slot1/ChestButton");
    // The second chest still gets the confirm panel. The refusal comes after its OK, and the slot
    // keeps its not-started look.
    press("ConfirmLootboxOpeningPanel/Box/OkButton");
    ASSERT_TRUE(pump([&] { return shown("WaitForOtherLootboxPanel"); }));
    EXPECT_EQ(partsOf(1), "100001");
    press("WaitForOtherLootboxPanel/Box/OkButton");

    // Finish now with gems: the server's price is taken, the flow reported, the reminder cancelled.
    const int gemsBefore = PlayerPropsManager::instance->getPlayer().gem;
    press("WinChestSlots/Slots/Slot0/OpenNowButton");
    EXPECT_TRUE(shown("OpenItNowPanel"));
    press("OpenItNowPanel/Box/OkButton");
    ASSERT_TRUE(pump([&] { return partsOf(0) == "101000"; }));
    const auto* skip = lastReceived<SkipMenuLootboxByGemArg>();
    ASSERT_NE(skip, nullptr);
    // The account is read from the server itself, so the gem balance on screen is checked against
    // the one that was really charged.
    const auto account = server->accountOf(server->playerIdOf(PlayerPropsManager::getUsername().value_or("")));
    const int charged = gemsBefore - PlayerPropsManager::instance->getPlayer().gem;
    EXPECT_GT(charged, 0);
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->Gem, PlayerPropsManager::instance->getPlayer().gem);
    ASSERT_TRUE(pump([&] { return lastReceived<SaveResourceFlowArgs>() != nullptr; }));
    const auto* flow = lastReceived<SaveResourceFlowArgs>();
    EXPECT_EQ(flow->FlowReason, FlowReason::SKIP_OPEN_CHEST_TIME);
    // The report carries the amount as a positive number, the same as the drop in the player's
    // gems.
    EXPECT_EQ(flow->Value, charged);
    EXPECT_TRUE(LocalNotificationManager::instance->savedNotifications.empty()) << "the reminder is cancelled";

    // Open it: the first tap claims, the reward is granted and flies out; OK counts the status bar up.
    const int coinsBefore = PlayerPropsManager::instance->getPlayer().coin;
    press("WinChestSlots/Slots/Slot0/ChestButton");
    ASSERT_TRUE(shown("MenuLootboxPanel"));
    auto* screen = node("MenuLootboxPanel")->getComponent<MenuLootboxPanel>();
    press("MenuLootboxPanel/Chest");
    // Both taps come before the test waits for the reply, so the second one meets a claim that is
    // still open and must not send another.
    press("MenuLootboxPanel/Chest");
    // The reward is filled in by the claim's reply, so nothing below may read it before this wait
    // ends.
    ASSERT_TRUE(pump([&] { return screen->lootbox.has_value(); }));
    EXPECT_EQ(count<ClaimMenuLootboxArg>(), 1) << "one claim for two taps";
    EXPECT_EQ(PlayerPropsManager::instance->getPlayer().coin, coinsBefore + screen->lootbox->Coin);
    EXPECT_EQ(hub.armoryRefreshes, 1);
    EXPECT_TRUE(shown("MenuLootboxPanel/SkipButton"));
    // From here on slot 0 holds the silver chest, and the later presses on Slot0 mean that one.
    EXPECT_EQ(partsOf(0), "100001") << "the claimed chest left the list: the bronze one moved up";
    // Gives the reward items time to fly out; the position and the full scale of the first are
    // compared with its resting place below.
    pass(2.0);
    const auto items = screen->rewardItems();
    EXPECT_EQ(items.size(), RewardItem::itemsOf(*screen->lootbox).size());
    ASSERT_FALSE(items.empty());
    const auto place0 = node("MenuLootboxPanel/Places/P0")->transform().position();
    EXPECT_NEAR(items[0]->transform().position().x, place0.x, 0.5);
    EXPECT_FLOAT_EQ(items[0]->transform().localScale().x, 1.f);
    // A tap after the reply has nothing to wait for: no watch, no false report.
    press("MenuLootboxPanel/Chest");
    // One second more than the 15-second watch, so a watch started by the late tap would have
    // reported by now.
    pass(16);
    EXPECT_FALSE(critical("Opening WinLootbox")) << "the watchdog stopped with the reply";
    ASSERT_TRUE(shown("MenuLootboxPanel/OkButton"));
    press("MenuLootboxPanel/OkButton");
    EXPECT_EQ(hub.okTimes.size(), 1u);
    EXPECT_FALSE(shown("MenuLootboxPanel"));

    // The silver chest costs more gems than are left: refused, nothing taken.
    press("WinChestSlots/Slots/Slot0/ChestButton");
    press("ConfirmLootboxOpeningPanel/Box/OkButton");
    ASSERT_TRUE(pump([&] { return partsOf(0) == "110110"; }));
    const int gemsLeft = PlayerPropsManager::instance->getPlayer().gem;
    // Tapping a chest that is already unlocking leads to the same gem offer as its open-now
    // button.
    press("WinChestSlots/Slots/Slot0/ChestButton");
    press("OpenItNowPanel/Box/OkButton");
    ASSERT_TRUE(pump([&] { return shown("NotEnoughGemsPanel"); }));
    // Checked after the refusal panel is up, so the answer is in: the gems are untouched and the
    // chest is still unlocking.
    EXPECT_EQ(PlayerPropsManager::instance->getPlayer().gem, gemsLeft);
    EXPECT_EQ(partsOf(0), "110110");
}

} // namespace
