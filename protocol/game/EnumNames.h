#pragma once

#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RewardRecords.h"
#include "protocol/game/RoomRecords.h"

#include <string>

namespace common::duneforge {

// The names of the enum values that the game's texts carry (analytics lines, item ids): the value's name, or
// its number in decimal when no name stands for it.
std::string nameOf(GameOverReason value);
std::string nameOf(DailyMissionItem value);
std::string nameOf(TankPart value);

} // namespace common::duneforge
