/*
 * Plays the result screen through from a finished battle. A case fills a Figures with what the
 * battle and the server gave, opens the panel and advances engine time to the moment an animation,
 * chest, prompt or hint is due. It then reads texts, bar fill and visible panels. Many cases
 * reopen the same panel with the changed Figures, so opening has to replace what the last one
 * showed. The player, the preference store and the hand-over to the menu are shared state, which
 * some cases reset between steps.
 */
#include "Lootboxes.h"
#include "ResultPanelFixture.h"

#include "data/DataPersistanceUtility.h"
#include "data/FriendHandOver.h"
#include "data/StorageKeys.h"
#include "screens/BattleHub.h"
#include "screens/RewardFlyOut.h"

#include "platform/ui/InputField.h"

#include <vector>

namespace {

using common::duneforge::Lootbox;

// The battle HUD's loading cover, as the result screen asks for it.
class LoadingHub : public BattleHub {
public:
    // Each call is kept with the engine time at which it came, so a test can measure how long the
    // cover stayed up.
    std::vector<std::pair<bool, double>> calls;
    void showFailurePanel(const std::string&) override {}
    void showorHideLoading(bool show) override { calls.emplace_back(show, platform::Engine::current().time()); }
};

class MatchResultPanelTest : public ResultPanelFixture {
protected:
    void SetUp() override {
        ResultPanelFixture::SetUp();
        // The panel reaches the HUD through the current hub, so this has to be registered before a
        // case opens the panel.
        BattleHub::setCurrent(&hub);
    }
    void TearDown() override {
        // The hub is a member of the fixture and dies with it, so it must not stay registered. The
        // friend hand-over is static and would otherwise carry a friend into the next test.
        BattleHub::clearCurrent(&hub);
        FriendHandOver::friendId.reset();
        FriendHandOver::botFriend.reset();
        ResultPanelFixture::TearDown();
    }
    // Reads back the buttons that are really visible, in a fixed letter order so that the result
    // compares as one string. The letters are those of the button table tests, plus t for the
    // button that continues the tutorial.
    std::string buttons() const {
        std::string s;
        const std::pair<char, const platform::Ref<platform::Button>*> all[] = {
            {'m', &panel->menuButton},   {'n', &panel->newGameButton},     {'a', &panel->againButton},
            {'r', &panel->revengeButton}, {'w', &panel->watchAdButton},    {'l', &panel->leaderboardButton},
            {'f', &panel->addFriendButton}, {'t', &panel->continueTutorialButton}};
        for (const auto& [letter, button] : all)
            if (shown(*button)) s += letter;
        return s;
    }
    // A level-up from 280 to 320 XP (level 2 to 3) with the chest given.
    Figures levelUp(std::optional<Lootbox> lootbox) {
        Figures f;
        // 280 + 0 + 40 = 320 XP crosses the threshold of 300. The bar therefore starts at (280 -
        // 100) / (300 - 100) = 0.9 and has to fill twice.
        f.xpBefore = 280;
        f.inGameXp = 0;
        f.winXp = 40;
        f.over.NewLevel = 3;
        f.over.IsLevelUped = true;
        f.over.Lootbox = std::move(lootbox);
        return f;
    }
    // The menu and new-game buttons stand in for the whole row when a test asks whether the screen
    // is locked.
    bool interactable() const { return panel->menuButton->interactable() && panel->newGameButton->interactable(); }

