// Utility::getTanksModelsData: a battle room's players split into the player, the teammates and the enemies.
#include "data/PlayerPropsManager.h"
#include "data/TankModel.h"
#include "data/Utility.h"

void Utility::getTanksModelsData(const common::duneforge::RoomData& data, std::vector<TankModel>& enemies,
                                 std::vector<TankModel>& teammates, TankModel& own) {
    std::vector<TankModel> all;
    auto add = [&all](const auto& list, int side) {
        if (!list) return;
        for (const auto& record : *list)
            if (record) all.emplace_back(*record, side, side);
    };
    add(data.LeftPlayersData, -1);
    add(data.RightPlayersData, +1);

    const int me = PlayerPropsManager::instance ? PlayerPropsManager::instance->player->id : 0;
    enemies.clear();
    teammates.clear();
    own = TankModel{};
    const TankModel* mine = nullptr;
    for (const auto& m : all)
        if (m.playerId == me) {
            mine = &m;
            break;
        }
    // A room without the player (the server always puts the player in) gives no teammates and no own
    // model; everyone is an enemy.
    const int myTeam = mine ? mine->teamId : 0;
    for (const auto& m : all) {
        if (&m == mine) own = m;
        else if (mine && m.teamId == myTeam) teammates.push_back(m);
        else enemies.push_back(m);
    }
}
