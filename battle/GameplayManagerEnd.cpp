/*
 * Ends a battle once the server declares it over. The event starts a timed routine and sends the
 * end statistics straight away; the routine empties and explodes the losing side, credits coins
 * and XP, and opens the result panel. The totals from before the battle are read ahead of
 * credit(), because the panel needs the old values next to the gains. battleEnded keeps a repeated
 * event out, and resultPanelOpened does the same for the credit and the panel.
 */
#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/GroundHelper.h"
#include "battle/TankController.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "protocol/game/EnumNames.h"

using common::duneforge::GameIsOver;
using common::duneforge::GameMode;
using common::duneforge::GameOverReason;
using common::duneforge::nameOf;

namespace {

std::string teamSizeItem(int count) { return count == 1 ? "1vs1" : count == 2 ? "2vs2" : "None"; }

// Only battles with strangers are split by team size, and any size but 2 counts as 1vs1. The last
// return catches a mode number outside the enum.
std::string gameModeForGA(GameMode mode, int count) {
    switch (mode) {
    case GameMode::Training: return "Training";
    case GameMode::WithStranger: return count == 2 ? "2vs2" : "1vs1";
    case GameMode::WithFriend: return "FriendlyBattle";
    case GameMode::Event: return "Event";
    case GameMode::Realtime: return "Realtime";
    }
    return "None";
}

} // namespace

void GameplayManager::NetworkService_OnGameIsOver(const GameIsOver& data) {
    // A repeated end credits nothing again.
    if (battleEnded) return;
    // Set first, so that a countdown started from now on returns at once in startTimerIE.
    battleEnded = true;
    if (playingGround) playingGround->onBattleFinished();
    const GameResult result = gameResultFromWire(data.GameResult);
    // The routine takes its own copy of the data, since it runs on for seconds after this event
    // has returned.
    startRoutine(showBattleResult(result, data));
    gameplayHud().playerShotEnded();
    sendEndAnalytics(result);
    for (TankController* t : getAllTanks()) t->stopRealtimeMove();
}

void GameplayManager::sendEndAnalytics(GameResult result) {
    GameAnalyticsScript* ga = GameAnalyticsScript::instance.get();
    BattleDetails* bd = BattleDetails::instance.get();
    if (!ga || !bd) return;
    const std::string label = gameModeForGA(bd->gameMode, bd->eachTeamPlayerCount);
    const int bots = getNumberOfBots();
    // A single bot on either side makes it an AI battle.
    const std::string kind = bots == 0 ? "Human" : "AI";
    const std::string tank = std::to_string(bd->player.tankID);
    const int turnsInRound = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.turnsInRound : 20;
    // Turns played, not turns left: with 20 in a round and 14 remaining it sends 6.
    ga->designEvent(label + ":" + kind + ":Turns:Tank_" + tank, static_cast<float>(turnsInRound - remainingTurnsCount));
    const double seconds = (platform::Time::localNow() - battleStartTimeForGA).totalSeconds();
    ga->designEvent(label + ":" + kind + ":Length:Tank_" + tank, static_cast<float>(seconds));
    ga->designEvent(label + ":" + kind + ":GameStatus:" + gameResultName(result) + ":Tank_" + tank);
    if (bd->eachTeamPlayerCount >= 2) ga->designEvent(label + ":" + kind + ":NoOfBots", static_cast<float>(bots));
    ga->designEvent("Battle_Progression:" + label + ":WinnerTeamReceivedReward");
}

