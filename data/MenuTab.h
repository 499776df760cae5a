#pragma once

// The menu's tabs, by the index of its tab switch.
enum class MenuTab { BATTLE = 0, ARMORY = 1, GARAGE = 2, SHOP = 3, FRIENDS = 4, LEADERBOARD_EVENT = 5 };
