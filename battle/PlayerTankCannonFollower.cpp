/*
 * Takes the cannon's position from the player's tank every frame; while the tank or its cannon is
 * missing, the object stays at its last place.
 */
#include "battle/PlayerTankCannonFollower.h"

#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "platform/core/GameObject.h"

void PlayerTankCannonFollower::update() {
    const GameplayManager* m = GameplayManager::instance.get();
    if (!m || !m->player) return;
    if (auto* tank = m->player->getComponent<TankController>())
        if (const platform::Transform* cannon = tank->getCannon()) transform().setPosition(cannon->position());
}