platform::Routine GameplayManager::showBattleResult(GameResult result, GameIsOver gameOverData) {
    gameplayHud().EndTurboMode();
    // gameResultFromWire never gives NONE, so this stops only other callers.
    if (result == GameResult::NONE) co_return;
    BattleDetails* bd = BattleDetails::instance.get();
    const int teamSize = bd ? bd->eachTeamPlayerCount : 1;
    // A draw destroys no tank and goes straight to the wait before the result.
    if (result != GameResult::DREW) {
        if (gameOverData.GameOverReason == GameOverReason::TURNS_FINISHED) gameplayHud().showTurnsFinished(teamSize);
        // Losers are found by side and not by the local result, so the same code serves a win and
        // a loss. Their bars drop to zero a second before they explode.
        for (TankController* t : getAllTanks())
            if (t->tankModel.side != gameOverData.WinnerSide) {
                t->setHealth(0, true);
                t->setArmor(0, true);
            }
        co_await platform::seconds(1);
        // Refs instead of raw pointers, because a tank can disappear during the waits between
        // explosions; the loop checks each one again.
        std::vector<platform::Ref<TankController>> losers;
        for (TankController* t : getAllTanks())
            if (t->tankModel.side != gameOverData.WinnerSide) losers.emplace_back(t);
        for (const auto& t : losers) {
            if (t) t->explodeTank();
            // A random gap keeps the tanks of a team from exploding together.
            co_await platform::seconds(platform::Random::shared().range(0.2f, 0.5f));
        }
    }
    co_await platform::seconds(2);
    if (result == GameResult::WON) gameplayHud().enemyDied();

    // Must be read before credit() adds the gains. The level and both XP limits also come from the
    // old total, so the panel can start from the state before the battle.
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    const int coinsBefore = props ? static_cast<int>(props->getPlayer().coin) : 0;
    const int xpBefore = props ? static_cast<int>(props->getPlayer().playerXp) : 0;
    const int level = PlayerPropsManager::getLevelNumber(static_cast<float>(xpBefore));
    const GameResourcesHolder* res = GameResourcesHolder::instance.get();
    const int nextXp = res ? res->getNextLevelXp(level) : 0;
    const int nextOfNextXp = res ? res->getNextOfNextLevelXp(level) : 0;

    // The credit sits inside this check, so an open panel also prevents a second payment.
    if (!gameplayHud().isMatchResultPanelActive() && !resultPanelOpened) {
        stopTurnTimer();
        credit(gameOverData);
        // A won loot box appears where the first enemy stood and adds 2.2 seconds, so the panel
        // opens after 4.2 seconds instead of 2. If that enemy is gone no box is shown, but the
        // wait stays.
        if (result == GameResult::WON && gameOverData.GotMenuLootbox) {
            co_await platform::seconds(1.2);
            if (!enemies.empty() && enemies.front())
                gameplayHud().createVictoryLootbox(enemies.front()->transform().position(), gameOverData.MenuLootboxType);
            co_await platform::seconds(1);
        }
        gameplayHud().decreaseMusicVolume(0.5f);
        co_await platform::seconds(2);
        GameplayHud::ResultPanelData panel;
        panel.result = result;
        panel.coins = gameOverData.Coins;
        panel.coinsBefore = coinsBefore;
        panel.inGameXp = gameOverData.InGameXP;
        panel.resultXp = gameOverData.ResultXP;
        panel.xpBefore = xpBefore;
        panel.nextLevelXp = nextXp;
        panel.nextOfNextLevelXp = nextOfNextXp;
        panel.eachTeamPlayerCount = teamSize;
        panel.gameMode = bd ? bd->gameMode : GameMode::WithStranger;
        panel.isTutorial = isTutorial;
        if (!enemies.empty() && enemies.front())
            if (auto* e = enemies.front()->getComponent<TankController>()) panel.enemyId = e->tankModel.playerId;
        panel.gameOver = gameOverData;
        // Set before the panel opens, since a screen without a panel would still report it as
        // inactive.
        resultPanelOpened = true;
        gameplayHud().openMatchResultPanel(panel);
    }
    if (GameAnalyticsScript::instance)
        GameAnalyticsScript::instance->customEvent(std::string("GameOverReason: ") +
                                                   nameOf(gameOverData.GameOverReason));
}

void GameplayManager::credit(const GameIsOver& data) {
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    BattleDetails* bd = BattleDetails::instance.get();
    // Without player data or battle details nothing is credited at all.
    if (!props || !bd) return;
    const GameMode mode = bd->gameMode;
    const int teamSize = bd->eachTeamPlayerCount;
    // Only wins in coins from friends, strangers and the tutorial's training battle are reported;
    // events and realtime are not.
    if (GameAnalyticsScript* ga = GameAnalyticsScript::instance.get(); ga && data.Coins > 0) {
        if (mode == GameMode::WithFriend) ga->friendlyBattleWon(data.Coins);
        else if (mode == GameMode::WithStranger || (mode == GameMode::Training && isTutorial)) ga->battleWon(data.Coins);
    }
    // Friendly and training battles keep "None" as the coin source.
    std::string coinItem = "None";
    if (mode == GameMode::WithStranger) coinItem = teamSizeItem(teamSize);
    else if (mode == GameMode::Event) coinItem = "Weekend_Event_Battle";
    else if (mode == GameMode::Realtime) coinItem = "Real_Time_Battle";
    props->increaseCoin(data.Coins, "Battle", coinItem);
    // XP labels differ from coin labels: an event with 2 per team files its coins under
    // "Weekend_Event_Battle" but its XP under "2vs2".
    std::string xpItem = teamSizeItem(teamSize);
    if (mode == GameMode::WithFriend) xpItem = "Friendly_Battle";
    else if (mode == GameMode::Realtime) xpItem = "Real_Time_Battle";
    // Both kinds of XP go in as one sum: 30 in the game and 50 for the result give a single
    // increase of 80.
    props->increaseXp(data.InGameXP + data.ResultXP, "Battle", xpItem);
}
