#pragma once

// Which rule a red dot follows; editor data of each dot.
enum class RedDotNotifType : int {
    BATTLE_BUTTON = 0,
    ARMORY_BUTTON = 1,
    GARAGE_BUTTON = 2,
    SHOP_BUTTON = 3,
    DAILY_REWARD = 4,
    MENU_LOOTBOX = 5,
    NEW_SHELL = 6,
    TANK_ARMOR_UPGRADE = 7,
    TANK_FUEL_UPGRADE = 8,
    TANK_MOTOR_UPGRADE = 9,
    FRIENDS_BUTTON = 10,
};
