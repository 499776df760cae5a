#pragma once

#include "protocol/formatters/FieldTable.h"

#include <cstdint>

// The framework's battle mode and battle type, used by its battle result and team messages.

enum class BattleMode : std::int32_t { Normal = 0, Challenge = 1 };

enum class BattleType : std::int32_t { Single = 0, Team = 1, Friendly = 2, ClanFriendly = 3 };
