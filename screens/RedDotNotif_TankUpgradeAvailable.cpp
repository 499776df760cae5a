/*
 * Leaves the decision for its one part to PlayerPropsManager; without a manager the dot hides.
 */
#include "screens/RedDotNotif_TankUpgradeAvailable.h"

#include "data/PlayerPropsManager.h"

bool RedDotNotif_TankUpgradeAvailable::showOrHideRedDotNotif() {
    return PlayerPropsManager::instance && PlayerPropsManager::instance->canPlayerUpgradeTankPart(part);
}
