/*
 * Moves a tank along the ground and tells the server where it went. Four drivers share one step,
 * moveTankRightOrLeft: the player's held button, the replay of another player's reported move,
 * timed bot orders from the server, and the realtime bots' repeating pattern. Bot orders wait in
 * botMoves_ and advance in fixedUpdate; the other three run as frame routines whose handles let
 * them be stopped. Reports leave through send, which defers them until the connection is up.
 */
#include "battle/TankController.h"

#include "battle/BattleConnection.h"
#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/TankSoundController.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

using namespace common::duneforge;

namespace {

bool isRealtime() {
    return BattleDetails::instance && BattleDetails::instance->gameMode == GameMode::Realtime;
}

bool isTutorial() { return GameplayManager::instance && GameplayManager::instance->isTutorial; }

// The request may run later than this call, so callers capture their arguments by value. Without a
// connection, or without a service once connected, it is dropped.
void send(std::function<void(Holmgate::NewNetworkService&)> request) {
    BattleConnection* link = GameplayManager::connection;
    if (!link) return;
    link->doSomeThingAfterConnected([link, request = std::move(request)] {
        if (Holmgate::NewNetworkService* s = link->networkService()) request(*s);
    });
}

int localPlayerId() {
    if (GameplayManager::connection) return GameplayManager::connection->localPlayerId();
    return PlayerPropsManager::instance ? PlayerPropsManager::instance->getPlayer().id : 0;
}

float playerMotorLimit() {
    if (!PlayerPropsManager::instance) return 0;
    const auto* tank = PlayerPropsManager::instance->getPlayerCurrentTankData();
    return PlayerPropsManager::instance->getTankMotor(tank ? tank->MotorLevel : 0);
}

} // namespace

// ---- subscription ----

void TankController::onEnable() {
    // Without a service at this moment the tank hears no moves until it is enabled again.
    Holmgate::NewNetworkService* s = GameplayManager::connection ? GameplayManager::connection->networkService() : nullptr;
    if (!s) return;
    networkEvents_ = s->OnTankMoved.listen(this, &TankController::NetworkService_OnTankMoved);
    networkEvents_ += s->OnMoveBot.listen(this, &TankController::NetworkService_OnMoveBot);
}

void TankController::onDisable() { networkEvents_.reset(); }

// ---- one driving step ----

bool TankController::slopeRefuses(int side, float limit) const {
    // Only the uphill direction can be refused: a negative tilt blocks left, a positive one right.
    // With a limit of 30, left is refused at -30 already, right only above 30.
    const float tilt = getAngle();
    if (side < 0) return tilt < 0 && std::fabs(tilt) >= limit;
    if (side > 0) return tilt > 0 && tilt > limit;
    return false;
}

void TankController::moveTankRightOrLeft(int side, bool checkAngle) {
    if (checkAngle && PlayerPropsManager::instance &&
        slopeRefuses(side, PlayerPropsManager::instance->getTankMotor(botMotorUpgrade))) {
        platform::Log::info(side < 0 ? "cannot move left" : "cannot move right");
        showOrHideDustAndPlayMoveSound(false, 0);
        return;
    }
    const platform::Vector2 p = transform().position();
    const float probeX = p.x + probeDistance * static_cast<float>(side) * tankSpeed;
    // The ray starts at the fixed height 10 and reaches down to -40, so the tank's own height
    // plays no part in finding the ground ahead.
    const auto hit =
        platform::Physics2D::raycast({probeX, groundRayHeight}, {0, -1}, groundRayLength, groundLayerMask);
    // Over a gap the tank stays where it is; moveToIE recognises this as a stall.
    if (!hit) return;
    const platform::Vector2 goal{probeX, hit.point.y + tankYOffest};
    // The goal gives only the direction. The step's length is deltaTime * tankSpeed on flat ground
    // and slopes alike, so a climb covers less x.
    platform::Vector2 next = p + (goal - p).normalized() * (platform::Time::deltaTime() * tankSpeed);
    if (const GameplayManager* m = GameplayManager::instance.get()) {
        const float boxWidth = tankBoxCollider ? tankBoxCollider->size().x * transform().lossyScale().x : 0;
        // The lower bound of 0 keeps -half <= half, which std::clamp requires. With a half screen
        // of 9 and a box width of 0.7, x stays within -8.9 to 8.9.
        const float half = std::max(m->halfOfScreenSize.x - boxWidth / 7, 0.0f);
        next.x = std::clamp(next.x, -half, half);
    }
    transform().setPosition(next);
    // Bot moves run in the fixed step and must tilt the same on every client: no tween there.
    fitRotationWhileDriving(!checkAngle);
}

void TankController::fitRotationWhileDriving(bool tween) {
    // The ray follows the tank's own down, not the world's, from the position just set. If it
    // meets no ground the old tilt stays.
    const platform::Vector2 down = transform().up() * -1.0f;
    const auto hit = platform::Physics2D::raycast(transform().position(), down, groundRayLength, groundLayerMask);
    if (hit) turnTo(groundTilt(hit), tween);
}

