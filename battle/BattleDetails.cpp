/*
 * Turns a room record from the server into the match data that the battle reads. A room start goes
 * through fillFromRoom, which copies the room's settings, then the turbo flag and ticket price,
 * and then sorts the players into local player, teammates and enemies.
 */
#include "battle/BattleDetails.h"

#include "data/GameAnalyticsScript.h"
#include "platform/core/GameObject.h"

platform::Ref<BattleDetails> BattleDetails::instance;

void BattleDetails::awake() {
    if (instance) return;
    instance = this;
    // Applied to the root, because persistence covers a whole hierarchy and this object may be a
    // child.
    platform::dontDestroyOnLoad(transform().root().gameObject());
}

void BattleDetails::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void BattleDetails::setMatchDetails(const common::duneforge::RoomData& data) {
    matchId = data.Id;
    terrainNum = data.TerrainNumber;
    eachTeamPlayerCount = data.TeamPlayersCount;
    gameMode = data.GameMode;
    // Absent optional parts are replaced by defaults, so the previous match's event and realtime
    // rules do not carry over.
    currentEventData = data.gameplayEventData.value_or(common::duneforge::GameplayEventData{});
    realtimeData = data.RealtimeData.value_or(common::duneforge::RealtimeData{});
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->designEvent("Maps:Map_" + std::to_string(terrainNum));
}

void BattleDetails::getTanksModelsData(const common::duneforge::RoomData& data, std::vector<TankModel>& enemies,
                                       std::vector<TankModel>& teammates, TankModel& player, int localPlayerId) {
    std::vector<TankModel> all;
    // A missing list and empty entries in a list are skipped.
    auto add = [&](const auto& list, int side) {
        if (!list) return;
        for (const auto& p : *list)
            if (p) all.emplace_back(*p, side, side);
    };
    add(data.LeftPlayersData, -1);
    add(data.RightPlayersData, +1);
    enemies.clear();
    teammates.clear();
    // The player's side must be known before the others can be sorted, hence two passes. With ids
    // 7 and 8 on the left, 9 on the right and local id 7, the teammates are {8} and the enemies
    // {9}. If the local id is not in the room, the side stays 0, which matches neither team:
    // everyone becomes an enemy and player is left unchanged.
    int playerSide = 0;
    for (const TankModel& m : all)
        if (m.playerId == localPlayerId) {
            player = m;
            playerSide = m.side;
        }
    for (const TankModel& m : all) {
        if (m.playerId == localPlayerId) continue;
        (m.side == playerSide ? teammates : enemies).push_back(m);
    }
}

void BattleDetails::fillFromRoom(const common::duneforge::RoomData& data, int localPlayerId, bool turbo) {
    setMatchDetails(data);
    isTurboMode = turbo;
    // A room without a cost needs no tickets.
    ticketsNeeded = data.Cost ? data.Cost->Ticket : 0;
    getTanksModelsData(data, enemies, teammates, player, localPlayerId);
}
