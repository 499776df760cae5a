#pragma once

#include "data/JsonRecord.h"
#include "platform/core/DateTime.h"
#include "protocol/game/PlayerRecords.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

class Player;

// The account snapshot written when the application loses focus and sent back, as stored, with the
// next authentication. Its JSON form is an object keyed by these field names; null texts are null,
// `lastTimeRewarded` is an ISO 8601 UTC text.
struct PlayerModel {
    int id = 0;
    std::optional<std::string> email;
    std::optional<std::string> source;
    std::optional<std::string> group;
    int avatar = 0;
    int playerXp = 0;
    int coin = 0;
    int gem = 0;
    platform::DateTime lastTimeRewarded;
    std::vector<common::duneforge::PlayerTankData> playerTanksData;

    static PlayerModel from(const Player& player);

    static constexpr auto jsonFields() {
        using M = PlayerModel;
        using JsonRecord::field;
        return std::tuple(field("id", &M::id), field("email", &M::email), field("source", &M::source),
                          field("group", &M::group), field("avatar", &M::avatar), field("playerXp", &M::playerXp),
                          field("coin", &M::coin), field("gem", &M::gem), field("lastTimeRewarded", &M::lastTimeRewarded),
                          field("playerTanksData", &M::playerTanksData));
    }
};
