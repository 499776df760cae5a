/*
 * Fills the result screen from one battle's figures and starts its timed effects. open() unpacks
 * the data into setPanel(), which settles panels and buttons first and then starts the XP and coin
 * count-ups. The first run of the XP bar ends in levelUpRefill(), which either stops there or
 * fills the bar again for the new level and starts the chest. setPanel() stores the coins, the
 * lootbox and the video permission as members, because these later steps and the button handlers
 * read them after it has returned.
 */
#include "battle_ui/MatchResultPanel.h"

#include "battle/BattleDetails.h"
#include "battle_ui/MatchResultButtons.h"
#include "battle_ui/ResultXp.h"
#include "data/DataPersistanceUtility.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "data/Utility.h"
#include "data/VideoAdManager.h"
#include "screens/BattleHub.h"
#include "screens/CountUp.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

using common::duneforge::GameEventType;
using common::duneforge::GameIsOver;
using common::duneforge::GameMode;

namespace {

// Nodes that the layout lacks are skipped, so callers need no null checks of their own.
void show(const platform::Ref<platform::GameObject>& node, bool on) {
    if (node) node->setActive(on);
}

void show(const platform::Ref<platform::Button>& button, bool on) {
    if (button) button->gameObject().setActive(on);
}

void write(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

std::string plus(long long v) { return "+" + std::to_string(v); }

PlayerPropsManager* props() { return PlayerPropsManager::instance.get(); }

// Without the resources holder, the delay comes from a default-constructed GameDetails that is
// built once and kept.
float interstitialDelay() {
    static const GameDetails defaults;
    const GameResourcesHolder* res = GameResourcesHolder::instance.get();
    return res ? res->gameDetails.AfterBattleIntersAdDelay : defaults.AfterBattleIntersAdDelay;
}

} // namespace

MatchResultPanel* MatchResultPanel::inScene() {
    // The search includes inactive objects, because the panel can still be hidden when open() is
    // to be called on it.
    const auto panels = platform::findObjectsOfType<MatchResultPanel>(true);
    return panels.empty() ? nullptr : panels.front();
}

void MatchResultPanel::open(const GameplayHud::ResultPanelData& data) {
    // Kept for replayOrRevengeButtonClicked() and acceptReplay(), which name the opponent to the
    // server long after this call.
    enemyId = data.enemyId;
    gameObject().setActive(true);
    const BattleDetails* bd = BattleDetails::instance.get();
    setPanel(data.result, data.coins, data.coinsBefore, data.inGameXp, data.resultXp, data.xpBefore, data.nextLevelXp,
             data.nextOfNextLevelXp, data.eachTeamPlayerCount, data.gameMode, data.isTutorial,
             bd ? bd->currentEventData : common::duneforge::GameplayEventData{}, data.gameOver);
}

void MatchResultPanel::setPanel(GameResult result, int coins, int currentCoins, int inGameXp, int winXp, int currentXp,
                                int nextLevelXp, int nextOfNextLevelXp, int eachTeamPlayerCount, GameMode mode,
                                bool isTutorial, const common::duneforge::GameplayEventData& currentEventData,
                                const GameIsOver& gameOverData) {
    setNewGameButton();
    // A factor of 1 leaves the XP unchanged, so both labels stay hidden; a factor of 2 shows them.
    const bool factorShown = gameOverData.XpFactor > 1;
    show(xpFactor1Holder, factorShown);
    show(xpFactor2Holder, factorShown);
    if (factorShown) {
        write(xpFactor1, ResultXp::factorText(gameOverData.XpFactor));
        write(xpFactor2, ResultXp::factorText(gameOverData.XpFactor));
    }
    // Both members must be set before startXpAndCoins(): it counts winCoins up, and
    // levelUpRefill() later decides by onLevelupLootbox whether a chest follows. watchAdClicked()
    // also sends winCoins to the server.
    winCoins = coins;
    onLevelupLootbox = gameOverData.Lootbox;

    showOutcome(result);
    // The button sets are applied from general to special: the table, then the tutorial, then the
    // event. Each setButtons() call replaces the whole set before it, so the order decides which
    // one wins.
    applyButtonTable(result, mode, eachTeamPlayerCount);
    if (isTutorial) {
        setButtons(true, false, false, false, false, false, false);
        // setButtons() does not cover this button, so it is hidden on its own.
        show(continueTutorialButton, false);
    }
    const GameEventType eventType = currentEventData.EventType;
    if (eventType != GameEventType::NORMAL) {
        setPlayerRankInLeaderboard(gameOverData.LeaderboardRank, gameOverData.LeaderboardScore);
        // Replaces the table's set with menu, new game, leaderboard and add friend, and withdraws
        // the permission for the video.
        if (eventType == GameEventType::SINGLE_INFINITE_WEAPON) setButtons(true, true, false, false, false, true, true);
    }
    // Has to come after the last setButtons() call, which just records the permission. The button
    // needs both that and the server's offer.
    show(watchAdButton, canIWathAdInThisMode && gameOverData.CanGetMoreReward);

    if (result == GameResult::WON && (mode == GameMode::WithStranger || (mode == GameMode::Training && isTutorial)))
        showWinningCoins(winCoins, WinningCoinsWait);

    // Plain training gives no XP, so its bar and XP panels are destroyed instead of filled.
    // Training inside the tutorial takes the first branch and counts up like a real battle.
    if (mode != GameMode::Training || isTutorial) {
        startXpAndCoins(currentCoins, inGameXp, winXp, currentXp, nextLevelXp, nextOfNextLevelXp, gameOverData, result,
                        eventType, mode);
    } else {
        if (result == GameResult::WON) show(wellDonePanel, true);
        if (xpBarPanel) platform::destroy(xpBarPanel.get());
        if (recievedXpsPanel) platform::destroy(recievedXpsPanel.get());
    }
    if (!isTutorial) startRoutine(interstitialAfterBattle());
}

// Shows exactly one of the three panels: whatever is neither WON nor LOST appears as a draw.
void MatchResultPanel::showOutcome(GameResult result) {
    if (animator) animator->setBool("win", result == GameResult::WON);
    show(victoryPanel, result == GameResult::WON);
    show(defeatPanel, result == GameResult::LOST);
    show(drawPanel, result != GameResult::WON && result != GameResult::LOST);
}

void MatchResultPanel::applyButtonTable(GameResult result, GameMode mode, int eachTeamPlayerCount) {
    // With no entry for the team size, neither the buttons nor canIWathAdInThisMode change.
    if (const auto b = MatchResultButtons::forOutcome(result, mode, eachTeamPlayerCount))
        setButtons(b->menu, b->newGame, b->again, b->revenge, b->watchAd, b->leaderboard, b->addFriend);
}

void MatchResultPanel::setButtons(bool menu, bool newGame, bool again, bool revenge, bool watchAd, bool leaderboard,
                                  bool addFriend) {
    show(newGameButton, newGame);
    show(menuButton, menu);
    show(againButton, again);
    show(revengeButton, revenge);
    show(leaderboardButton, leaderboard);
    show(addFriendButton, addFriend);
    // The video button is not touched here, because its visibility also depends on the server's
    // offer, which setPanel() checks afterwards.
    canIWathAdInThisMode = watchAd;
}

// A level-up locks the buttons through this call so that the player cannot leave before the chest;
// levelUpRefill() releases them when no chest is due.
void MatchResultPanel::setButtonsInteractable(bool interactable) {
    for (const auto* b : {&menuButton, &newGameButton, &againButton, &revengeButton, &watchAdButton,
                          &leaderboardButton, &continueTutorialButton, &addFriendButton})
        if (*b) (*b)->setInteractable(interactable);
}

void MatchResultPanel::setNewGameButton() {
    // The nodes are found by position, not by name: the button's child 0 is the badge, the badge's
    // child 1 the holder, and the holder's child 1 the number. Reordering them in the layout
    // breaks the ticket count.
    platform::Transform* badge = newGameButton ? newGameButton->transform().getChild(0) : nullptr;
    if (!badge) return;
    const int tickets = BattleDetails::instance ? BattleDetails::instance->ticketsNeeded : 0;
    badge->gameObject().setActive(tickets > 0);
    platform::Transform* holder = badge->getChild(1);
    platform::Transform* text = holder ? holder->getChild(1) : nullptr;
    if (tickets > 0 && text)
        if (auto* label = text->gameObject().getComponent<platform::Text>()) label->setText(std::to_string(tickets));
}

void MatchResultPanel::setPlayerRankInLeaderboard(int rank, int score) {
    if (!leaderboardRankPanel) return;
    // A rank of -1 means that there is none, so the panel is hidden and its labels keep their old
    // text.
    leaderboardRankPanel->setActive(rank != -1);
    if (rank == -1) return;
    platform::Transform& t = leaderboardRankPanel->transform();
    // Each figure sits in a holder whose first child is the text: holder 1 has the rank, holder 2
    // the score.
    auto labelAt = [&t](int i) -> platform::Text* {
        platform::Transform* holder = t.getChild(i);
        platform::Transform* text = holder ? holder->getChild(0) : nullptr;
        return text ? text->gameObject().getComponent<platform::Text>() : nullptr;
    };
    if (auto* label = labelAt(1)) label->setText(std::to_string(rank));
    if (auto* label = labelAt(2)) label->setText(std::to_string(score));
}

void MatchResultPanel::startXpAndCoins(int currentCoins, int inGameXp, int winXp, int currentXp, int nextLevelXp,
                                       int nextOfNextLevelXp, const GameIsOver& over, GameResult result,
                                       GameEventType eventType, GameMode mode) {
    const GameResourcesHolder* res = GameResourcesHolder::instance.get();
    const int prev = res ? res->getPreviousLevelXp(over.OldLevel) : 0;
    // The total after the battle: with 80 XP before, 15 from the game and 30 from the result it is
    // 125. If the next level needs 100, levelUpRefill() goes on to the second fill.
    const int totalXp = winXp + inGameXp + currentXp;
    // The labels get their starting figures now, because the count-ups below wait for CountUpDelay
    // and the old values would show until then.
    write(inGameXpText, "0");
    write(winXpText, "0");
    write(winCoinsText, "0");
    write(currentXpText, std::to_string(currentXp));
    write(nextLevelXpText, std::to_string(nextLevelXp));
    write(playerLevelText, std::to_string(over.OldLevel));
    write(currentCoinsText, std::to_string(currentCoins));
    if (badgeImage && res) badgeImage->setSprite(res->getBadge(over.OldLevel));
    if (xpFillImage) xpFillImage->setFillAmount(ResultXp::fill(currentXp, prev, nextLevelXp));

    if (over.IsLevelUped) {
        setButtonsInteractable(false);
        if (PlayerPropsManager* p = props()) {
            // Cleared first, so that a level without a new shell does not keep the one unlocked at
            // an earlier level. The first shell whose levelNeeded equals the new level is taken.
            p->getPlayer().recentlyUnlockedShell = nullptr;
            if (res)
                for (const auto& shell : res->shells)
                    if (shell && shell->levelNeeded == over.NewLevel) {
                        p->getPlayer().recentlyUnlockedShell = shell;
                        break;
                    }
        }
        playerLeveluped(over.NewLevel);
    } else {
        // The garage and armory hints are left out on a level-up, where they would compete with
        // the chest.
        startRoutine(lossHint(result, eventType, mode));
    }

    if (xpFillImage) {
        const float target = ResultXp::fill(totalXp, prev, nextLevelXp);
        // The tween and the delayed call can outlast the panel, so they hold a Ref and test it
        // instead of capturing this.
        const platform::Ref<MatchResultPanel> self(this);
        const int newLevel = over.NewLevel;
        platform::TweenHandle bar = platform::Tweening::fill(*xpFillImage, target, XpBarDuration);
        bar->setDelay(CountUpDelay);
        bar->onComplete([self, totalXp, nextLevelXp, nextOfNextLevelXp, newLevel] {
            if (self) self->levelUpRefill(totalXp, nextLevelXp, nextOfNextLevelXp, newLevel);
        });
        // The sound waits as long as the bar does, so both start at 2.5 seconds; the bar ends 0.8
        // seconds later, at 3.3, and levelUpRefill() pauses the sound.
        invoke([self] {
            if (self) self->setFillSound(true);
        }, CountUpDelay);
    }
    if (currentXpText)
        platform::Tweening::countUp(*currentXpText, currentXp, totalXp, CountUpDuration)->setDelay(CountUpDelay);
    if (inGameXpText)
        platform::Tweening::countUp(*inGameXpText, 0, inGameXp, CountUpDuration, plus)->setDelay(CountUpDelay);
    if (winXpText) platform::Tweening::countUp(*winXpText, 0, winXp, CountUpDuration, plus)->setDelay(CountUpDelay);
    increaseCoinInUI(CountUpDelay, CountUpDuration, winCoins);
}

// Runs at the end of the first fill, whether or not a level was gained. Below the threshold it
// stops the sound, frees the buttons and returns; from the threshold on, it empties the bar and
// fills it towards the following level. A total exactly equal to nextLevelXp counts as reached.
void MatchResultPanel::levelUpRefill(int totalXp, int nextLevelXp, int nextOfNextLevelXp, int newLevel) {
    setFillSound(false);
    if (totalXp < nextLevelXp || !onLevelupLootbox) {
        // No chest to come: the buttons that a level-up locked are released here.
        setButtonsInteractable(true);
        if (totalXp < nextLevelXp) return;
    }
    setFillSound(true);
    if (xpFillImage) {
        xpFillImage->setFillAmount(0);
        const platform::Ref<MatchResultPanel> self(this);
        platform::Tweening::fill(*xpFillImage, ResultXp::fill(totalXp, 0, nextOfNextLevelXp), XpBarDuration)
            ->onComplete([self] {
                if (self) self->setFillSound(false);
            });
    }
    write(nextLevelXpText, std::to_string(nextOfNextLevelXp));
    write(currentXpText, std::to_string(totalXp));
    write(playerLevelText, std::to_string(newLevel));
    if (const GameResourcesHolder* res = GameResourcesHolder::instance.get()) {
        const std::string badge = res->getBadge(newLevel);
        if (badgeImage) badgeImage->setSprite(badge);
        // The large badge takes the size of its new sprite, and that only when the sprite could be
        // set; otherwise it keeps its old size.
        if (levelupBadge && levelupBadge->setSprite(badge) && levelupBadge->sprite)
            if (auto* rt = levelupBadge->getComponent<platform::RectTransform>())
                rt->setSize({static_cast<float>(levelupBadge->sprite->rect.w),
                             static_cast<float>(levelupBadge->sprite->rect.h)});
    }
    // Does not wait for the second fill, which is still running when this routine starts. The
    // buttons stay locked in this case.
    if (onLevelupLootbox) startRoutine(showLevelupLootbox());
}

// The audio source sits on the fill image. Pausing keeps its position, so a position above zero
// means that the sound resumes for the second fill instead of starting over.
void MatchResultPanel::setFillSound(bool playing) {
    auto* source = xpFillImage ? xpFillImage->getComponent<platform::AudioSource>() : nullptr;
    if (!source) return;
    if (!playing) source->pause();
    else if (source->time() > 0) source->unPause();
    else source->play();
}

// Serves both the battle's own coins and the extra ones from a video. If 40 are still being
// counted when 20 more arrive, the won-coins label jumps to 40 and then counts on to 60.
void MatchResultPanel::increaseCoinInUI(float animationDelay, float animationDuration, int coins) {
    // A count-up still running ends on its figures first, so the next one goes on from them.
    for (platform::TweenHandle* running : {&winCoinsTween_, &currentCoinsTween_})
        if (*running && (*running)->isPlaying()) (*running)->kill(true);
    if (winCoinsText) winCoinsTween_ = CountUp::by(*winCoinsText, coins, animationDelay, animationDuration, true);
    if (currentCoinsText)
        currentCoinsTween_ = CountUp::by(*currentCoinsText, coins, animationDelay, animationDuration, false);
}

void MatchResultPanel::showWinningCoins(int coins, float waitOnStart) { startRoutine(winningCoins(coins, waitOnStart)); }

platform::Routine MatchResultPanel::winningCoins(int coins, float waitOnStart) {
    // Nothing won means no animation, not even the wait.
    if (coins == 0) co_return;
    co_await platform::seconds(waitOnStart);
    if (receiveCoinAnimation) {
        // A copy plays while the template stays untouched, so the animation can run again for a
        // video's reward.
        platform::GameObject* copy = platform::instantiate(*receiveCoinAnimation, &transform());
        copy->setActive(true);
    }
}

// Picks a hint after a loss in three stages. The first loss that qualifies points to the armory,
// the second to the garage, and a stored flag marks each as done; later losses leave it to chance.
void MatchResultPanel::showMechanicOrArmoryman(GameResult result, GameEventType eventType, GameMode mode) {
    if (result != GameResult::LOST || eventType == GameEventType::SINGLE_INFINITE_WEAPON || mode == GameMode::Realtime)
        return;
    PlayerPropsManager* p = props();
    const int level = p ? p->getPlayerLevel() : 0;
    if (!DataPersistanceUtility::loadDataFromPlayerPrefs<bool>(StorageKeys::goToArmory)) {
        // The flag is saved whatever the level, so a player above HintLevelCap uses up this stage
        // without seeing the panel.
        DataPersistanceUtility::saveDataToPlayerPrefs(true, StorageKeys::goToArmory);
        if (level <= HintLevelCap) show(armoryManPanel, true);
    } else if (!DataPersistanceUtility::loadDataFromPlayerPrefs<bool>(StorageKeys::goToGarage)) {
        DataPersistanceUtility::saveDataToPlayerPrefs(true, StorageKeys::goToGarage);
        if (level <= HintLevelCap) show(mechanicManPanel, true);
    } else if (Utility::trueOrFalse(HintChance) && p) {
        // This draw settles on one hint: if it picks the armory but the player has 25 shells or
        // more, nothing shows and the garage is not tried instead.
        if (Utility::trueOrFalse(ArmoryHintChance)) {
            if (p->getTotalBulletsCount() < FewShells) show(armoryManPanel, true);
        } else if (p->canPlayerUpgradeOneOfTankParts() && p->getTotalUpgradesSum() <= LowUpgradesSum) {
            show(mechanicManPanel, true);
        }
    }
}

// The arguments are passed by value because the routine resumes seconds later, when the caller's
// variables are gone.
platform::Routine MatchResultPanel::lossHint(GameResult result, GameEventType eventType, GameMode mode) {
    co_await platform::seconds(LossHintDelay);
    showMechanicOrArmoryman(result, eventType, mode);
}

platform::Routine MatchResultPanel::interstitialAfterBattle() {
    PlayerPropsManager* p = props();
    // Permission is decided once, before the wait, so that the loading view appears exactly when
    // an ad is to follow.
    const bool allowed = p && p->canWatchInterstitialAd();
    BattleHub* hub = BattleHub::current();
    if (allowed && hub) hub->showorHideLoading(true);
    co_await platform::seconds(interstitialDelay());
    if (!allowed) co_return;
    // The hub is looked up again, since the pointer from before the wait may no longer be valid.
    if (BattleHub* h = BattleHub::current()) h->showorHideLoading(false);
    if (VideoAdManager* ads = VideoAdManager::instance.get()) {
        std::string serviceName;
        ads->showInterstitialVideoAd([](bool, const std::string&) {
            // The manager is fetched anew because the ad can end long after this routine.
            if (PlayerPropsManager* pp = PlayerPropsManager::instance.get()) pp->interstitialAdWatched();
        }, serviceName);
    }
}

void MatchResultPanel::playSfx(const std::shared_ptr<platform::AudioClip>& clip) {
    // All effects share one source, so a new clip takes the place of the one before.
    if (!sfxSource || !clip) return;
    sfxSource->clip = clip;
    sfxSource->play();
}
