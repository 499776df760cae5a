// The daily reward's day boxes, the claim and the shells' fly-out, against the test server.
#include "ChestsFixture.h"

#include "progression/DailyRewardManager.h"
#include "progression/DailyRewardPanel.h"

#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "protocol/game/RewardMessages.h"
#include "screens/RedDotNotif_DailyReward.h"
#include "screens/RewardFlyOut.h"
#include "screens/ScreenNetwork.h"

#include "platform/render/Animator.h"

namespace {

using namespace common::duneforge;

// Checks a seven-day reward panel from three sides: what its boxes show, how a claim runs over
// time, and how the server decides which day is due. showPanel writes the day and the ready flag
// into the shared DailyRewardManager and then reopens the panel, so the boxes are read only after
// it. scriptClaim replaces the server's claim reply; without it the test server answers by its own
// rules. After a press the tests pump until claimInFlight turns false, and the closing delay
// counts from that moment.
class DailyRewardTest : public ChestsFixture {
protected:
    DailyRewardPanel& panel() { return *node("DailyRewardPanel")->getComponent<DailyRewardPanel>(); }
    std::string box(int i) { return "DailyRewardPanel/Boxes/Day" + std::to_string(i); }
    std::string picture(int i) {
        auto* image = node(box(i) + "/Picture")->getComponent<platform::Image>();
        return image->sprite ? image->sprite->name : "";
    }
    // Tells whether a press on the box would do anything: the tests expect 1 on the due box while
    // it is ready and 0 on the others.
    int listeners(int i) { return node(box(i))->getComponent<platform::Button>()->onClick.listenerCount(); }
    void showPanel(int readyDay, bool ready) {
        // The state has to be in the manager before the panel is switched off and on, since the
        // boxes are checked as they stand after this reopening and one frame.
        DailyRewardManager::instance->setReadyDay(readyDay);
        DailyRewardManager::instance->setDailyRewardReady(ready);
        node("DailyRewardPanel")->setActive(false);
        node("DailyRewardPanel")->setActive(true);
        step(1.0 / 60);
    }
    // The server answers the claim with these shells (and 40 coins).
    void scriptClaim(std::vector<std::pair<int, int>> shells) {
        // The handler runs when a request arrives, after scriptClaim has returned, so it keeps its
        // own copy of shells. With no shells Weapons stays unset instead of holding an empty list.
        server->setReply<ClaimDailyRewardArgs>([shells](const ClaimDailyRewardArgs&) {
            ClaimDailyRewardRes res;
            res.lootbox.emplace();
            res.lootbox->Coin = 40;
            if (!shells.empty()) {
                res.lootbox->Weapons.emplace();
                for (auto [id, n] : shells) res.lootbox->Weapons->append(id, n);
            }
            return res;
        });
    }
};

TEST_F(DailyRewardTest, TheBoxesShowTheDaysCollectedTheConfiguredAmountsAndOnlyTheDueReadyBoxClaims) {
    open({"Screens/Menu/DailyRewardPanel"});
    ASSERT_NE(DailyRewardManager::instance.get(), nullptr);
    // The daily-reward badge reads the same state.
    DailyRewardManager::instance->setDailyRewardReady(true);
    EXPECT_TRUE(RedDotNotif_DailyReward().showOrHideRedDotNotif());
    DailyRewardManager::instance->setDailyRewardReady(false);
    EXPECT_FALSE(RedDotNotif_DailyReward().showOrHideRedDotNotif());
    // Indexed by day, so day 4 gives 4 gems and 300 coins. A 0 in gems means that the gem preview
    // is hidden, not that it reads 0.
    const int gems[] = {0, 0, 2, 0, 4, 0, 10}, coins[] = {100, 150, 200, 250, 300, 400, 600};
    struct Row {
        int readyDay;
        bool ready;
    } rows[] = {{0, true}, {3, false}, {3, true}, {6, true}};
    for (const Row& r : rows) {
        // Packs both row values into one number: day 3 traces as 30 when not ready and as 31 when
        // ready.
        SCOPED_TRACE(r.readyDay * 10 + r.ready);
        showPanel(r.readyDay, r.ready);
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            const bool collected = i < r.readyDay;
            EXPECT_EQ(picture(i), std::string(collected ? "Opened" : "Closed") + std::to_string(i));
            EXPECT_EQ(shown(box(i) + "/Preview"), !collected);
            EXPECT_EQ(shown(box(i) + "/OpenedMark"), collected);
            // Both conditions count. With readyDay 3, boxes 0 to 2 are opened either way, but box
            // 3 is due only in the row with ready set; in the other row no box claims.
            const bool due = i == r.readyDay && r.ready;
            EXPECT_EQ(listeners(i), due ? 1 : 0);
            EXPECT_EQ(node(box(i))->getComponent<platform::Animator>()->currentState(), due ? "RewardIsReady" : "Idle");
            if (collected) continue;
            EXPECT_EQ(shown(box(i) + "/Preview/Gem"), gems[i] > 0) << "a day without gems shows no gem preview";
            EXPECT_EQ(textAt(box(i) + "/Preview/Coin/Amount"), std::to_string(coins[i]));
        }
    }
}

