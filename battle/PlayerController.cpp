/*
 * Turns a press of the fire button into a shot request to the server, built from the tank's
 * current aim and place, and counts the weapon's use for analytics.
 */
#include "battle/PlayerController.h"

#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "data/GameAnalyticsScript.h"
#include "platform/core/GameObject.h"

void PlayerController::start() { tankController = getComponent<TankController>(); }

void PlayerController::shoot() {
    // Falls back to a direct lookup while start() has not yet stored the tank.
    TankController* tank = tankController ? tankController.get() : getComponent<TankController>();
    if (!tank || !tank->selectedShell || !GameplayManager::instance) return;
    shootClicked = true;
    const platform::Vector2 p = tank->transform().position();
    GameplayManager::instance->SendShoot(tank->selectedShell->id, tank->shootingPower, tank->shootingAngle, p.x, p.y,
                                         tank->transform().rotation());
    // Shell 12, for example, is counted as "WeaponUse:12".
    if (GameAnalyticsScript::instance)
        GameAnalyticsScript::instance->customEvent("WeaponUse:" + std::to_string(tank->selectedShell->id));
}
