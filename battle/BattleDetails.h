#pragma once

#include "data/TankModel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/BattleRecords.h"
#include "protocol/game/RoomRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

// The current match, carried from the menu scene into the battle scene and back. The first copy
// registers itself as `instance` and survives scene loads; a later copy stays unregistered and ends
// with its scene. Nothing is cleared between matches: a field a later match does not write keeps
// the previous match's value.
class BattleDetails : public platform::Component {
public:
    using GameMode = common::duneforge::GameMode;

    static platform::Ref<BattleDetails> instance;

    TankModel player;
    std::vector<TankModel> teammates;
    std::vector<TankModel> enemies;
    int terrainNum = 0;
    std::int64_t matchId = 0;
    GameMode gameMode = GameMode::Training;
    int eachTeamPlayerCount = 0;
    bool isTurboMode = false;
    int ticketsNeeded = 0;
    std::optional<std::vector<common::duneforge::DamageDoubler>> damageDoublers;
    std::optional<std::vector<common::duneforge::InGameLootbox>> inGameLootboxes;
    common::duneforge::GameplayEventData currentEventData;
    common::duneforge::RealtimeData realtimeData;

    // Mode, team size, map, event rules and realtime settings of the room; then the analytics event
    // "Maps:Map_" + the terrain number. The tanks, the turbo flag, the tickets and the pickups stay.
    void setMatchDetails(const common::duneforge::RoomData& data);
    // One model per player of the room: the left list on side and team -1, the right list on +1;
    // `player` is the model with the local player's id, `teammates` the rest of its team and
    // `enemies` the other team, each in room order.
    static void getTanksModelsData(const common::duneforge::RoomData& data, std::vector<TankModel>& enemies,
                                   std::vector<TankModel>& teammates, TankModel& player, int localPlayerId);
    // Both steps of a room start for this record. The match's own turbo flag (false unless the
    // matchmaking asked for a turbo battle) and ticket price replace the previous match's, so a
    // friendly battle or a replay never inherits them.
    void fillFromRoom(const common::duneforge::RoomData& data, int localPlayerId, bool turbo = false);

    int getEachTeamPlayerCount() const { return eachTeamPlayerCount; }
    void setEachTeamPlayerCount(int count) { eachTeamPlayerCount = count; }
    GameMode getGameMode() const { return gameMode; }
    void setGameMode(GameMode mode) { gameMode = mode; }
    bool getTurboMode() const { return isTurboMode; }
    void setTurboMode(bool active) { isTurboMode = active; }
    int getTicketsNeeded() const { return ticketsNeeded; }
    void setTicketsNeeded(int tickets) { ticketsNeeded = tickets; }

protected:
    void awake() override;
    void onDestroy() override;
};
