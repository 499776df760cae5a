#pragma once

// Whose side is on turn: the local player's (with its teammate) or the other one.
enum class Turn { PLAYER = 0, ENEMY = 1 };
