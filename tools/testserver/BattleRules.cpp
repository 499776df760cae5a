/*
 * Reads the battle's numbers from the game details JSON and works out tank health, armor and
 * levels from them. Whatever the text lacks keeps the default of BattleRules, so a battle can run
 * on partial or unreadable details.
 */
#include "tools/testserver/BattleRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// A missing key or a value that isn't a number leaves `out` untouched, which is how defaults
// survive.
template <class T>
void read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return;
    out = it->get<T>();
}

void readInts(const nlohmann::json& j, const char* key, std::vector<int>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    for (const auto& v : *it)
        if (v.is_number()) out.push_back(v.get<int>());
}

} // namespace

BattleRules BattleRules::fromGameDetails(const std::string& text) {
    BattleRules r;
    // With exceptions off, bad text parses to a discarded value, which isn't an object, so the
    // defaults are returned.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return r;
    read(j, "turnsInRound", r.turnsInRound);
    read(j, "turnTime", r.turnTime);
    read(j, "trainingTurnTime", r.trainingTurnTime);
    read(j, "winXp", r.winXp);
    read(j, "drawXp", r.drawXp);
    read(j, "inGameXp", r.inGameXp);
    read(j, "winCoinFloor", r.winCoinFloor);
    read(j, "drawCoinFloor", r.drawCoinFloor);
    read(j, "loseCoinFloor", r.loseCoinFloor);
    read(j, "winCoinMultiplier", r.winCoinMultiplier);
    read(j, "drawCoinMultiplier", r.drawCoinMultiplier);
    read(j, "loseCoinMultiplier", r.loseCoinMultiplier);
    readInts(j, "levelXps", r.levelXps);
    read(j, "defaultArmor", r.defaultArmor);
    readInts(j, "armorUpgradeIndexes", r.armorUpgradeIndexes);
    readInts(j, "armorUpgradeValues", r.armorUpgradeValues);
    if (auto it = j.find("tanks"); it != j.end() && it->is_array())
        for (const auto& t : *it) {
            if (!t.is_object()) continue;
            int id = 0;
            float health = 0;
            read(t, "id", id);
            read(t, "health", health);
            // A tank without positive health is left out, so fullHealth answers DefaultTankHealth
            // for it; a repeated id keeps its last health.
            if (health > 0) r.tankHealth[id] = health;
        }
    if (r.turnsInRound < 1) r.turnsInRound = 1;
    return r;
}

float BattleRules::fullHealth(int tankId) const {
    auto it = tankHealth.find(tankId);
    return it == tankHealth.end() ? DefaultTankHealth : it->second;
}

// Each index is the last level of a group, each value the armor per level in it. With default 10,
// indexes 5 and 10, values 2 and 3, level 7 gives 10 + 5*2 + 2*3 = 26. Levels past the last index
// add nothing.
float BattleRules::armorFor(int armorLevel) const {
    float armor = defaultArmor;
    int groupStart = 0;
    for (size_t g = 0; g < std::min(armorUpgradeIndexes.size(), armorUpgradeValues.size()); ++g) {
        const int steps = std::min(armorLevel, armorUpgradeIndexes[g]) - groupStart;
        if (steps > 0) armor += static_cast<float>(steps) * static_cast<float>(armorUpgradeValues[g]);
        groupStart = std::max(groupStart, armorUpgradeIndexes[g]);
    }
    return armor;
}

// The search starts above the current level, so a level is never lost. With levelXps 0, 100, 250,
// current 0 and 120 xp, the result is 1.
int BattleRules::levelFor(int xp, int current) const {
    if (levelXps.empty()) return current;
    int level = current;
    for (int l = current + 1; l < static_cast<int>(levelXps.size()); ++l)
        if (xp >= levelXps[static_cast<size_t>(l)]) level = l;
    return level;
}