    LoadingHub hub;
};

TEST_F(MatchResultPanelTest, AWonStrangerBattleOffersTheAdOnlyWithTheServersOffer) {
    Figures f;
    open(f);
    EXPECT_TRUE(shown(panel->victoryPanel));
    EXPECT_FALSE(shown(panel->defeatPanel));
    EXPECT_FALSE(shown(panel->drawPanel));
    // The table allows the ad for this outcome, but without the server's offer its w is filtered
    // out.
    EXPECT_EQ(buttons(), "mnaf");
    f.over.CanGetMoreReward = true;
    open(f);
    EXPECT_EQ(buttons(), "mnawf");
    // The offer is still set from the step before, so the ad stays while again and add friend go
    // away in a team of two.
    f.team = 2;
    open(f);
    EXPECT_EQ(buttons(), "mnw");
}

TEST_F(MatchResultPanelTest, ALostBattleOffersRevengeOneAgainstOneOnly) {
    Figures f;
    f.result = GameResult::LOST;
    // The team of two is opened first, so the revenge button has to appear on a panel that was
    // just shown without it.
    f.team = 2;
    open(f);
    EXPECT_TRUE(shown(panel->defeatPanel));
    EXPECT_EQ(buttons(), "mn");
    f.team = 1;
    open(f);
    EXPECT_EQ(buttons(), "mnrf");
    f.result = GameResult::DREW;
    open(f);
    EXPECT_TRUE(shown(panel->drawPanel));
    EXPECT_EQ(buttons(), "mnaf");
}

TEST_F(MatchResultPanelTest, AnInfiniteWeaponEventShowsItsButtonsAndTheRank) {
    Figures f;
    f.mode = GameMode::Event;
    f.eventType = GameEventType::SINGLE_INFINITE_WEAPON;
    f.over.LeaderboardRank = 4;
    f.over.LeaderboardScore = 120;
    f.over.CanGetMoreReward = true;
    open(f);
    EXPECT_EQ(buttons(), "mnlf"); // the event's set allows no ad
    ASSERT_TRUE(shown(panel->leaderboardRankPanel));
    EXPECT_EQ(node("Card/leaderboardRankPanel/RankHolder/Rank").getComponent<platform::Text>()->text(), "4");
    EXPECT_EQ(node("Card/leaderboardRankPanel/ScoreHolder/Score").getComponent<platform::Text>()->text(), "120");
    // A rank of -1 stands for no rank, and the panel that the previous opening showed has to be
    // hidden again.
    f.over.LeaderboardRank = -1;
    open(f);
    EXPECT_FALSE(shown(panel->leaderboardRankPanel));
}

TEST_F(MatchResultPanelTest, TheTutorialBattleShowsTheMenuOnlyCountsUpAndShowsNoInterstitial) {
    Figures f;
    f.mode = GameMode::Training;
    f.tutorial = true;
    open(f);
    EXPECT_EQ(buttons(), "m");
    // Counts the coin animations directly under the root. Comparing a name yields 0 or 1, which is
    // added up.
    auto coinAnimations = [this] {
        int n = 0;
        for (platform::Transform* t : root->transform().children()) n += t->gameObject().name == "receiveCoinAnimation";
        return n;
    };
    // One animation is there at 1.4 s and a second at 1.6 s, which places the second between the
    // two checks.
    advance(1.4);
    EXPECT_EQ(coinAnimations(), 1);
    advance(0.2);
    EXPECT_EQ(coinAnimations(), 2) << "the coin animation after 1.5 s";
    advance(2.5);
    // 150 XP before the battle, 20 earned in it and 40 for the win make 210.
    EXPECT_EQ(textOf(panel->currentXpText), "210");
    // The loading cover goes up before an interstitial, so an empty list shows that none was
    // started.
    EXPECT_TRUE(hub.calls.empty());
}

TEST_F(MatchResultPanelTest, TheXpBarFillsFromItsLevelsStartAndTheFiguresCountUp) {
    Figures f;
    open(f);
    ASSERT_TRUE(panel->xpFillImage);
    // Level 2 runs from 100 to 300 XP, so 150 XP fills (150 - 100) / 200 = 0.25. Measured from
    // zero it would be 0.5.
    EXPECT_FLOAT_EQ(panel->xpFillImage->fillAmount(), 0.25f);
    EXPECT_EQ(textOf(panel->playerLevelText), "2");
    EXPECT_EQ(textOf(panel->nextLevelXpText), "300");
    EXPECT_EQ(textOf(panel->currentCoinsText), "500");
    EXPECT_EQ(textOf(panel->winXpText), "0");
    // At 2.45 s neither the bar nor the XP figure has moved yet.
    advance(2.45);
    EXPECT_FLOAT_EQ(panel->xpFillImage->fillAmount(), 0.25f);
    EXPECT_EQ(textOf(panel->currentXpText), "150");
    advance(0.85); // t = 3.3 s
    // The bar reaches (210 - 100) / 200 = 0.55 by 3.3 s. The figures are read 0.3 s later, once
    // they have finished too.
    EXPECT_NEAR(panel->xpFillImage->fillAmount(), 0.55f, 1e-4);
    advance(0.3);
    EXPECT_EQ(textOf(panel->currentXpText), "210");
    EXPECT_EQ(textOf(panel->inGameXpText), "+20");
    EXPECT_EQ(textOf(panel->winXpText), "+40");
    EXPECT_EQ(textOf(panel->winCoinsText), "+40");
    EXPECT_EQ(textOf(panel->currentCoinsText), "540");
    EXPECT_NEAR(panel->xpFillImage->fillAmount(), 0.55f, 1e-4) << "no refill below the next level";
}

TEST_F(MatchResultPanelTest, TheFactorLabelsShowAboveOne) {
    Figures f;
    open(f);
    EXPECT_FALSE(shown(panel->xpFactor1Holder));
    EXPECT_FALSE(shown(panel->xpFactor2Holder));
    // One factor from the server feeds both labels. Neither shows for the default figures.
    f.over.XpFactor = 1.5f;
    open(f);
    EXPECT_TRUE(shown(panel->xpFactor1Holder));
    EXPECT_TRUE(shown(panel->xpFactor2Holder));
    EXPECT_EQ(textOf(panel->xpFactor1), "x 1.5");
    EXPECT_EQ(textOf(panel->xpFactor2), "x 1.5");
}

TEST_F(MatchResultPanelTest, TheCoinCountUpGoesOnFromWhereTheFirstGot) {
    open(Figures{});
    advance(3.0); // the first count-up is half-way
    // Adds 25 coins while the first 40 are still counting. The end value is 40 + 25 = 65, so the
    // part not yet counted is kept, and the balance follows with 500 + 65 = 565.
    panel->increaseCoinInUI(1, 1, 25);
    advance(2.1);
    EXPECT_EQ(textOf(panel->winCoinsText), "+65");
    EXPECT_EQ(textOf(panel->currentCoinsText), "565");
    // This one starts after the last has finished and still builds on it: 65 + 10 = 75.
    panel->increaseCoinInUI(1, 1, 10);
    advance(2.1);
    EXPECT_EQ(textOf(panel->winCoinsText), "+75");
    EXPECT_EQ(textOf(panel->currentCoinsText), "575");
}

TEST_F(MatchResultPanelTest, APlainTrainingBattleShowsWellDoneAndNoXp) {
    Figures f;
    f.mode = GameMode::Training;
    open(f);
    // One frame has to pass before the XP panels are checked. Their references are then empty,
    // which is more than being hidden, so code that touches them after a plain training must
    // expect that.
    engine->step();
    EXPECT_TRUE(shown(panel->wellDonePanel));
    EXPECT_FALSE(panel->xpBarPanel);
    EXPECT_FALSE(panel->recievedXpsPanel);
    EXPECT_EQ(buttons(), "mn");
}

TEST_F(MatchResultPanelTest, ALevelUpRefillsTheBarForTheNextLevel) {
    open(levelUp(std::nullopt));
    EXPECT_FALSE(interactable()) << "locked while the level-up plays";
    // The first fill ends at about 3.3 s. This looks just before it, and the next advance of 0.07
    // s lands just after, when the bar has jumped back to empty.
    advance(3.25);
    EXPECT_FALSE(interactable());
    EXPECT_NEAR(panel->xpFillImage->fillAmount(), 1, 0.1) << "the first fill stops at the bar's end";
    advance(0.07);
    EXPECT_NEAR(panel->xpFillImage->fillAmount(), 0, 0.02) << "the refill starts from empty";
    EXPECT_EQ(textOf(panel->nextLevelXpText), "600");
    EXPECT_EQ(textOf(panel->playerLevelText), "3");
    advance(0.8);
    // The refilled bar is measured from zero, not from the level's start: 320 / 600 is about 0.53,
    // whereas counting from 300 would give 20 / 300, about 0.07.
    EXPECT_NEAR(panel->xpFillImage->fillAmount(), 320.0f / 600, 1e-4);
    EXPECT_TRUE(interactable()) << "without a chest to show the buttons come back after the refill";
}

TEST_F(MatchResultPanelTest, TheLevelUpChestIsGrantedAtOnceAndDealsItsItemsToTheMarkersInOrder) {
    player().playerXp = 320; // level 2: the tap hint shows
    const int gemsBefore = static_cast<int>(player().gem);
    // A chest with no coins, 3 gems and two kinds of shells, 2 of one and 4 of the other. That
    // makes three items to deal.
    open(levelUp(lootboxOf(0, 3, 0, {{5, 2}, {3, 4}})));
    EXPECT_EQ(static_cast<int>(player().gem), gemsBefore + 3) << "granted at once";
    EXPECT_EQ(panel->playerNewLevel, 3);
    // The refill starts at 3.3 s and the chest follows 1 s later; the 0.05 s is margin.
    advance(3.3 + 1.05);
    ASSERT_TRUE(shown(panel->lootboxPanel)) << "1 s after the refill starts";
    EXPECT_FALSE(shown(panel->tapOnLootboxText));
    EXPECT_FALSE(interactable());
    advance(3.0);
    EXPECT_TRUE(shown(panel->tapOnLootboxText)) << "3 s after the chest, below level 3";
    advance(1.0);
    EXPECT_TRUE(interactable());

    platform::Button* tap = panel->lootbox->transform().getChild(2)->gameObject().getComponent<platform::Button>();
    ASSERT_NE(tap, nullptr);
    // Two taps and a direct call stand for an impatient player. The chest has to open on the first
    // and ignore the others, or the items would be dealt more than once.
    tap->onClick.invoke();
    tap->onClick.invoke();
    panel->lootboxClicked();
    EXPECT_TRUE(panel->lootboxIsClicked);
    EXPECT_FALSE(shown(panel->tapOnLootboxText));
    // 0.4 s for the chest to open, 0.4 s for each of the three items and 0.1 s of margin.
    advance(0.4 + 3 * 0.4 + 0.1);
    const auto& items = panel->flyOut->items();
    ASSERT_EQ(items.size(), 3u) << "one chest, opened once";
    const char* amounts[] = {"3", "2", "4"};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(items[k]);
        EXPECT_EQ(items[k]->getComponentInChildren<platform::Text>(true)->text(), amounts[k]);
        // Item k has to lie within half a unit of marker k, which proves both the flight's end and
        // the order.
        const platform::Vector2 at = items[k]->transform().position(), mark = panel->flyOut->placeOf(k);
        EXPECT_NEAR(at.x, mark.x, 0.5) << k;
        EXPECT_NEAR(at.y, mark.y, 0.5) << k;
    }
    // Searching from position 0 tests for a prefix, so a suffix on the created object's name does
    // no harm.
    EXPECT_EQ(items[0]->name.rfind("gemCountPrefab", 0), 0u) << "gems first when there are no coins";
    EXPECT_FALSE(shown(panel->getRewardsBtn));
    advance(0.5);
    EXPECT_TRUE(shown(panel->getRewardsBtn));
}

