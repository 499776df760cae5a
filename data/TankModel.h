#pragma once

#include "protocol/game/PlayerData.h"

#include <string>

// One tank of a battle room, built from the server's player record; `side` and `teamId` are -1 for
// the room's left players and +1 for its right players.
class TankModel {
public:
    TankModel() = default;
    // Also sends the analytics event "MatchWith:AI" for a bot and "MatchWith:Human" otherwise.
    TankModel(const common::duneforge::PlayerData& Data, int side, int teamId);

    int playerId = 0;
    std::string nickname;
    std::string username;
    std::string inviteCode;
    int initialArmor = 0;
    int avatar = 0;
    int tankSkin = 0;
    int tankID = 0;
    // The level clamped to the badge list.
    int badge = 0;
    bool isBot = false;
    int teamId = 0;
    int side = 0;
    int level = 0;
    common::duneforge::BotDifficulty botDifficulty{};
};
