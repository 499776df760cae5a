// PlayerPropsManager: the part levels of the current tank as battle numbers, and the upgrade gates.
#include "data/PlayerPropsManager.h"

#include "data/GameResourcesHolder.h"
#include "data/SaturatingInt.h"

#include <algorithm>

using common::duneforge::PlayerTankData;
using common::duneforge::TankPart;
using common::duneforge::TankPartUpgradeState;

namespace {

// The motor levels that the two motor steps reach, whatever the configuration says.
constexpr int motorLevelAfterFirstStep = 12;
constexpr int motorLevelAfterSecondStep = 25;
// From this part level on the level gate always opens.
constexpr int lastGatedPartLevel = 24;

// level / count, in floating point; a configuration without steps counts every level as none.
float fractionOf(int level, int count) {
    // The casts come before the division because integer division would turn 5 / 25 into 0 instead
    // of 0.2.
    return count > 0 ? static_cast<float>(level) / static_cast<float>(count) : 0.0f;
}

} // namespace

// Returns a pointer into the player's tank list, so callers can change the tank in place, but it
// is valid only while that list isn't resized. It is null when no tank has the current id, and
// callers have to handle that.
PlayerTankData* PlayerPropsManager::getPlayerCurrentTankData() const {
    for (PlayerTankData& tank : player->playerTanksData)
        if (tank.TankID == player->currentTankId) return &tank;
    return nullptr;
}

float PlayerPropsManager::getTankFuel() const {
    const GameDetails& c = config();
    const PlayerTankData* tank = getPlayerCurrentTankData();
    if (!tank) return c.defaultFuel;
    // maxFuel is the gain at full level and not the ceiling, which is why getFuelMax adds the
    // default to it. With a default of 100, a gain of 50 and 25 upgrades, level 5 gives 100 + 50 *
    // 0.2 = 110.
    return c.defaultFuel + c.maxFuel * fractionOf(tank->FuelLevel, c.upgradesCount);
}

float PlayerPropsManager::getFuelMax() const { return config().defaultFuel + config().maxFuel; }

// Snaps a motor level to one of three values, as the motor advances in two big steps. With
// motorFirstUpgrade at 12, level 0 stays 0, levels 1 to 12 give 12, and 13 or more gives 25.
int PlayerPropsManager::ChangeMotorUpgrade(int upgradeIndex) const {
    if (upgradeIndex <= 0) return 0;
    if (upgradeIndex <= config().motorFirstUpgrade) return config().motorFirstUpgrade;
    return motorLevelAfterSecondStep;
}

// Uses the snapped level for the fraction. With a first step of 12, 25 upgrades, a default of 10
// and a gain of 50, level 5 counts as 12 and gives 10 + 50 * 0.48 = 34.
float PlayerPropsManager::getTankMotor(int upgradeIndex) const {
    const GameDetails& c = config();
    return c.defaultMotor + c.maxMotor * fractionOf(ChangeMotorUpgrade(upgradeIndex), c.upgradesCount);
}

float PlayerPropsManager::getMotorMax() const { return config().defaultMotor + config().maxMotor; }

// Turns a motor level into a position in the motor price list, which nextStep reads: 0 for the
// first step, 1 once that step has been reached.
int PlayerPropsManager::GetMotorUpgradeIndex(int upgradeIndex) const {
    return upgradeIndex >= config().motorFirstUpgrade ? 1 : 0;
}

// Adds up armour band by band: the ends are cumulative levels, the values are armour per level
// within a band. With ends {5, 10} and values {2, 3}, index 7 gives 5 * 2 + 2 * 3 = 16. Levels
// past the last end add nothing, and the default armour isn't included.
float PlayerPropsManager::getArmorByUpgradeIndex(int index) const {
    const std::vector<int>& ends = config().armorUpgradeIndexes;
    const std::vector<int>& values = config().armorUpgradeValues;
    float armor = 0;
    int bandStart = 0;
    // Stopping at the shorter list keeps both lookups in range if the configuration gives them
    // different lengths.
    for (size_t band = 0; band < std::min(ends.size(), values.size()); ++band) {
        const int stepsInBand = std::min(index, ends[band]) - bandStart;
        if (stepsInBand > 0) armor += static_cast<float>(stepsInBand) * static_cast<float>(values[band]);
        // The maximum keeps the start from moving backwards if an end is lower than the one before
        // it, so no level is counted twice.
        bandStart = std::max(bandStart, ends[band]);
    }
    return armor;
}

float PlayerPropsManager::getArmorMax() const {
    return config().defaultArmor + getArmorByUpgradeIndex(config().upgradesCount);
}

// Any part other than motor and armour is read as fuel, as in partState. Without a current tank
// the level is 0.
int PlayerPropsManager::partLevel(TankPart part) const {
    const PlayerTankData* tank = getPlayerCurrentTankData();
    if (!tank) return 0;
    switch (part) {
    case TankPart::MOTOR: return tank->MotorLevel;
    case TankPart::ARMOR: return tank->ArmorLevel;
    default: return tank->FuelLevel;
    }
}

TankPartUpgradeState PlayerPropsManager::partState(TankPart part) const {
    switch (part) {
    case TankPart::ARMOR: return player->armorUpgradeState;
    case TankPart::MOTOR: return player->motorUpgradeState;
    default: return player->fuelUpgradeState;
    }
}