TEST_F(MatchResultPanelTest, MoreItemsThanMarkersGoOnAlongTheRow) {
    // Coins, gems and four kinds of shells make six items.
    open(levelUp(lootboxOf(10, 3, 0, {{1, 1}, {2, 1}, {3, 1}, {4, 1}})));
    advance(3.3 + 1.05 + 2);
    panel->lootboxClicked();
    advance(0.4 + 6 * 0.4 + 0.1);
    const auto& items = panel->flyOut->items();
    ASSERT_EQ(items.size(), 6u);
    const int markers = panel->rewardedShellsPanelForChildrenPositions->transform().childCount();
    // The case means something only if the layout has fewer markers than items, and it also keeps
    // items[markers] within the list.
    ASSERT_LT(markers, 6);
    const platform::Vector2 last = items[markers - 1]->transform().position(), extra = items[markers]->transform().position();
    EXPECT_GT(std::abs(extra.x - last.x), 10) << "an extra place, not a marker read out of range";
}

// The first four fields are the starting situation; rate and name say which prompt is expected
// from it.
struct PromptCase {
    int level;
    bool password, seen, rated;
    bool rate, name;
};

TEST_F(MatchResultPanelTest, TheRateAndNamePromptsComeAtTheirLevelsOnce) {
    const PromptCase cases[] = {
        {4, false, false, false, false, true}, // the name prompt's level
        {4, false, true, false, false, false}, // asked on this device already
        {4, true, false, false, false, false}, // a registered account
        {5, false, false, false, true, false}, // the rate prompt's level
        {5, false, false, true, false, false}, // rated already
        {6, false, false, false, false, false},
    };
    // Indexed by level: an amount of XP that puts the player on that level, so level 4 takes 700.
    const int xpOfLevel[] = {0, 100, 250, 450, 700, 1000, 1400};
    for (const PromptCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The rounds share one store, so what an earlier round wrote has to go before this round's
        // flags are set.
        store->deleteKey(StorageKeys::seenChangeUsernameRequest(c.level));
        store->deleteKey(StorageKeys::rate);
        PlayerPropsManager::setPassword(c.password ? std::optional<std::string>("secret") : std::nullopt);
        if (c.seen) store->setInt(StorageKeys::seenChangeUsernameRequest(c.level), 1);
        if (c.rated) store->setInt(StorageKeys::rate, 1);
        player().playerXp = xpOfLevel[c.level];
        // Each round gets a newly loaded panel, because the chest and prompts of the last one
        // would still be there. Both pointers have to be renewed, as the old ones refer to a
        // destroyed object.
        platform::destroy(root);
        root = platform::UiLayout::load(MatchResultPanel::layoutPath, &canvas->transform());
        panel = root->getComponent<MatchResultPanel>();
        open(levelUp(lootboxOf(5, 0, 0, {})));
        advance(3.3 + 2 + 3);
        panel->lootboxClicked();
        // Nothing shows 2.4 s after the tap and the prompt is there at 2.55 s, so it waits until
        // the chest's single item has been dealt.
        advance(2.4);
        EXPECT_FALSE(shown(panel->changeUsernamePanel));
        EXPECT_FALSE(shown(panel->ratePanel));
        advance(0.15);
        EXPECT_EQ(shown(panel->ratePanel), c.rate);
        EXPECT_EQ(shown(panel->changeUsernamePanel), c.name);
        // The key is written when the name prompt shows, which is what keeps it from returning. A
        // registered account leaves it unset.
        EXPECT_EQ(store->hasKey(StorageKeys::seenChangeUsernameRequest(c.level)), c.name || c.seen);
    }
}

