/*
 * Drives a battle scene from the server's messages. A turn message applies the tank states,
 * switches the side and restarts the countdown; a shot message fires the listed tanks and starts
 * the loop that keeps them in place. Outgoing shots and end-of-shot reports pass through send(),
 * which waits for the connection. Player, teammates and enemies are shared by nearly all of this,
 * and an empty ref or an object without a TankController is skipped. The connection must be set
 * before the manager is enabled, or no battle event reaches it.
 */
#include "battle/GameplayManager.h"

#include "battle/BattleConnection.h"
#include "battle/BattleDetails.h"
#include "battle/GroundHelper.h"
#include "battle/PlayerController.h"
#include "battle/TankController.h"
#include "battle/TankTemplate.h"
#include "battle/TankView.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/Utility.h"
#include "net/NewNetworkService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/PreferenceStore.h"
#include "platform/terrain/DestructibleGround.h"
#include "platform/tween/Tweening.h"

using namespace common::duneforge;

platform::Ref<GameplayManager> GameplayManager::instance;
BattleConnection* GameplayManager::connection = nullptr;

namespace {

const GameDetails& details() {
    // Used while there is no resources holder; static, so the returned reference stays valid.
    static const GameDetails defaults;
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

BattleDetails* battleDetails() { return BattleDetails::instance.get(); }

bool isRealtime() {
    return battleDetails() && battleDetails()->gameMode == GameMode::Realtime;
}

// One shared screen that does nothing, so callers of gameplayHud() need no null check.
GameplayHud& nullHud() {
    static GameplayHud none;
    return none;
}

// Without a position the tank stays where it is, but the rotation is still applied.
void placeTank(TankController& tank, const std::optional<GameVector2>& position, float rotation) {
    if (position) tank.transform().setPosition({position->x, position->y});
    tank.transform().setRotation(rotation);
}

} // namespace

GameplayManager::GameplayManager() = default;

GameplayHud& GameplayManager::gameplayHud() const { return hud ? *hud : nullHud(); }

void GameplayManager::awake() {
    instance = this;
    TankTemplate::registerBuilder();
    // A missing preference counts as phase 1. With 3 tutorial phases, phases 1 to 3 are the
    // tutorial and phase 4 is a normal battle.
    const int phase = platform::PreferenceStore::current().getInt("currentTutorialPhase", 1);
    isTutorial = phase < details().tutorialPhases + 1;
}

void GameplayManager::onDestroy() {
    // A newer manager may already have taken over, and its entry must not be cleared by the old
    // one.
    if (instance.get() == this) instance.reset();
}

void GameplayManager::onEnable() {
    // The service is looked up only here, so one that appears later is not listened to until the
    // manager is enabled again.
    Holmgate::NewNetworkService* s = connection ? connection->networkService() : nullptr;
    if (!s) return;
    using G = GameplayManager;
    // All listeners gather in one subscription, which lets onDisable drop them with a single
    // reset.
    networkEvents_ = s->OnReconnectDataReady.listen(this, &G::NetworkService_OnReconnectDataReady);
    networkEvents_ += s->OnTurnChanged.listen(this, &G::NetworkService_OnTurnChanged);
    networkEvents_ += s->OnGameIsOver.listen(this, &G::NetworkService_OnGameIsOver);
    networkEvents_ += s->OnShot.listen(this, &G::NetworkService_OnShot);
    networkEvents_ += s->OnResigned.listen(this, &G::NetworkService_OnResigned);
    networkEvents_ += s->OnGameplayOtherInfo.listen(this, &G::NetworkService_OnGameplayOtherInfo);
    networkEvents_ += s->OnInGameLootboxTaken.listen(this, &G::NetworkService_OnInGameLootboxTaken);
    networkEvents_ += s->OnOpponentDisconnected.listen(this, &G::NetworkService_OnOpponentDisconnected);
    networkEvents_ += s->OnBroadcastDestructions.listen(this, &G::NetworkService_OnBroadcastDestructions);
}

void GameplayManager::onDisable() { networkEvents_.reset(); }

// The request may run much later, so it must own its data: callers capture their arguments by
// value and nothing here captures the manager. The local pointer ties it to the connection current
// at the call, and the service is looked up again when the request runs because it may be gone by
// then.
void GameplayManager::send(std::function<void(Holmgate::NewNetworkService&)> request) {
    if (!connection) return;
    BattleConnection* link = connection;
    link->doSomeThingAfterConnected([link, request = std::move(request)] {
        if (Holmgate::NewNetworkService* s = link->networkService()) request(*s);
    });
}

// ---- turn cycle ----

void GameplayManager::NetworkService_OnTurnChanged(const TurnChanged& data) {
    Utility::printInDebugText("OnTurnChanged " + std::to_string(data.TurnNumber));
    // The loop started by the last shot must stop before the server's places are applied, or it
    // could move the tanks again. The emptied handle lets the next shot start a new loop.
    if (fixTanksPositionAndRotationCoroutine) {
        platform::Log::info("Stoped fixing tanks position and rotation");
        stopRoutine(fixTanksPositionAndRotationCoroutine);
        fixTanksPositionAndRotationCoroutine = {};
    }
    // Cuts belong to one turn; any left here would be reported again with the next turn's shots.
    currentTurnDestructions.clear();
    remainingTurnsCount = data.TurnNumber;
    gameplayHud().setTurnsNumber(data.TurnNumber);
    setTanksState(data.TankStates);
    BattleDetails* bd = battleDetails();
    // Runs after setTanksState because teammateIsAlive reads the new health. A dead tank explodes
    // now only if its team fights on; when the whole team is dead, showBattleResult explodes it.
    // Battles of one against one skip this.
    if (bd && bd->eachTeamPlayerCount > 1 && data.TankStates) {
        for (const auto& s : *data.TankStates) {
            if (!s || s->Health > 0) continue;
            TankController* tank = findTankByPlayerId(s->PlayerID);
            if (tank && teammateIsAlive(tank->tankModel.teamId)) tank->explodeTank();
        }
    }
    if (!isFirstTurnChange) {
        Utility::printInDebugText("isFirstTurnChange");
        // Despite its name it is true once the first turn has arrived, which keeps the start
        // transition from playing again.
        isFirstTurnChange = true;
        gameplayHud().playMatchStartTransitionEnd();
        startRoutine(waitBeforeBattleStartsIE());
        if (player)
            if (auto* tank = player->getComponent<TankController>()) tank->setTankInitialInput();
    }
    // The message names a side, not a player: with the local side 1, Turn 1 gives PLAYER and Turn
    // 0 gives ENEMY. Side 0 is assumed without battle details.
    const int playerSide = bd ? bd->player.side : 0;
    changeTurn(playerSide != data.Turn ? Turn::ENEMY : Turn::PLAYER);
    tutorialChat(17);
}

void GameplayManager::changeTurn(Turn turn) {
    tikTakPlayed = false;
    // Must come before setTurn, while currentTurn still names the turn that ends. Since
    // currentTurn starts as ENEMY, the first change of a battle can report an enemy shot that
    // never happened.
    if (currentTurn == Turn::ENEMY)
        gameplayHud().enemyShotEnded();
    else
        gameplayHud().playerShotEnded();
    setTurn(turn);
}

void GameplayManager::setTurn(Turn turn) {
    thisTurnShootsCount = 0;
    auto refill = [](const platform::Ref<platform::GameObject>& o) {
        if (!o) return;
        if (auto* tank = o->getComponent<TankController>())
            if (TankView* v = tank->view()) v->fillTurnTimer();
    };
    // Refills the timers of the side that now waits; the side on turn has its own driven by
    // startTimerIE.
    if (turn == Turn::PLAYER) {
        for (const auto& e : enemies) refill(e);
    } else {
        for (const auto& t : teammates) refill(t);
        refill(player);
    }
    // Set before the countdown starts, because the routine reads it to choose whose timers to
    // show.
    currentTurn = turn;
    gameplayHud().setDownPanelButtonsState(turn);
    // Two countdowns would both lower timerNumber, so the old one goes first.
    if (turnTimerCoroutine) stopRoutine(turnTimerCoroutine);
    turnTimerCoroutine = startRoutine(startTimerIE());
    TankController* own = player ? player->getComponent<TankController>() : nullptr;
    if (turn == Turn::PLAYER) {
        // A dead player still sees the team's turns, but gets neither aiming helpers nor fuel.
        if (own && own->health > 0) {
            gameplayHud().showOrHideAimingHelpers(true);
            own->resetFuel();
        } else {
            gameplayHud().showOrHideAimingHelpers(false);
        }
    } else {
        gameplayHud().showOrHideAimingHelpers(false);
        // A click left over from the player's turn must not count in the next one.
        if (player)
            if (auto* pc = player->getComponent<PlayerController>()) pc->shootClicked = false;
    }
    createAndRemoveInGameLootbox();
    createAndRemoveDamageDoubler();
}

platform::Routine GameplayManager::startTimerIE() {
    if (battleEnded) co_return;
    const GameDetails& gd = details();
    timerNumber = gd.turnTime;
    float factor = 1;
    // Turbo speeds up the clock instead of shortening the number: with a turn time of 20 and a
    // turbo time of 10 the factor is 2, so 20 shown seconds pass in 10. The check avoids a
    // division by zero. Training changes only the start value below, not this factor.
    if (gd.turboModeData && gd.turboModeData->turboModeTurnTime > 0)
        factor = gd.turnTime / static_cast<float>(gd.turboModeData->turboModeTurnTime);
    turboModeTurnTimeFactor = factor;
    if (battleDetails() && battleDetails()->gameMode == GameMode::Training) timerNumber = gd.trainingTurnTime;
    auto showOn = [](const platform::Ref<platform::GameObject>& o, float t) {
        if (!o) return;
        if (auto* tank = o->getComponent<TankController>())
            if (TankView* v = tank->view()) v->setTurnTimer(t);
    };
    while (timerNumber > 0) {
        const float t = timerNumber;
        // Ticking starts once per turn, below 4 seconds; changeTurn clears the flag.
        if (t < 4 && !tikTakPlayed) {
            tikTakPlayed = true;
            playTikTak();
        }
        if (currentTurn == Turn::ENEMY) {
            for (const auto& e : enemies) showOn(e, t);
        } else {
            for (const auto& m : teammates) showOn(m, t);
            showOn(player, t);
            // Flashing starts a second before the ticking: at 4.5 the button flashes but nothing
            // ticks yet.
            gameplayHud().crossFadeShootButton(t < 5 ? "ShootBTN_Flash" : "ShootBTN_Def");
        }
        gameplayHud().setTurnTimerText(t);
        // Read every frame, so turbo mode switched during a turn takes effect without restarting
        // the countdown.
        const float speed = gameplayHud().isTurboMode() ? static_cast<float>(turboModeTurnTimeFactor) : 1.0f;
        timerNumber = t - platform::Time::deltaTime() * speed;
        co_await platform::nextFrame();
    }
    // Reached only when the time ran out, since a stopped routine does not get here. It locks the
    // buttons but leaves currentTurn alone; the next turn comes from the server.
    if (currentTurn == Turn::PLAYER) {
        gameplayHud().setDownPanelButtonsStateToLocked();
        auto& prefs = platform::PreferenceStore::current();
        // Stored at the first timeout, so the hint shows once per stored preferences and not once
        // per battle.
        if (prefs.getInt("turnTimeTutorial", 0) == 0) {
            prefs.setInt("turnTimeTutorial", 1);
            gameplayHud().showTurnTimeTutorial();
        }
        if (GameAnalyticsScript::instance)
            GameAnalyticsScript::instance->customEvent(gameplayHud().isTurboMode() ? "EndTurnTime:TurboMode"
                                                                                 : "EndTurnTime:NormalMode");
    }
    // The finished routine clears its own handle so that nobody tries to stop it later.
    turnTimerCoroutine = {};
}

void GameplayManager::stopTurnTimer() {
    if (tikTakAudioSource) tikTakAudioSource->pause();
    if (turnTimerCoroutine) {
        stopRoutine(turnTimerCoroutine);
        turnTimerCoroutine = {};
    }
    // Only the side on turn has running watches. The player is not in the teammates list and needs
    // the extra call below.
    const auto& side = currentTurn == Turn::ENEMY ? enemies : teammates;
    auto watch = [](const platform::Ref<platform::GameObject>& o) {
        if (!o) return;
        if (auto* tank = o->getComponent<TankController>())
            if (TankView* v = tank->view()) v->SetWatchAnimator(0);
    };
    for (const auto& o : side) watch(o);
    if (currentTurn == Turn::PLAYER) watch(player);
}

void GameplayManager::playTikTak() {
    if (tikTakAudioSource) tikTakAudioSource->play();
}

// ---- shots ----

void GameplayManager::SendShoot(int shellId, int power, float angle, float x, float y, float z) {
    ShootArgs args;
    args.Weapon = shellId;
    args.Angle = angle;
    args.Power = static_cast<float>(power);
    args.Position = GameVector2(x, y);
    args.Rotation = z;
    send([args](Holmgate::NewNetworkService& s) { s.SendShoot(args); });
}

void GameplayManager::NetworkService_OnShot(const Shot& data) {
    const bool realtime = isRealtime();
    gameplayHud().setDownPanelButtonsStateToLocked();
    if (!realtime) gameplayHud().showOrHideAimingHelpers(false);
    // The number checkIfEveryTanksShotIsFinished compares against, so it is set before any tank
    // fires.
    thisTurnShootsCount = data.shoots ? static_cast<int>(data.shoots->size()) : 0;
    const int localId = connection ? connection->localPlayerId() : 0;
    if (data.shoots) {
        for (const auto& entry : *data.shoots) {
            if (!entry) continue;
            TankController* tank = findTankByPlayerId(entry->PlayerID);
            if (!tank) continue;
            // A move still running would carry the tank away from the place the server gives for
            // the shot.
            tank->stopMoveCoroutines();
            // In realtime the tanks keep moving, so each fires from where it stands locally.
            if (!realtime) placeTank(*tank, entry->Position, entry->Rotation);
            tank->setSelectedShell(entry->Weapon);
            tank->setInputs(entry->Power, entry->Angle, false);
            tank->shoot();
            // Only the echo of the player's own shot, in the player's turn, counts as having
            // fired.
            if (!realtime && entry->PlayerID == localId && currentTurn == Turn::PLAYER) gameplayHud().afterShoot();
        }
    }
    // A second shot message in the same turn finds the loop running and must not start another.
    if (!fixTanksPositionAndRotationCoroutine) fixTanksPositionAndRotationCoroutine = startRoutine(fixLoopIE());
}

platform::Routine GameplayManager::fixLoopIE() {
    // Has no end of its own; NetworkService_OnTurnChanged stops it.
    for (;;) {
        fixTanksPosition();
        co_await platform::seconds(fixLoopInterval);
    }
}

void GameplayManager::tellServerThatShotIsFinished(int playerId, int turnThatShotHappened) {
    if (isRealtime()) return;
    // Rotations are settled before tankStates reads them for the report.
    fixTanksRotation();
    ShotIsFinishedArgs args;
    args.TankID = playerId;
    args.TankStates = tankStates(true);
    // The list is not emptied here, so a later report in the same turn carries the earlier cuts
    // too. The copy only wraps each cut in the optional the message expects.
    std::vector<std::optional<Destruction>> cuts(currentTurnDestructions.begin(), currentTurnDestructions.end());
    args.Destructions = std::move(cuts);
    // Passed in by the caller because remainingTurnsCount may have moved on while the shell was
    // flying.
    args.TurnNumber = turnThatShotHappened;
    send([args](Holmgate::NewNetworkService& s) { s.SendShotIsFinished(args); });
}

// Counts the living tanks of the side on turn whose shot is over. With 2 shots expected and 1
// finished it returns false; with none expected and none finished, 0 equals 0 and it returns true.
bool GameplayManager::checkIfEveryTanksShotIsFinished() const {
    int count = 0;
    auto finished = [](const platform::Ref<platform::GameObject>& o) {
        if (!o) return false;
        auto* tank = o->getComponent<TankController>();
        return tank && tank->health > 0 && tank->tankShotIsFinished;
    };
    if (currentTurn == Turn::ENEMY) {
        for (const auto& e : enemies) count += finished(e);
    } else {
        count += finished(player);
        for (const auto& t : teammates) count += finished(t);
    }
    return count == thisTurnShootsCount;
}

GameplayManager::TankStates GameplayManager::tankStates(bool rotationForServer) const {
    TankStates states;
    for (TankController* tank : getAllTanks()) {
        TankStateWithPosAndRot s;
        s.PlayerID = tank->tankModel.playerId;
        const platform::Vector2 p = tank->transform().position();
        s.Position = GameVector2(p.x, p.y);
        // The server gets the rotation the tank keeps for reporting, which can differ from the one
        // on screen.
        s.Rotation = rotationForServer ? tank->rotationForTellingServer : tank->transform().rotation();
        s.Health = tank->health;
        s.Armor = tank->armor;
        states.emplace_back(s);
    }
    return states;
}

TankController* GameplayManager::findTankOrLog(int playerId) const {
    TankController* tank = findTankByPlayerId(playerId);
    if (!tank) platform::Log::info("No tank with id: " + std::to_string(playerId));
    return tank;
}

// Without a list nothing changes. Empty entries and unknown ids are skipped, and a tank without a
// sent position keeps its place but still takes health, armor and rotation.
void GameplayManager::setTanksState(const std::optional<TankStates>& states, bool tweenRotation) {
    if (!states) return;
    for (const auto& s : *states) {
        if (!s) continue;
        TankController* tank = findTankOrLog(s->PlayerID);
        if (!tank) continue;
        tank->setHealth(s->Health, true);
        tank->setArmor(s->Armor, true);
        if (s->Position) tank->transform().setPosition({s->Position->x, s->Position->y});
        if (tweenRotation)
            platform::Tweening::rotate(tank->transform(), s->Rotation, 0.2f);
        else
            tank->transform().setRotation(s->Rotation);
    }
}

bool GameplayManager::teammateIsAlive(int teamId) const {
    const int playerTeam = battleDetails() ? battleDetails()->player.teamId : 0;
    auto alive = [](const platform::Ref<platform::GameObject>& o) {
        if (!o) return false;
        auto* tank = o->getComponent<TankController>();
        return tank && tank->health > 0;
    };
    // Any team other than the player's is looked up among the enemies, so an unknown id is
    // answered for them.
    if (teamId == playerTeam) {
        if (alive(player)) return true;
        for (const auto& t : teammates)
            if (alive(t)) return true;
        return false;
    }
    for (const auto& e : enemies)
        if (alive(e)) return true;
    return false;
}

void GameplayManager::fixTanksPosition() {
    for (TankController* t : getAllTanksInFixOrder()) t->fixPosition(true);
}

void GameplayManager::fixTanksRotation() {
    for (TankController* t : getAllTanksInFixOrder()) t->fixRotation(true);
}

// The player comes last here and first in getAllTanks, so enemies are fixed before anyone else.
std::vector<TankController*> GameplayManager::getAllTanksInFixOrder() const {
    std::vector<TankController*> out;
    auto add = [&out](const platform::Ref<platform::GameObject>& o) {
        if (o)
            if (auto* t = o->getComponent<TankController>()) out.push_back(t);
    };
    for (const auto& e : enemies) add(e);
    for (const auto& t : teammates) add(t);
    add(player);
    return out;
}

// The pointers are good for immediate use only; a routine that waits must keep Refs, as
// showBattleResult does for the losers.
std::vector<TankController*> GameplayManager::getAllTanks() const {
    std::vector<TankController*> out;
    auto add = [&out](const platform::Ref<platform::GameObject>& o) {
        if (o)
            if (auto* t = o->getComponent<TankController>()) out.push_back(t);
    };
    add(player);
    for (const auto& e : enemies) add(e);
    for (const auto& t : teammates) add(t);
    return out;
}

TankController* GameplayManager::findTankByPlayerId(int playerId) const {
    for (TankController* t : getAllTanks())
        if (t->tankModel.playerId == playerId) return t;
    return nullptr;
}

int GameplayManager::getNumberOfBots() const {
    int bots = 0;
    for (TankController* t : getAllTanks()) bots += t->tankModel.isBot;
    return bots;
}

void GameplayManager::tutorialChat(int turnToShow) {
    if (!isTutorial || turnToShow != remainingTurnsCount) return;
    if (enemies.empty() || !enemies.front()) return;
    auto* enemy = enemies.front()->getComponent<TankController>();
    if (!enemy) return;
    // With turnToShow 17 and 17 turns left, the first enemy says item 10; for 16 it is item 22.
    // Other turns give 0 and stay silent.
    const int chatItem = turnToShow == 17 ? 10 : turnToShow == 16 ? 22 : 0;
    if (chatItem == 0) return;
    if (TankView* v = enemy->view()) v->onChatRecieved(enemy->tankModel.playerId, chatItem);
}
