/*
 * Handles cuts in the battle ground and the events that change who is still playing: resigning,
 * disconnecting, reconnecting and pausing the application. Cuts queued by addDestruction are sent
 * in batches by broadcastLoopIE, while cuts that arrive in messages go through stampAll to
 * stampGround, which logs each one in stampedCuts. A reconnect answer is compared with that log,
 * so only the cuts absent from it are stamped.
 */
#include "battle/BattleConnection.h"
#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "data/GameResourcesHolder.h"
#include "data/IsoDateTime.h"
#include "data/Utility.h"
#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/terrain/DestructibleGround.h"
#include "protocol/formatters/FiniteValues.h"

#include <cmath>

using namespace common::duneforge;

namespace {

const GameDetails& gameDetails() {
    static const GameDetails defaults;
    // The defaults are static because the function returns a reference, which must outlive the
    // call.
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

bool realtimeMode() {
    return BattleDetails::instance && BattleDetails::instance->gameMode == GameMode::Realtime;
}

} // namespace

// ---- ground cuts ----

void GameplayManager::stampGround(platform::Vector2 position, platform::Vector2 deformerSize) {
    stampGround(position, deformerSize, remainingTurnsCount);
}

void GameplayManager::stampGround(platform::Vector2 position, platform::Vector2 deformerSize, int turn) {
    platform::DestructibleGround::cutEllipseAll(position, deformerSize, groundLayerMask);
    // A strip as wide as the crater and 10 high, shifted up by 5, removes ground over the ellipse
    // as well, so a hit leaves no roof within that reach.
    platform::DestructibleGround::cutRectangleAll(position + platform::Vector2{0, 5}, {deformerSize.x, 10},
                                                  groundLayerMask);
    handledDestructions.push_back(turn);
    // Reconnecting compares cuts by position and size, so a cut missing from this list would be
    // stamped a second time.
    stampedCuts.push_back({position, deformerSize});
}

// Only queues the cut and does not touch the ground. The second list is emptied at each broadcast,
// which leaves the first one alone.
void GameplayManager::addDestruction(const Destruction& destruction) {
    currentTurnDestructions.push_back(destruction);
    currentTurnDestructionsForBroadcasting.push_back(destruction);
}

platform::Routine GameplayManager::broadcastLoopIE() {
    for (;;) {
        co_await platform::seconds(gameDetails().broadcastDestructionsWait);
        if (currentTurnDestructionsForBroadcasting.empty()) continue;
        BroadcastDestructionsArgs args;
        args.TankStateWithPosAndRots = tankStates(false);
        std::vector<std::optional<Destruction>> cuts(currentTurnDestructionsForBroadcasting.begin(),
                                                     currentTurnDestructionsForBroadcasting.end());
        args.Destructions = std::move(cuts);
        // Emptied after the copy and before the next wait, so a cut queued later goes into the
        // next batch and none is sent twice.
        currentTurnDestructionsForBroadcasting.clear();
        send([args](Holmgate::NewNetworkService& s) { s.SendBroadcastDestructions(args); });
    }
}

void GameplayManager::stampAll(const std::vector<std::optional<Destruction>>& cuts, int turn) {
    for (const auto& d : cuts) {
        if (!d) continue;
        const GameVector2 p = d->Position.value_or(GameVector2{});
        const GameVector2 s = d->Size.value_or(GameVector2{});
        stampGround({p.x, p.y}, {s.x, s.y}, turn);
    }
}

// matched holds one flag for each cut that was in stampedCuts before the answer was read, and is
// shared by all its turns. A stamped cut can account for one entry only: with one cut at (3, 1)
// and two equal entries there, the first entry is matched and the second is stamped.
void GameplayManager::stampMissed(const std::vector<std::optional<Destruction>>& cuts, int turn,
                                  std::vector<bool>& matched) {
    // A cut read back from the wire is the same cut when it lies within this of one made here.
    constexpr float sameCut = 1e-3f;
    auto close = [](platform::Vector2 a, platform::Vector2 b) {
        return std::fabs(a.x - b.x) <= sameCut && std::fabs(a.y - b.y) <= sameCut;
    };
    std::vector<std::optional<Destruction>> missed;
    for (const auto& d : cuts) {
        if (!d) continue;
        const GameVector2 p = d->Position.value_or(GameVector2{});
        const GameVector2 s = d->Size.value_or(GameVector2{});
        bool made = false;
        // Bounded by matched and not by stampedCuts, which grows as earlier turns stamp their
        // missing cuts.
        for (size_t i = 0; i < matched.size() && !made; ++i) {
            const StampedCut& c = stampedCuts[i];
            if (matched[i] || !close(c.position, {p.x, p.y}) || !close(c.size, {s.x, s.y})) continue;
            matched[i] = made = true;
        }
        if (!made) missed.push_back(d);
    }
    // Filed under the entry's own turn, so a later reconnect does not stamp them again.
    stampAll(missed, turn);
}

void GameplayManager::NetworkService_OnBroadcastDestructions(const BroadcastDestructions& data) {
    if (!MessagePack::FiniteValues::accepted(data, "BroadcastDestructions")) return;
    // Cuts apply in every game mode, while the tank states below are used in realtime only.
    if (data.Destructions) stampAll(*data.Destructions, remainingTurnsCount);
    if (!realtimeMode() || !data.TankStateWithPosAndRots) return;
    for (const auto& s : *data.TankStateWithPosAndRots) {
        if (!s) continue;
        TankController* tank = findTankOrLog(s->PlayerID);
        if (!tank) continue;
        tank->setHealth(s->Health, true);
        tank->setArmor(s->Armor, true);
        if (s->Armor <= 0 && s->Health <= 0) tank->explodeTank();
    }
}

// ---- resign, disconnect, reconnect, pause ----

void GameplayManager::NetworkService_OnResigned(const Resigned& data) { tankResigned(data.PlayerID); }

void GameplayManager::tankResigned(int playerId) {
    TankController* tank = findTankByPlayerId(playerId);
    if (!tank) return;
    tank->setArmor(0, true);
    tank->setHealth(0, true);
    tank->explodeTank();
    gameplayHud().showTankResign(tank->tankModel.nickname);
}

void GameplayManager::NetworkService_OnOpponentDisconnected(const OpponentDisconnected& data) {
    tankDisconneced(data.PlayerID);
}

// Unlike a resignation, this does not call explodeTank. For the local player it also schedules the
// return to the menu, unless the battle has already ended.
void GameplayManager::tankDisconneced(int playerId) {
    TankController* tank = findTankByPlayerId(playerId);
    if (!tank) return;
    tank->setArmor(0, false);
    tank->setHealth(0, false);
    const bool itsMe = connection && playerId == connection->localPlayerId();
    gameplayHud().showTankDisconneced(tank->tankModel.nickname, itsMe);
    if (itsMe && !battleEnded) invoke([] { Utility::loadScene(Utility::menuSceneName); }, menuAfterOwnDisconnect);
}

void GameplayManager::NetworkService_OnReconnectDataReady(const ReconnectRes& data) {
    if (!MessagePack::FiniteValues::accepted(data, "ReconnectRes")) return;
    if (!data.result) {
        // A refused reconnect is handled as the local player's own disconnect, menu return
        // included.
        if (connection) tankDisconneced(connection->localPlayerId());
        return;
    }
    setTanksState(data.TankStateWithPosAndRots, false);
    if (!data.Destructions) return;
    std::vector<bool> matched(stampedCuts.size(), false);
    for (const auto& [turn, cuts] : *data.Destructions) {
        if (cuts) stampMissed(*cuts, turn, matched);
    }
}

void GameplayManager::onApplicationPause(bool paused) {
    const platform::DateTime now = platform::Time::utcNow();
    if (paused) {
        applicationPauseTime = now;
        paused_ = true;
        platform::Log::info("Application paused at " + IsoDateTime::format(now, platform::TimeSpan(0)));
        return;
    }
    platform::Log::info("Application resumed at " + IsoDateTime::format(now, platform::TimeSpan(0)));
    // A resume without a recorded pause stops here, since applicationPauseTime would be unset or
    // left from an earlier pause.
    if (!paused_) return;
    paused_ = false;
    // The pause must be strictly longer than the limit: with appPauseDcTime at 30, exactly 30
    // seconds passes and 31 sends the kick.
    if (applicationPauseTime + platform::TimeSpan::fromSeconds(gameDetails().appPauseDcTime) < now) {
        platform::Log::info("SendKickPlayer");
        send([](Holmgate::NewNetworkService& s) { s.SendKickPlayer(); });
    }
}