void TankController::showOrHideDustAndPlayMoveSound(bool f, int forwardOrBackward) {
    if (platform::Transform* dust = transform().getChild(dustChild))
        if (auto* particles = dust->gameObject().getComponent<platform::ParticleSystem>()) {
            // The player's drive calls this on every frame, so particles already playing are not
            // started again.
            if (f && !particles->isPlaying()) particles->play();
            if (!f) particles->stop();
        }
    if (tankSoundController) tankSoundController->playOrPauseMoveSound(f, forwardOrBackward);
}

// ---- the player's drive ----

bool TankController::isMovingAllowed() const {
    if (health <= 0) return false;
    const GameplayManager* m = GameplayManager::instance.get();
    const bool locked = m && m->gameplayHud().areMoveAndShootButtonsLocked();
    // Outside the player's turn, or with the buttons locked, only realtime battles still allow
    // driving.
    if ((m && m->currentTurn != Turn::PLAYER) || locked) return isRealtime();
    return true;
}

void TankController::setMoveTankButtonStatePressed(int state) {
    // The old routines must end first, or two drives would step the tank in the same frame. State
    // 0 starts both again too: the drive ends the dust and the other sends a last report.
    stopMoveCoroutines();
    movePlayerTankCoroutine = startRoutine(movePlayerTankIE(state));
    sendTankMoveToServerCoroutine = startRoutine(sendTankMoveToServerIE(state));
}

void TankController::stopMoveCoroutines() {
    // Dust and sound are touched only if a local drive was running, because remote and bot moves
    // use the same ones.
    if (movePlayerTankCoroutine) {
        showOrHideDustAndPlayMoveSound(false, 0);
        stopRoutine(movePlayerTankCoroutine);
        movePlayerTankCoroutine = {};
    }
    if (sendTankMoveToServerCoroutine) {
        stopRoutine(sendTankMoveToServerCoroutine);
        sendTankMoveToServerCoroutine = {};
    }
}

platform::Routine TankController::movePlayerTankIE(int state) {
    for (;;) {
        if (!isMovingAllowed()) break;
        if (state == 0) {
            if (tankModel.isBot || tankModel.playerId == localPlayerId()) showOrHideDustAndPlayMoveSound(false, 0);
            break;
        }
        const bool realtime = isRealtime();
        if (!realtime && fuel <= 0) {
            showOrHideDustAndPlayMoveSound(false, 0);
            break;
        }
        // The player's slope limit is tested here, so the step below is called with checkAngle
        // false; that flag would apply the bot's motor instead.
        if (!isTutorial() && !realtime && slopeRefuses(state, playerMotorLimit())) {
            if (isPlayerTank() && GameplayManager::instance) GameplayManager::instance->gameplayHud().showLowMotorPanel();
            showOrHideDustAndPlayMoveSound(false, 0);
            break;
        }
        if (GameplayManager::instance) GameplayManager::instance->gameplayHud().playerTankMoved();
        moveTankRightOrLeft(state, false);
        if (isPlayerTank()) decreaseFuel();
        // Multiplying by the tank's side turns left and right into forward and backward: left (-1)
        // on side -1 gives 1, the forward clip.
        showOrHideDustAndPlayMoveSound(true, state * tankModel.side);
        co_await platform::nextFrame();
    }
    movePlayerTankCoroutine = {};
}

platform::Routine TankController::sendTankMoveToServerIE(int state) {
    // Holding a button for 2.5 seconds reports after 1 and 2 seconds; the release then replaces
    // this routine with one that skips the loop and reports at once.
    while (isMovingAllowed() && state != 0) {
        co_await platform::seconds(moveReportInterval);
        sendMoveReport();
    }
    sendMoveReport();
    // The drive leaves its loop without ending the dust when moving is no longer allowed, so it is
    // ended here.
    if (!isMovingAllowed()) showOrHideDustAndPlayMoveSound(false, 0);
    sendTankMoveToServerCoroutine = {};
}

void TankController::sendMoveReport() {
    MoveTankArgs args;
    // The position is read now, so a report that waits for the connection still carries the place
    // at the time of the call.
    const platform::Vector2 p = transform().position();
    args.Position = GameVector2(p.x, p.y);
    args.Rotation = transform().rotation();
    args.PlayerID = tankModel.playerId;
    args.IsBot = tankModel.isBot;
    send([args](Holmgate::NewNetworkService& s) { s.SendTankMoved(args); });
}

// ---- other players' moves ----

