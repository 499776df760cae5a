#pragma once

#include "protocol/game/RoomRecords.h"

// The client's outcome of a battle (the result screen's order, not the wire's).
enum class GameResult { WON = 0, LOST = 1, DREW = 2, NONE = 3 };

// WON -> WON, DREW -> DREW, anything else -> LOST.
inline GameResult gameResultFromWire(common::duneforge::GameResult wire) {
    switch (static_cast<int>(wire)) {
    case 0: return GameResult::WON;
    case 1: return GameResult::DREW;
    default: return GameResult::LOST;
    }
}

inline const char* gameResultName(GameResult result) {
    switch (result) {
    case GameResult::WON: return "WON";
    case GameResult::LOST: return "LOST";
    case GameResult::DREW: return "DREW";
    default: return "NONE";
    }
}
