/*
 * Looks up the battle's player again every frame, so a replaced tank is followed without
 * rebinding.
 */
#include "battle/PlayerFollower.h"

#include "battle/GameplayManager.h"
#include "platform/core/GameObject.h"

void PlayerFollower::update() {
    const GameplayManager* m = GameplayManager::instance.get();
    if (m && m->player) transform().setPosition(m->player->transform().position() + offset);
}