TEST_F(DailyRewardTest, ThreeShellKindsFlyOutOneBy04SecondsAndThePanelClosesAfter2Point7Seconds) {
    open({"Screens/Menu/DailyRewardPanel"});
    struct Row {
        std::vector<std::pair<int, int>> shells;
        // Seconds from the reply to the closing. The rows fit 1.5 s plus 0.4 s for each shell
        // kind: 1.5 + 3 * 0.4 = 2.7, and 1.5 with none.
        double closesAfter;
    } rows[] = {{{{1, 2}, {2, 1}, {5, 3}}, 2.7}, {{}, 1.5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shells.size());
        scriptClaim(r.shells);
        showPanel(2, true);
        // Emptied for each row, so that okTimes[0] below belongs to this claim and not to the
        // previous row's.
        hub.okTimes.clear();
        const int sent = count<ClaimDailyRewardArgs>();
        press(box(2));
        EXPECT_TRUE(shown("DailyRewardPanel/WaitPanel"));
        EXPECT_EQ(picture(2), "Opened2");
        EXPECT_EQ(listeners(2), 0);
        panel().claim(2); // a second claim while the first is in flight
        ASSERT_TRUE(pump([&] { return !panel().claimInFlight(); }));
        // Taken once the claim is no longer in flight, because the closing delay is counted from
        // the reply and not from the press.
        const double replied = engine->time();
        EXPECT_EQ(count<ClaimDailyRewardArgs>(), sent + 1);
        EXPECT_FALSE(shown("DailyRewardPanel/WaitPanel"));
        EXPECT_FALSE(DailyRewardManager::instance->isDailyRewardReady());
        EXPECT_EQ(PlayerPropsManager::instance->getPlayer().lastTimeRewarded, clock->utcNow());
        // Brackets the closing: still open 0.1 s before it is due, closed 0.1 s after. For the
        // first row these are 2.6 s and 2.8 s.
        pass(r.closesAfter - 0.1, 1.0 / 60);
        EXPECT_TRUE(hub.okTimes.empty());
        EXPECT_TRUE(shown("DailyRewardPanel"));
        int flown = 0;
        // The list may hold empty entries, so only filled ones count. One item flies for each
        // shell kind, not for each shell: the first row gives 3, not 2 + 1 + 3 = 6.
        for (const auto& item : panel().flyOut()->items()) flown += item ? 1 : 0;
        EXPECT_EQ(flown, static_cast<int>(r.shells.size()));
        pass(0.2, 1.0 / 60);
        ASSERT_EQ(hub.okTimes.size(), 1u);
        EXPECT_NEAR(hub.okTimes[0] - replied, r.closesAfter, 0.05);
        EXPECT_FALSE(shown("DailyRewardPanel"));
        node("DailyRewardPanel")->setActive(true);
    }
    // These totals run over both rows, one for each; the repeated claim(2) calls add nothing.
    EXPECT_EQ(hub.buttonsIdled, 2);
    EXPECT_EQ(hub.armoryRefreshes, 2);
}

TEST_F(DailyRewardTest, TheServersDueDayIsClaimedOnceADay) {
    open({"Screens/Menu/DailyRewardPanel"});
    auto status = [&] {
        const int before = count<GetDailyRewardStatusArgs>();
        std::optional<GetDailyRewardStatusRes> got;
        // Listening starts before the request goes out, so the answer can't be missed. The handler
        // writes to got by reference, and both are locals that last until the pump is done.
        Subscription s = ScreenNetwork::service()->OnGetDailyRewardStatusDataReady.listen(
            [&](const GetDailyRewardStatusRes& r) { got = r; });
        ScreenNetwork::service()->SendGetDailyRewardStatus();
        EXPECT_TRUE(pump([&] { return got.has_value(); }));
        EXPECT_EQ(count<GetDailyRewardStatusArgs>(), before + 1);
        // EXPECT_TRUE doesn't leave the lambda when the pump fails, so a default answer stands in
        // for the empty optional.
        return got.value_or(GetDailyRewardStatusRes{});
    };
    const GetDailyRewardStatusRes first = status();
    EXPECT_TRUE(first.IsReady);
    EXPECT_EQ(first.RewardState, 0);
    showPanel(first.RewardState, first.IsReady);
    const int coins = PlayerPropsManager::instance->getPlayer().coin;
    press(box(0));
    ASSERT_TRUE(pump([&] { return !panel().claimInFlight(); }));
    EXPECT_EQ(PlayerPropsManager::instance->getPlayer().coin, coins + 100) << "day 0's configured coins";
    const GetDailyRewardStatusRes second = status();
    EXPECT_FALSE(second.IsReady);
    EXPECT_EQ(second.RewardState, 1);
    // A claim the server refuses carries no reward: nothing is granted.
    pass(2);
    panel().gameObject().setActive(true);
    // Called directly, so the request doesn't depend on box 1 having a listener. The server has
    // just said that day 1 is not ready yet.
    panel().claim(1);
    ASSERT_TRUE(pump([&] { return !panel().claimInFlight(); }));
    EXPECT_EQ(PlayerPropsManager::instance->getPlayer().coin, coins + 100);
    EXPECT_TRUE(critical("without its reward"));
    // The next UTC day the next box is due.
    jump(24 * 3600);
    const GetDailyRewardStatusRes tomorrow = status();
    EXPECT_TRUE(tomorrow.IsReady);
    // The refused claim didn't move the day on: it is still 1, and only IsReady has changed
    // overnight.
    EXPECT_EQ(tomorrow.RewardState, 1);
}

} // namespace
