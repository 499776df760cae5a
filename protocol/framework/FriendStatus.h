#pragma once

#include "protocol/formatters/FieldTable.h"

#include <cstdint>

// A framework friend's presence.

enum class FriendStatus : std::int32_t { Busy = 0, Online = 1, Offline = 2 };