// Finds the price entry for the upgrade that follows the given level. Fuel and armour share one
// list indexed by level, while the motor has its own two-step index. Null means there is no
// upgrade configuration or no entry for that level, such as level 3 in a list of three. The
// pointer leads into the configuration and isn't owned by the caller.
const UpgradeCost* PlayerPropsManager::nextStep(TankPart part, int level) const {
    if (!config().tankUpgrade) return nullptr;
    const TankUpgrade& upgrade = *config().tankUpgrade;
    const std::vector<UpgradeCost>& steps = part == TankPart::MOTOR ? upgrade.motorUpgradeCosts : upgrade.upgradeCosts;
    const int index = part == TankPart::MOTOR ? GetMotorUpgradeIndex(level) : level;
    if (index < 0 || index >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<size_t>(index)];
}

bool PlayerPropsManager::canUpgradeTankAnyMore(TankPart part) const {
    const PlayerTankData* tank = getPlayerCurrentTankData();
    if (!tank) return false;
    // The motor is finished once it is past the first step. With that step at 12, level 12 still
    // allows an upgrade and level 25 does not, even if upgradesCount is 30.
    if (part == TankPart::MOTOR && tank->MotorLevel > config().motorFirstUpgrade) return false;
    return partLevel(part) < config().upgradesCount;
}

bool PlayerPropsManager::isPlayerLevelEnoughForTankUpgrade(TankPart part) const {
    if (!getPlayerCurrentTankData()) return false;
    const int level = partLevel(part);
    // Above this level no price entry is consulted, so a missing one doesn't close the level gate.
    // At or below it, a missing entry counts as not allowed.
    if (level > lastGatedPartLevel) return true;
    const UpgradeCost* step = nextStep(part, level);
    return step && getPlayerLevel() >= step->levelNeeded;
}

bool PlayerPropsManager::canPlayerUpgradeTankPart(TankPart part) const {
    const bool namedPart = part == TankPart::FUEL || part == TankPart::MOTOR || part == TankPart::ARMOR;
    if (namedPart && partState(part) == TankPartUpgradeState::PENDING) return false;
    if (!isPlayerLevelEnoughForTankUpgrade(part) || !canUpgradeTankAnyMore(part)) return false;
    // The price is that of the step the garage shows; an unnamed part is priced as the armour.
    const TankPart pricedAs = namedPart ? part : TankPart::ARMOR;
    const UpgradeCost* step = nextStep(pricedAs, partLevel(pricedAs));
    // A missing entry also refuses here. This matters for levels above the gated range, which pass
    // the level check without any entry being looked up.
    return step && hasCoin(step->coins);
}

bool PlayerPropsManager::canPlayerUpgradeOneOfTankParts() const {
    return canPlayerUpgradeTankPart(TankPart::FUEL) || canPlayerUpgradeTankPart(TankPart::MOTOR) ||
           canPlayerUpgradeTankPart(TankPart::ARMOR);
}

// A part counts as settled if its upgrade is pending or it can go no higher. Without a current
// tank no part can be upgraded, so the result is true.
bool PlayerPropsManager::areAllUpgradesPending() const {
    for (TankPart part : {TankPart::ARMOR, TankPart::MOTOR, TankPart::FUEL}) {
        if (partState(part) != TankPartUpgradeState::PENDING && canUpgradeTankAnyMore(part)) return false;
    }
    return true;
}

// The states are stored on the player and not on the tank, so they stay the same when the current
// tank changes.
void PlayerPropsManager::setUpgradeStateOfPlayer(const common::duneforge::TankPartState& tankPartState) {
    switch (tankPartState.TankPart) {
    case TankPart::ARMOR: player->armorUpgradeState = tankPartState.State; break;
    case TankPart::MOTOR: player->motorUpgradeState = tankPartState.State; break;
    default: player->fuelUpgradeState = tankPartState.State; break;
    }
}

// Raises only the level; the coins and the part's upgrade state are left to the caller. An unnamed
// part changes nothing here, although partLevel would read it as fuel.
void PlayerPropsManager::upgradePart(TankPart part) {
    PlayerTankData* tank = getPlayerCurrentTankData();
    if (!tank) return;
    switch (part) {
    case TankPart::ARMOR: tank->ArmorLevel = SaturatingInt::add(tank->ArmorLevel, 1); break;
    case TankPart::FUEL: tank->FuelLevel = SaturatingInt::add(tank->FuelLevel, 1); break;
    case TankPart::MOTOR:
        // The motor jumps instead of rising by one: with motorFirstUpgrade at 12, level 0 goes to
        // 12 and level 12 goes to 25.
        tank->MotorLevel = tank->MotorLevel < config().motorFirstUpgrade ? motorLevelAfterFirstStep
                                                                         : motorLevelAfterSecondStep;
        break;
    default: break;
    }
}

// The motor contributes its stored level, so its first step alone adds 12 to the sum; this isn't a
// count of upgrades made.
int PlayerPropsManager::getTotalUpgradesSum() const {
    const PlayerTankData* tank = getPlayerCurrentTankData();
    return tank ? tank->ArmorLevel + tank->MotorLevel + tank->FuelLevel : 0;
}

bool PlayerPropsManager::isUpgradeReady(TankPart part) const { return partState(part) == TankPartUpgradeState::READY; }

bool PlayerPropsManager::isAnUpgradeReady() const {
    return player->armorUpgradeState == TankPartUpgradeState::READY ||
           player->motorUpgradeState == TankPartUpgradeState::READY ||
           player->fuelUpgradeState == TankPartUpgradeState::READY;
}
