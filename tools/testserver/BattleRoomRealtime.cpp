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
    // Every bot drives to and fro; in a team room every other one sets off the other way, so they part.
    RealtimeBotsMoves moves;
    moves.BotsMoves = std::vector<std::optional<RealtimeBotMoveHelper>>{};
    const std::vector<Tank*> bots = allBots();
    for (std::size_t k = 0; k < bots.size(); ++k) {
        const std::int32_t first = k % 2 == 0 ? -1 : 1;
        RealtimeBotMoveHelper helper;
        helper.BotId = bots[k]->playerId;
        helper.MovesSide = std::vector<std::int32_t>{first, -first};
        helper.MovesTime = std::vector<std::int32_t>{RealtimeMoveTime, RealtimeMoveTime};
        moves.BotsMoves->emplace_back(helper);
    }
    send(moves);
    realtimeBotSlot_ = 0;
    afterInTurn(options_.botDelay + realtimeBotShotGap(), &BattleRoom::realtimeBotShot);
    afterInTurn(RealtimeLength, &BattleRoom::realtimeTimeUp);
}

void BattleRoom::realtimeShoot(const PlayerShot& shot) {
    Shot s;
    s.shoots = std::vector<std::optional<PlayerShot>>{shot};
    send(s);
}

double BattleRoom::realtimeBotShotGap() { return RealtimeBotFireEvery / static_cast<double>(allBots().size()); }

void BattleRoom::realtimeBotShot(std::uint64_t) {
    // The bots fire in turn, each once every RealtimeBotFireEvery seconds; a dead bot's slot stays empty.
    const std::vector<Tank*> bots = allBots();
    if (std::none_of(bots.begin(), bots.end(), [](const Tank* t) { return t->health > 0; })) return;
    const Tank& shooter = *bots[realtimeBotSlot_ % bots.size()];
    ++realtimeBotSlot_;
    if (shooter.health > 0) realtimeShoot(aimedShot(shooter, targetOf(shooter)));
    afterInTurn(realtimeBotShotGap(), &BattleRoom::realtimeBotShot);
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