TEST_F(MatchResultPanelTest, TheLossHintsGoArmoryFirstThenGarage) {
    Figures f;
    f.result = GameResult::LOST;
    player().playerXp = 150;
    open(f);
    // Hidden at 5.9 s and shown at 6.1 s, so the hint comes 6 s after opening.
    advance(5.9);
    EXPECT_FALSE(shown(panel->armoryManPanel));
    advance(0.2);
    EXPECT_TRUE(shown(panel->armoryManPanel));
    EXPECT_TRUE(DataPersistanceUtility::loadDataFromPlayerPrefs<bool>(StorageKeys::goToArmory));
    // The same loss again: the stored armory flag now makes the garage hint the next one.
    open(f);
    advance(6.1);
    EXPECT_TRUE(shown(panel->mechanicManPanel));
    EXPECT_TRUE(DataPersistanceUtility::loadDataFromPlayerPrefs<bool>(StorageKeys::goToGarage));

    // Clearing the flag makes the armory hint due again, so its absence below can be put down to
    // the realtime mode.
    store->deleteKey(StorageKeys::goToArmory);
    panel->armoryManPanel->setActive(false);
    f.mode = GameMode::Realtime;
    open(f);
    advance(6.1);
    EXPECT_FALSE(shown(panel->armoryManPanel)) << "no hint after a realtime battle";
}