void TankController::NetworkService_OnTankMoved(const TankMoved& data) {
    // The player's own tank has already moved locally, so its echo is ignored.
    if (tankModel.playerId != data.PlayerID || isPlayerTank()) return;
    if (!GameplayManager::instance || !GameplayManager::instance->findTankByPlayerId(data.PlayerID)) {
        platform::Log::info("No tank with id: " + std::to_string(data.PlayerID));
        return;
    }
    if (!data.Position) return;
    const platform::Vector2 p = transform().position();
    if (data.Position->x == p.x && data.Position->y == p.y) return;
    // Only the reported x steers the replay; height and tilt come from the local ground.
    const int dir = data.Position->x >= p.x ? 1 : -1;
    showOrHideDustAndPlayMoveSound(true, tankModel.side * dir);
    // A newer report replaces the replay in progress, which continues from wherever the tank has
    // got to.
    if (newMoveCoroutine) stopRoutine(newMoveCoroutine);
    newMoveCoroutine = startRoutine(moveToIE(data.Position->x, dir));
}

platform::Routine TankController::moveToIE(float targetX, int dir) {
    for (;;) {
        const float before = transform().position().x;
        moveTankRightOrLeft(dir, false);
        // The step comes before the test, so the tank may end slightly past the target. Going left
        // from 3 to 2.98 gives -0.02 * -1 = 0.02, which is progress; held at the screen edge the
        // product is 0.
        const float x = transform().position().x;
        // A target beyond the band or over a gap is never reached: stop where the tank stalls.
        const bool stalled = (x - before) * static_cast<float>(dir) <= 0;
        if (stalled || (dir > 0 ? x >= targetX : x <= targetX)) break;
        co_await platform::nextFrame();
    }
    showOrHideDustAndPlayMoveSound(false, 0);
    newMoveCoroutine = {};
}

// ---- the server's bot moves ----

void TankController::NetworkService_OnMoveBot(const MoveBot& data) {
    if (!tankModel.isBot || tankModel.playerId != data.BotID) return;
    // An order with no time left to drive is answered at once from the current place.
    if (data.MoveTime > 0) {
        showOrHideDustAndPlayMoveSound(true, data.Side);
        // Orders do not wait for one another: each fixed step advances all the entries in the
        // list.
        botMoves_.push_back({data.Side, data.MoveTime, data.Tag});
        return;
    }
    moveBotTag = data.Tag.value_or("");
    sendBotMoveIsFinished();
}

void TankController::fixedUpdate() {
    // Server bot moves advance in the physics step, so every client drives a bot the same distance.
    for (size_t i = 0; i < botMoves_.size();) {
        BotMove& move = botMoves_[i];
        // Time runs down even when the slope refuses the step, so a stuck bot still finishes and
        // reports. With a fixed step of 0.02, a move of 0.05 takes three steps.
        move.timeLeft -= platform::Time::fixedDeltaTime();
        moveTankRightOrLeft(move.side, true);
        if (move.timeLeft > 0) {
            ++i;
            continue;
        }
        // The tag is taken before the erase, which invalidates the reference. The index then
        // stays, as the next entry has slid into its place.
        moveBotTag = move.tag.value_or("");
        botMoves_.erase(botMoves_.begin() + static_cast<std::ptrdiff_t>(i));
        showOrHideDustAndPlayMoveSound(false, 0);
        sendBotMoveIsFinished();
    }
}

void TankController::sendBotMoveIsFinished() {
    BotMoveIsFinishedArgs args;
    const platform::Vector2 p = transform().position();
    args.BotID = tankModel.playerId;
    args.Position = GameVector2(p.x, p.y);
    args.Rotation = transform().rotation();
    args.Tag = moveBotTag;
    send([args](Holmgate::NewNetworkService& s) { s.SendBotMoveIsFinished(args); });
}

// ---- the realtime bots' drive ----

void TankController::startBotRealtimeMove(std::vector<int> movesSide, std::vector<int> movesTime) {
    realtimeBotMoveCor = startRoutine(realtimeBotMoveIE(std::move(movesSide), std::move(movesTime)));
}

void TankController::stopRealtimeMove() {
    if (realtimeBotMoveCor) stopRoutine(realtimeBotMoveCor);
    realtimeBotMoveCor = {};
}

platform::Routine TankController::realtimeBotMoveIE(std::vector<int> movesSide, std::vector<int> movesTime) {
    // Entries without a partner are ignored, and an empty pattern must return before the modulo by
    // count. Sides {1, -1, 1} with times {2, 1} drive right for 2 seconds, pause, go left for 1,
    // pause and repeat until the tank's health is gone.
    const size_t count = std::min(movesSide.size(), movesTime.size());
    if (count == 0) co_return;
    for (size_t counter = 0;; ++counter) {
        if (health <= 0) co_return;
        const size_t i = counter % count;
        float driven = 0;
        while (driven < static_cast<float>(movesTime[i])) {
            if (health <= 0) co_return;
            moveTankRightOrLeft(movesSide[i], false);
            driven += platform::Time::deltaTime();
            co_await platform::nextFrame();
        }
        co_await platform::seconds(realtimeMovePause);
    }
}
