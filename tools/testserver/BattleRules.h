#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What a battle on the test server takes from the game configuration (the JSON text of the initial data):
// turn counts and times, rewards and the tanks' full health. Members absent from the text keep the
// client's defaults.
struct BattleRules {
    // Full health of a tank kind that the configuration does not list.
    static constexpr float DefaultTankHealth = 100;

    int turnsInRound = 20;
    float turnTime = 20;
    float trainingTurnTime = 180;
    int winXp = 100;
    int drawXp = 50;
    int inGameXp = 100;
    int winCoinFloor = 0;
    int drawCoinFloor = 0;
    int loseCoinFloor = 0;
    float winCoinMultiplier = 0;
    float drawCoinMultiplier = 0;
    float loseCoinMultiplier = 0;
    std::vector<int> levelXps;              // XP needed for each level, by level
    std::map<int, float> tankHealth;        // tank kind -> full health
    float defaultArmor = 0;
    std::vector<int> armorUpgradeIndexes;   // the last step (exclusive) of each armour step group
    std::vector<int> armorUpgradeValues;    // the armour each step of the group adds

    // A text that is no JSON object gives the defaults.
    static BattleRules fromGameDetails(const std::string& json);

    float fullHealth(int tankId) const;
    // A tank's armour at the start of a battle after `armorLevel` upgrade steps.
    float armorFor(int armorLevel) const;
    // The level an amount of XP reaches (the highest level whose threshold it meets); `current` when the
    // configuration has no level table.
    int levelFor(int xp, int current) const;
};