TEST_F(MatchResultPanelTest, AnInterstitialFollowsBehindTheHudsLoadingCover) {
    open(Figures{});
    ASSERT_EQ(hub.calls.size(), 1u);
    EXPECT_TRUE(hub.calls[0].first);
    advance(1.05); // AfterBattleIntersAdDelay of the fixture
    ASSERT_EQ(hub.calls.size(), 2u);
    EXPECT_FALSE(hub.calls[1].first);
    // The delay is measured between the two calls rather than from the test's start. The tolerance
    // of 0.02 s allows for the length of a frame.
    EXPECT_NEAR(hub.calls[1].second - hub.calls[0].second, 1.0, 0.02);
}

// The opponent's id and code go in; friendId and bot are what the hand-over should hold
// afterwards.
struct FriendCase {
    int playerId;
    const char* inviteCode;
    std::optional<std::string> friendId;
    bool bot;
};

TEST_F(MatchResultPanelTest, AddFriendHandsTheOpponentToTheMenusFriendsTab) {
    const FriendCase cases[] = {
        {55, "AB12CD", "AB12CD", false},
        {56, "", std::nullopt, false}, // a real opponent without a code: nothing to ask for
        {-3, "", std::nullopt, true},
    };
    for (const FriendCase& c : cases) {
        SCOPED_TRACE(c.playerId);
        TankModel enemy;
        enemy.playerId = c.playerId;
        enemy.inviteCode = c.inviteCode;
        enemy.username = "Raptor";
        enemy.avatar = 2;
        enemy.level = 7;
        details->enemies = {enemy};
        // A leftover id is planted each round, so a case expecting none proves that it was
        // cleared. The tab is reset for the same reason.
        FriendHandOver::friendId = "stale";
        handOver->tabToOpenInMenu = MenuTab::BATTLE;
        panel->AddFriend();
        EXPECT_EQ(FriendHandOver::friendId, c.friendId);
        EXPECT_EQ(FriendHandOver::botFriend.has_value(), c.bot);
        if (c.bot) {
            EXPECT_EQ(*FriendHandOver::botFriend, (BotFriend{"Raptor", 2, 7}));
        }
        EXPECT_EQ(handOver->tabToOpenInMenu, MenuTab::FRIENDS);
    }
    std::vector<BotFriend> list;
    // Works on the bot left behind by the last case, so that case has to stay last.
    EXPECT_TRUE(FriendHandOver::appendBotFriendTo(list));
    EXPECT_FALSE(FriendHandOver::appendBotFriendTo(list)) << "no duplicate";
    EXPECT_EQ(list.size(), 1u);
    FriendHandOver::botFriend.reset();
    EXPECT_FALSE(FriendHandOver::appendBotFriendTo(list)) << "no empty entry";
    // The scene change asked for by AddFriend is checked after a frame has run.
    engine->step();
    EXPECT_EQ(platform::SceneManager::activeSceneName(), "01_Menu");
}

