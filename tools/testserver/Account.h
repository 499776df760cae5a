#pragma once

#include "protocol/game/PlayerData.h"
#include "protocol/game/PlayerRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One game account of the test server, kept in memory for the run.
struct Account {
    std::int32_t playerId = 0;
    std::string username;
    std::optional<std::string> password; // none for a guest, who is known by the device
    std::string deviceId;
    bool loggedInThisRun = false;        // a reconnect may name only an account that logged in before

    common::duneforge::FullPlayerData player;
    std::vector<std::pair<std::int32_t, std::int32_t>> weapons; // shell id -> count
    std::vector<common::duneforge::PlayerTankData> tanks;
    std::vector<std::int32_t> avatars;
    std::vector<common::duneforge::SocialType> socialPrizes;

    // --- timed events ---
    int adTicketsTaken = 0;
};
