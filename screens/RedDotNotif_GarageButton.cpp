/*
 * Tests the all-pending case first, since it overrides the rest. After that one upgradable part or
 * one READY part is enough, even while another part is upgrading.
 */
#include "screens/RedDotNotif_GarageButton.h"

#include "data/PlayerPropsManager.h"

bool RedDotNotif_GarageButton::showOrHideRedDotNotif() {
    const PlayerPropsManager* props = PlayerPropsManager::instance.get();
    if (!props || props->areAllUpgradesPending()) return false;
    using State = common::duneforge::TankPartUpgradeState;
    const Player& p = props->getPlayer();
    return props->canPlayerUpgradeOneOfTankParts() || p.armorUpgradeState == State::READY ||
           p.motorUpgradeState == State::READY || p.fuelUpgradeState == State::READY;
}