TEST_F(MatchResultPanelTest, TheTabButtonsAndTheTicketShortageChooseWhatTheMenuOpens) {
    // 2 leads to the garage; both 1 and 0 lead to the armory.
    panel->letsGoToGarageOrArmory(2);
    EXPECT_EQ(handOver->tabToOpenInMenu, MenuTab::GARAGE);
    panel->letsGoToGarageOrArmory(1);
    EXPECT_EQ(handOver->tabToOpenInMenu, MenuTab::ARMORY);
    panel->letsGoToGarageOrArmory(0);
    EXPECT_EQ(handOver->tabToOpenInMenu, MenuTab::ARMORY);
    panel->leaderboardButtonClicked();
    EXPECT_EQ(handOver->tabToOpenInMenu, MenuTab::LEADERBOARD_EVENT);
    // The flag decides which shortage popup the menu opens: the one with an ad to earn a ticket or
    // the one without.
    panel->canWatchAdToGetTicket = true;
    panel->gotoMenuAndPopTicketPanel();
    EXPECT_EQ(handOver->popupToShow, PopUp::NOT_ENOUGH_TICKET);
    panel->canWatchAdToGetTicket = false;
    panel->gotoMenuAndPopTicketPanel();
    EXPECT_EQ(handOver->popupToShow, PopUp::NOT_ENOUGH_TICKET_NO_AD);
}

TEST_F(MatchResultPanelTest, MissingTicketsOrShellsStopANewMatchOrARematch) {
    details->ticketsNeeded = 5;
    // Two tickets against the five needed, so both the new match and the rematch have to stop at
    // the ticket panel.
    player().tickets = 2;
    details->gameMode = GameMode::WithStranger;
    open(Figures{});
    platform::GameObject& badge = panel->newGameButton->transform().getChild(0)->gameObject();
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(badge.transform().find("Row/Count")->gameObject().getComponent<platform::Text>()->text(), "5");
    press(panel->newGameButton);
    EXPECT_TRUE(shown(panel->notEnoughTicketsPanel));
    // Hidden by hand so that the rematch has to bring it up again itself.
    panel->notEnoughTicketsPanel->setActive(false);
    panel->replayOrRevengeButtonClicked();
    EXPECT_TRUE(shown(panel->notEnoughTicketsPanel));
    EXPECT_FALSE(shown(panel->loadingPanel));

    // With no tickets needed the rematch gets past that check and stops at the missing shells
    // instead.
    details->ticketsNeeded = 0;
    player().shellCounts.clear();
    panel->replayOrRevengeButtonClicked();
    EXPECT_TRUE(shown(panel->youDontHaveEnoughBulletsPanel));
    EXPECT_FALSE(shown(panel->loadingPanel)) << "nothing is asked without shells";
}

TEST_F(MatchResultPanelTest, AnEmptyUserNameIsRefusedHere) {
    open(Figures{});
    panel->changeUsernamePanel->setActive(true);
    panel->usernameInput->setText("");
    // The empty name is turned down before any request: the loading panel stays hidden, the
    // message says the name is invalid, and the name panel remains open for another try.
    panel->changeUsername();
    ASSERT_TRUE(shown(panel->failurePanel));
    EXPECT_EQ(node("failurePanel/Box/Message").getComponent<platform::Text>()->text(), "نام کاربری نامعتبر است.");
    EXPECT_FALSE(shown(panel->loadingPanel));
    EXPECT_TRUE(shown(panel->changeUsernamePanel));
}

} // namespace
