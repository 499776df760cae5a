#pragma once

// What a welcome step's pointer is moved to.
enum class TutorialHoleTarget { PLAYER = 0, ENEMY = 1, TURNS_PANEL = 2, NONE = 3 };
