// The menu controller in the menu scene: the status bar's count-up, the XP-factor badge, the count-down,
// the reward and failed panels, the server's prizes, the hand-over and the mode buttons.
#include "MenuFixture.h"

#include "menu/ShopPanel.h"
#include "progression/LeaderboardGiftPanel.h"
#include "screens/RealtimeBattleButton.h"
#include "screens/UpgradeTimerScript.h"

#include "data/StorageKeys.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <utility>
#include <vector>

using namespace common::duneforge;

namespace {

// Drives the menu in two ways: by calling its methods, and by raising the service's events as if a
// server reply had come in. Results are read from scene nodes by path and from the player data in
// props, so most values set there must be in place before openMenu() or the redraw that reads
// them.
class MenuControllerTest : public MenuFixture {
protected:
    std::string textOf(std::string_view path) const {
        platform::GameObject* o = node(path);
        auto* t = o ? o->getComponent<platform::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    bool shown(std::string_view path) const {
        platform::GameObject* o = node(path);
        return o && o->activeInHierarchy();
    }
    // The labels the count-up showed, each with the game time it first showed it.
    std::vector<std::pair<std::string, double>> watch(platform::Text& label, double seconds) {
        // The first entry is the label before anything moves, so seen[1] is the first change and
        // the gap from seen[1] to seen[2] is one step of the count.
        std::vector<std::pair<std::string, double>> seen{{label.text(), engine->time()}};
        const double until = engine->time() + seconds;
        // The small margin keeps rounding in the summed 0.01 steps from adding one step too many.
        while (engine->time() < until - 1e-9) {
            // Steps of 10 ms put a change at most about one step late, which the tests' tolerance
            // of 0.02 allows for.
            engine->step(0.01);
            if (label.text() != seen.back().first) seen.emplace_back(label.text(), engine->time());
        }
        return seen;
    }
    // The reward panel's visible lines, in order.
    std::vector<std::string> rewardLines() const {
        // Collects the lines in the fixed order of the names below and skips hidden ones, so
        // comparing the whole list checks both which lines show and that no others do.
        std::vector<std::string> out;
        for (const char* name : {"Message", "Gems", "Coins", "Tickets", "Xp"})
            if (shown(std::string("PurchaseSucceededPanel/Box/") + name))
                out.push_back(textOf(std::string("PurchaseSucceededPanel/Box/") + name));
        return out;
    }
};

TEST_F(MenuControllerTest, TheStatusBarCountsUpInTenthsAfterOk) {
    UIManagerMenu& menu = openMenu();
    ASSERT_TRUE(menu.coinTextInStatusBar);
    platform::Text& coins = *menu.coinTextInStatusBar;
    EXPECT_EQ(coins.text(), "1850") << "the bar starts at the account's values";

    struct Case {
        int shown, owned;
        std::vector<std::string> labels;
    };
    // The difference is split into ten steps, but a step is never smaller than one. From 100 to
    // 1100 it is 1000 / 10 = 100 a step; from 95 to 100 a tenth would be below one, so it goes up
    // by 1 and ends after five steps.
    const Case cases[] = {
        {95, 100, {"95", "96", "97", "98", "99", "100"}},
        {100, 1100, {"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000", "1100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        props->player->coin = c.owned;
        // The count starts from the number in the label, so writing the label sets the starting
        // point while the player already owns the final amount.
        coins.setText(std::to_string(c.shown));
        menu.OkInPurchaseSuccededPanel();
        const double start = engine->time();
        // The longest case needs 0.9 s for its first step and nine more at 0.1 s, about 1.8 s, so
        // 2.5 s also shows that the count stops at the owned amount.
        const auto seen = watch(coins, 2.5);
        std::vector<std::string> labels;
        for (const auto& [text, at] : seen) labels.push_back(text);
        EXPECT_EQ(labels, c.labels);
        ASSERT_GE(seen.size(), 2u);
        EXPECT_NEAR(seen[1].second - start, 0.9, 0.02) << "the first step comes after 0.9 s";
        if (seen.size() > 2) {
            EXPECT_NEAR(seen[2].second - seen[1].second, 0.1, 0.02);
        }
        EXPECT_EQ(coins.text(), std::to_string(c.owned));
    }
    EXPECT_NE(node("ReceiveEffect"), nullptr) << "a flying coin over the top canvas";
    EXPECT_EQ(menu.gemTextInStatusBar->text(), "65") << "a resource that did not rise does not move";
}

TEST_F(MenuControllerTest, TheXpBadgeNamesTheFactorAndCountsDownToItsEnd) {
    UIManagerMenu& menu = openMenu();
    ASSERT_TRUE(menu.xpFactorDescription && menu.xpFactorImage && menu.xpFactorRemainingTime);
    EXPECT_EQ(menu.xpFactorDescription->text(), "بسته ای فعال نیست");
    EXPECT_EQ(textOf("StatusBar/XpFactor/RemainingTime"), "تجربه چند برابر");

    struct Case {
        float factor;
        const char* description;
        std::string sprite;
    };
    // The factor of 1 comes last, so the badge has to go back from an active factor to its empty
    // look.
    for (const Case& c : {Case{1.5f, "تجربه 1.5 برابر", menu.xpFactorSprite1}, Case{2, "تجربه 2 برابر", menu.xpFactorSprite2},
                          Case{1, "بسته ای فعال نیست", menu.noXpFactorSprite}}) {
        SCOPED_TRACE(c.description);
        props->setXpFactor(c.factor, 2);
        menu.setXpFactor();
        engine->step();
        EXPECT_EQ(menu.xpFactorDescription->text(), c.description);
        EXPECT_EQ(menu.xpFactorImage->sprite, platform::Sprite::load(c.sprite));
        // The timer runs for a factor above 1; with a factor of 1 there is no end to count down
        // to.
        EXPECT_EQ(menu.xpFactorRemainingTime->updateTimer, c.factor > 1);
    }

    // Two hours from now; the expected text is made by the same formatter the badge uses, so the
    // test checks the time left and not its wording.
    props->setXpFactor(2, 2);
    menu.setXpFactor();
    engine->step();
    EXPECT_EQ(textOf("StatusBar/XpFactor/RemainingTime"), UpgradeTimerScript::remainingText(platform::TimeSpan::fromParts(0, 2, 0, 0), false, true));
    clock->advance(platform::TimeSpan::fromParts(0, 0, 30, 0));
    menu.setXpFactor(); // a redraw, as after another purchase panel
    engine->step();
    EXPECT_EQ(textOf("StatusBar/XpFactor/RemainingTime"), UpgradeTimerScript::remainingText(platform::TimeSpan::fromParts(0, 1, 30, 0), false, true))
        << "the badge shows the time left, not the full duration again";
    // One second past the end: the 30 minutes above plus 1 h 30 min 1 s make 2 h 1 s of the two
    // hours.
    clock->advance(platform::TimeSpan::fromParts(0, 1, 30, 1));
    // No call to setXpFactor() this time: the running timer must notice the end by itself within a
    // frame.
    engine->step();
    EXPECT_EQ(props->player->playerXpFactor.Factor, 1) << "at its end the factor drops to 1";
    EXPECT_EQ(menu.xpFactorDescription->text(), "بسته ای فعال نیست");
}

TEST_F(MenuControllerTest, TheCountDownCallsEachSecondDownToZero) {
    UIManagerMenu& menu = openMenu();
    std::vector<std::pair<int, double>> calls;
    const double start = engine->time();
    // The first call comes at once with the start value and zero is reported too, so 3 gives four
    // calls, 3, 2, 1 and 0, at 0, 1, 2 and 3 seconds. Stepping for 5 seconds leaves room for an
    // unwanted fifth call to show.
    menu.countDown(3, [&](int v) { calls.emplace_back(v, engine->time() - start); });
    stepFor(5);
    ASSERT_EQ(calls.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[static_cast<size_t>(i)].first, 3 - i);
        EXPECT_NEAR(calls[static_cast<size_t>(i)].second, i, 0.03);
    }
    calls.clear();
    const auto handle = menu.countDown(5, [&](int v) { calls.emplace_back(v, 0); });
    // Long enough for 5 at the start and 4 after one second, and half a second short of 3.
    stepFor(1.5);
    menu.stopCountDown(handle);
    menu.stopCountDown(handle); // a handle that no longer runs is ignored
    // Without the stop, 3, 2 and 1 would arrive in this time.
    stepFor(3);
    EXPECT_EQ(calls.size(), 2u) << "stopped after 5 and 4";
    calls.clear();
    // A negative start makes no call, not even the immediate first one.
    menu.countDown(-1, [&](int v) { calls.emplace_back(v, 0); });
    stepFor(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MenuControllerTest, TheRewardPanelShowsOneLinePerGain) {
    UIManagerMenu& menu = openMenu();
    struct Case {
        int coins, gems, tickets;
        float xp;
        const char* message;
        std::vector<std::string> lines;
    };
    // An amount of zero leaves its line out, and so does an empty message. An XP factor of 1
    // counts as no gain either, as the second case shows, while 1.5 gets a line with its duration
    // of 24 hours. The lines come with gems before coins, although the arguments start with coins.
    const Case cases[] = {
        {250, 0, 0, 0, "", {"250 سکه اضافه شد."}},
        {250, 0, 0, 1, "جایزه دریافت شد", {"جایزه دریافت شد", "250 سکه اضافه شد."}},
        {1000, 5, 3, 1.5f, "خريد با موفقيت انجام شد.",
         {"خريد با موفقيت انجام شد.", "5 الماس اضافه شد.", "1000 سکه اضافه شد.", "3 بلیط اضافه شد.",
          "تجربه 1.5 برابر به مدت 24 ساعت فعال شد."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        menu.showPurchaseSucceedPanel(c.coins, c.gems, c.tickets, c.xp, 24, std::nullopt, c.message);
        EXPECT_TRUE(shown("PurchaseSucceededPanel"));
        EXPECT_EQ(rewardLines(), c.lines);
        EXPECT_FALSE(shown("PurchaseSucceededPanel/Box/Shells"));
    }
    // Taken just before the call and compared as a difference, because the menu may have redrawn
    // the armory before.
    const int refreshes = menu.armoryPanelScript->refreshCount();
    // Two kinds of shells fill the first two slots in the order of the map's keys, so Slot2 shows
    // the 5 of id 2 and Slot3 stays hidden.
    menu.showPurchaseSucceedPanel(0, 0, 0, 0, 0, std::map<int, int>{{1, 3}, {2, 5}}, "");
    EXPECT_TRUE(shown("PurchaseSucceededPanel/Box/Shells"));
    EXPECT_TRUE(shown("PurchaseSucceededPanel/Box/Shells/Slot1") && shown("PurchaseSucceededPanel/Box/Shells/Slot2"));
    EXPECT_FALSE(shown("PurchaseSucceededPanel/Box/Shells/Slot3"));
    EXPECT_EQ(textOf("PurchaseSucceededPanel/Box/Shells/Slot2/Count"), "5");
    EXPECT_EQ(menu.armoryPanelScript->refreshCount(), refreshes + 1) << "shells granted: the armory redraws";

    // OK counts the bar up and closes the panel.
    node("PurchaseSucceededPanel/OkButton")->getComponent<platform::Button>()->onClick.invoke();
    EXPECT_FALSE(shown("PurchaseSucceededPanel"));

    // Without a message the label is built from the error code; a message given by the caller
    // replaces that text altogether, code included.
    menu.showPurchaseFailedPanel(300, "");
    EXPECT_EQ(textOf("PurchaseFailedPanel/Box/Label"), "خطا در پرداخت.\nکد خطا: 300");
    menu.showPurchaseFailedPanel(300, "NOT_ENOUGH_GEM");
    EXPECT_EQ(textOf("PurchaseFailedPanel/Box/Label"), "NOT_ENOUGH_GEM");
}

TEST_F(MenuControllerTest, PollsOpenTheDailyRewardOnceAndBuildEachPrizeBoxOnce) {
    UIManagerMenu& menu = openMenu();
    ASSERT_TRUE(menu.dailyRewardPanel);
    // A reward that is ready opens the panel on the first such reply and not on the next ones. A
    // reply that is not ready ends this state, and the ready reply after it opens the panel again.
    GetDailyRewardStatusRes ready;
    ready.IsReady = true;
    ready.RewardState = 2;
    service->OnGetDailyRewardStatusDataReady.raise(ready);
    EXPECT_TRUE(menu.dailyRewardPanel->activeSelf());
    auto state = [](const platform::Ref<platform::GameObject>& button) {
        auto* animator = button ? button->getComponent<platform::Animator>() : nullptr;
        return animator ? animator->currentState() : std::string("<none>");
    };
    EXPECT_EQ(state(menu.dailyRewardButton), "scaleUpAndDown");
    // The settings button draws attention together with the reward button.
    EXPECT_EQ(state(menu.settingButton), "scaleUpAndDown");
    menu.dailyRewardPanel->setActive(false); // the player closes it
    service->OnGetDailyRewardStatusDataReady.raise(ready);
    EXPECT_FALSE(menu.dailyRewardPanel->activeSelf()) << "the next poll leaves it closed";
    GetDailyRewardStatusRes claimed;
    claimed.LastRewardTime = platform::DateTime::fromCivil(2026, 12, 27, 9, 0, 0);
    service->OnGetDailyRewardStatusDataReady.raise(claimed);
    EXPECT_EQ(props->player->lastTimeRewarded, claimed.LastRewardTime);
    EXPECT_EQ(state(menu.dailyRewardButton), "Idle");
    service->OnGetDailyRewardStatusDataReady.raise(ready);
    EXPECT_TRUE(menu.dailyRewardPanel->activeSelf()) << "a new ready reward opens it again";

    platform::GameObject* giftNode = node("LeaderboardGiftPanel");
    ASSERT_NE(giftNode, nullptr);
    // Puts the gift panel's script on its node and hands it to the menu, which must have it before
    // the rewards event below arrives.
    menu.leaderboardGiftPanel = giftNode->addComponent<LeaderboardGiftPanel>();
    GetPlayerLeaderboardRewardsRes rewards;
    LeaderboardReward daily;
    daily.LeaderboardType = LeaderboardType::DAILY;
    daily.Rank = 2;
    rewards.Rewards.emplace().push_back(daily);
    service->OnGetPlayerLeaderboardRewardsDataReady.raise(rewards);
    EXPECT_TRUE(giftNode->activeSelf());
    // Hidden by hand, so that a second build of the same box would show as the node becoming
    // active again.
    giftNode->setActive(false);
    service->OnGetPlayerLeaderboardRewardsDataReady.raise(rewards);
    EXPECT_FALSE(giftNode->activeSelf()) << "a box already built is not built again";

    // The claim: coins with the leaderboard's name, then the reward panel.
    MenuHub::current()->setClickedLeaderboardPrizeType(LeaderboardType::DAILY); // as the gift panel does
    ClaimLeaderboardRewardRes claim;
    claim.Result = true;
    claim.Lootbox.emplace().Coin = 300;
    service->OnClaimLeaderboardRewardDataReady.raise(claim);
    EXPECT_EQ(static_cast<int>(props->player->coin), 1850 + 300);
    EXPECT_EQ(rewardLines(), (std::vector<std::string>{"جایزه دریافت شد", "300 سکه اضافه شد."}));
    ClaimLeaderboardRewardRes refused;
    // The result keeps its default here, which the menu treats as a refusal: the failure panel
    // opens and the balance stays at 2150.
    service->OnClaimLeaderboardRewardDataReady.raise(refused);
    EXPECT_EQ(textOf("FailurePanel/Box/Label"), "خطا در دریافت جایزه!");
    EXPECT_EQ(static_cast<int>(props->player->coin), 1850 + 300);
}

TEST_F(MenuControllerTest, TheHandedOverTabOpensAndTheModeButtonsFollowTheLevel) {
    // Set before the menu opens, since the menu reads it while opening and then puts it back to
    // the battle tab.
    handOver->tabToOpenInMenu = MenuTab::SHOP;
    UIManagerMenu& menu = openMenu();
    EXPECT_TRUE(menu.menuTabsToggles[static_cast<size_t>(MenuTab::SHOP)]->isOn());
    EXPECT_EQ(menu.getShopPanelByGroup(), menu.shopPanel.get());
    EXPECT_TRUE(shown("Tabs/ShopTab/ShopPanel")) << "the configuration's default shop layout";
    EXPECT_FALSE(shown("Tabs/BattleTab"));
    EXPECT_EQ(handOver->tabToOpenInMenu, MenuTab::BATTLE) << "the hand-over is consumed";

    // Switching the toggle is enough to change tabs; its change handler shows one tab and hides
    // the other.
    menu.menuTabsToggles[static_cast<size_t>(MenuTab::BATTLE)]->setIsOn(true);
    EXPECT_TRUE(shown("Tabs/BattleTab"));
    EXPECT_FALSE(shown("Tabs/ShopTab"));
    // Level 8: 2v2 (level 4) and realtime 1v1 (level 8) open, realtime 2v2 (level 12) locked.
    EXPECT_TRUE(menu.TwoVsTwoButton->isInteractable());
    EXPECT_FALSE(menu.twoVsTwoLock->activeSelf());
    EXPECT_EQ(textOf("Tabs/BattleTab/Modes/OneVsOneButton/CostPanel/Amount"), "1");
    EXPECT_EQ(textOf("Tabs/BattleTab/Modes/TwoVsTwoButton/CostPanel/Amount"), "2");
    EXPECT_TRUE(menu.realtime1vs1Button->button->isInteractable());
    EXPECT_TRUE(menu.realtime1vs1Button->ticketsPanel->activeSelf());
    EXPECT_FALSE(menu.realtime2vs2Button->button->isInteractable());
    EXPECT_FALSE(menu.realtime2vs2Button->ticketsPanel->activeSelf() || menu.realtime2vs2Button->icon->activeSelf());
    EXPECT_EQ(menu.realtime2vs2Button->levelNeededText->text(), "12");

    // With no XP the player is at level 0. The buttons do not follow the data by themselves, so
    // the state is set again by hand.
    props->player->playerXp = 0;
    menu.setModesButtonState();
    EXPECT_FALSE(menu.TwoVsTwoButton->isInteractable());
    EXPECT_TRUE(menu.twoVsTwoLock->activeSelf());
    EXPECT_FALSE(menu.twoVsTwoPlayMarker->activeSelf());
    EXPECT_EQ(textOf("Tabs/BattleTab/Modes/TwoVsTwoButton/Lock/LevelNeeded"), "4");
    EXPECT_EQ(textOf("Tabs/BattleTab/Modes/TwoVsTwoButton/Lock/PlayerLevel"), "0");
}

TEST_F(MenuControllerTest, ANewPlayerGoesUnderTheTutorialCoverAndAPlayerAboveLevelZeroNever) {
    props->player->playerXp = 0;
    UIManagerMenu& first = openMenu();
    EXPECT_TRUE(first.blackPanelForTutorial->activeSelf());
    EXPECT_TRUE(MenuAndGameplayCommonThings::isTutorialForegroundPanelEnabled());

    props->player->playerXp = 2750;
    // Puts the stored phase back to the start, so the value checked at the end must have been
    // written by the second opening. A player with a level skips the tutorial even if the store
    // says it never began.
    platform::PreferenceStore::current().setInt(StorageKeys::currentTutorialPhase, 0);
    UIManagerMenu& second = openMenu();
    EXPECT_FALSE(second.blackPanelForTutorial->activeSelf());
    EXPECT_EQ(platform::PreferenceStore::current().getInt(StorageKeys::currentTutorialPhase), UIManagerMenu::afterTutorialPhase);
}

TEST_F(MenuControllerTest, ASocialPrizeComesOnceAfterTwoSeconds) {
    UIManagerMenu& menu = openMenu();
    EXPECT_TRUE(menu.telegramPrizeHolder->activeSelf());
    EXPECT_EQ(textOf("Tabs/BattleTab/Social/TelegramButton/TelegramPrizeHolder/Amount"), "150");
    EXPECT_TRUE(menu.freeCoinTag->activeSelf());

    // The prize type alone is not enough: without a positive result the holder stays and nothing
    // is paid.
    GetSocialPrizeRes refused;
    refused.Type = SocialType::TELEGRAM;
    service->OnGetSocialPrizeDataReady.raise(refused);
    EXPECT_TRUE(menu.telegramPrizeHolder->activeSelf()) << "a refusal changes nothing";

    GetSocialPrizeRes prize;
    prize.Result = true;
    prize.Type = SocialType::TELEGRAM;
    prize.Lootbox.emplace().Coin = 150;
    // The claim is marked and its tags vanish at once, while the coins and the reward panel follow
    // two seconds later. The Instagram prize is a separate claim and keeps its holder.
    service->OnGetSocialPrizeDataReady.raise(prize);
    EXPECT_TRUE(props->player->claimedTelegramPrize);
    EXPECT_FALSE(menu.telegramPrizeHolder->activeSelf());
    EXPECT_FALSE(menu.freeCoinTag->activeSelf());
    EXPECT_TRUE(menu.instagramPrizeHolder->activeSelf());
    // Checks just before and just after the two seconds: at 1.9 s the balance is still 1850, at
    // 2.1 s it is 1850 + 150 = 2000.
    stepFor(1.9);
    EXPECT_EQ(static_cast<int>(props->player->coin), 1850);
    stepFor(0.2);
    EXPECT_EQ(static_cast<int>(props->player->coin), 2000);
    EXPECT_EQ(rewardLines(), (std::vector<std::string>{"با موفقیت انجام شد.", "150 سکه اضافه شد."}));
}

TEST_F(MenuControllerTest, TheLostShellsRefundShowsOnlyWithCoinsAndAVideoPaysThroughTheRewardPanel) {
    UIManagerMenu& menu = openMenu();
    // A successful reply without coins has nothing to announce, so the panel stays closed.
    GetLostWeaponsCostRes nothing;
    nothing.Result = true;
    service->OnGetLostWeaponsCostDataReady.raise(nothing);
    EXPECT_FALSE(menu.lostWeaponsCostPanel->activeSelf());
    GetLostWeaponsCostRes refund;
    refund.Result = true;
    refund.Coin = 40;
    refund.Message = "بابت گلوله‌های از دست رفته ۴۰ سکه گرفتی";
    service->OnGetLostWeaponsCostDataReady.raise(refund);
    EXPECT_TRUE(menu.lostWeaponsCostPanel->activeSelf());
    EXPECT_EQ(textOf("LostWeaponsCostPanel/Box/Label"), *refund.Message);
    // The refund is paid when the reply arrives, 1850 + 40, without waiting for the player to
    // close the panel.
    EXPECT_EQ(static_cast<int>(props->player->coin), 1890);

    // Coins for a video come through the reward panel too.
    IncreaseCoinOnWatchedAdRes video;
    // Added to the refunded balance: 1890 + 30 = 1920.
    video.Coins = 30;
    service->OnIncreaseCoinOnWatchedAdDataReady.raise(video);
    EXPECT_EQ(static_cast<int>(props->player->coin), 1920);
    EXPECT_EQ(rewardLines(), (std::vector<std::string>{"با موفقیت انجام شد.", "30 سکه اضافه شد."}));
}

TEST_F(MenuControllerTest, ARegisterRequestComesOncePerListedLevelAndTurboShowsItsBadges) {
    // The account is at level 8, so listing that level makes the request due when the menu opens.
    resources->gameDetails.saveAccountRequestLevels = {8};
    props->player->hasTurboMode = 1;
    UIManagerMenu& menu = openMenu();
    EXPECT_TRUE(menu.profileToggle->isOn()) << "a guest at a listed level is asked to register";
    // The mark is stored per level, so it survives a reopened menu and does not block a request at
    // another listed level.
    EXPECT_EQ(platform::PreferenceStore::current().getInt(StorageKeys::seenRaveAccountRequest(8)), 1);
    EXPECT_TRUE(menu.turboModeBadge->activeSelf());
    EXPECT_TRUE(menu.turboModeBadge2->activeSelf()) << "above level 3";

    props->player->hasTurboMode = 0;
    UIManagerMenu& again = openMenu();
    EXPECT_FALSE(again.profileToggle->isOn()) << "each level asks once";
    EXPECT_FALSE(again.turboModeBadge->activeSelf() || again.turboModeBadge2->activeSelf());

    // With the mark removed the level would ask again, which leaves the stored password as the one
    // thing that holds the request back.
    platform::PreferenceStore::current().deleteKey(StorageKeys::seenRaveAccountRequest(8));
    PlayerPropsManager::setPassword(std::string("")); // an empty text counts as stored
    EXPECT_FALSE(openMenu().profileToggle->isOn());
}

TEST_F(MenuControllerTest, ARoomThatIsNoFriendlyBattleLeavesTheMenuAlone) {
    openMenu();
    RoomStarted late; // a search the player left, started after all
    late.RoomData.emplace().GameMode = GameMode::WithStranger;
    late.Weapons.emplace();
    // 99 is a count to recognise: if the menu took the room's shells, the stock of shell 1 would
    // show it.
    late.Weapons->insert(1, 99);
    service->OnRoomStarted.raise(late);
    // Two frames, so that a scene change requested in the handler would have had time to take
    // effect.
    engine->step();
    engine->step();
    EXPECT_EQ(platform::SceneManager::activeSceneName(), SceneTable::Menu);
    EXPECT_NE(props->getShellCount(1), 99) << "its shells are not taken either";
}

} // namespace
