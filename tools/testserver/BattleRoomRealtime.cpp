#include "tools/testserver/BattleRoom.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

using namespace common::duneforge;

RealtimeData BattleRoom::realtimeSettings(const std::vector<std::int32_t>& shellIds) {
    RealtimeData d;
    d.WeaponsStaminaFactor = 0.05f;
    d.MaxStamina = 10;
    d.StaminaFillSpeed = 1;
    d.SwitchWeaponWait = 5;
    d.RealTimeWinCoin = 50;
    std::vector<std::int32_t> weapons(shellIds.begin(), shellIds.begin() + std::min<std::ptrdiff_t>(3, std::ssize(shellIds)));
    if (weapons.empty()) weapons.push_back(BotWeapon);
    d.Weapons = std::move(weapons);
    return d;
}

void BattleRoom::startRealtime() {
    // No turns: one endless "turn" whose serial stays, so the bot's timers run until the end.
    phase_ = Phase::Aiming;
    turnNumber_ = 1;
    ++turnSerial_;
    RealtimeBotMoveHelper helper;
    helper.BotId = bot_.playerId;
    helper.MovesSide = std::vector<std::int32_t>{-1, 1};
    helper.MovesTime = std::vector<std::int32_t>{RealtimeMoveTime, RealtimeMoveTime};
    RealtimeBotsMoves moves;
    moves.BotsMoves = std::vector<std::optional<RealtimeBotMoveHelper>>{helper};
    send(moves);
    afterInTurn(options_.botDelay + RealtimeBotFireEvery, &BattleRoom::realtimeBotShot);
    afterInTurn(RealtimeLength, &BattleRoom::realtimeTimeUp);
}

void BattleRoom::realtimeShoot(const PlayerShot& shot) {
    Shot s;
    s.shoots = std::vector<std::optional<PlayerShot>>{shot};
    send(s);
}

void BattleRoom::realtimeBotShot(std::uint64_t) {
    if (bot_.health <= 0) return;
    realtimeShoot(aimedBotShot());
    afterInTurn(RealtimeBotFireEvery, &BattleRoom::realtimeBotShot);
}

void BattleRoom::realtimeTimeUp(std::uint64_t) {
    platform::Log::infof("[testserver] room {}: the realtime battle's time is up", setup_.id);
    endTurn(); // on its last turn: the healthier side wins
}

void BattleRoom::broadcastDestructions(const BroadcastDestructionsArgs& args) {
    if (!realtime() || phase_ != Phase::Aiming) return;
    if (args.TankStateWithPosAndRots)
        for (const auto& s : *args.TankStateWithPosAndRots) {
            if (!s) continue;
            Tank* t = tankOf(s->PlayerID);
            if (!t) continue;
            // A report can take health and armor away, never give them back.
            if (std::isfinite(s->Health)) t->health = std::clamp(s->Health, 0.0f, t->health);
            if (std::isfinite(s->Armor)) t->armor = std::clamp(s->Armor, 0.0f, t->armor);
        }
    BroadcastDestructions shared;
    shared.Destructions = args.Destructions;
    shared.TurnNumber = turnNumber_;
    shared.TankStateWithPosAndRots = states();
    send(shared);
    if (healthShare(player_.side) <= 0 || healthShare(bot_.side) <= 0) endTurn();
}
