/*
 * Turns a dead tank into a wreck in two stages. The layer change, sound, pit and scenery reaction
 * happen at once; the settling and the swap of parts follow after settleDelay, when the ground
 * under the tank is already cut. The dead-tank layer doubles as the record that the first stage
 * has run.
 */
#include "battle/TankWreck.h"

#include "battle/GameplayManager.h"
#include "battle/GroundHelper.h"
#include "battle/TankController.h"
#include "battle/TankSoundController.h"
#include "data/Utility.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/terrain/DestructibleGround.h"

void TankWreck::play(TankController& tank) {
    platform::GameObject& o = tank.gameObject();
    // The guard and the layer change come before the effects, so a repeated call neither cuts a
    // second pit nor queues a second settling.
    if (o.layer == platform::LayerMask::DeadTank) return;
    Utility::ChangeLayersRecursively(o, platform::LayerMask::DeadTank);
    if (tank.tankSoundController) tank.tankSoundController->playTankExplosion();
    const platform::Vector2 p = tank.transform().position();
    platform::DestructibleGround::cutRectangleAll(p + platform::Vector2{0, pitRise}, {pitWidth, pitHeight},
                                                  TankController::groundLayerMask);
    if (GameplayManager::instance && GameplayManager::instance->playingGround)
        GameplayManager::instance->playingGround->shellExploded(p, 2);
    TankController* t = &tank;
    tank.invoke([t] {
        t->fixPosition(true);
        t->transform().setRotation(0);
        for (int i = 0; i < partsShown; ++i)
            if (platform::Transform* part = t->transform().getChild(i)) part->gameObject().setActive(false);
        if (platform::Transform* wreck = t->transform().find(wreckChild)) wreck->gameObject().setActive(true);
        if (GameplayManager* m = GameplayManager::instance.get()) {
            m->fixTanksPosition();
            m->fixTanksRotation();
        }
    }, settleDelay);
}
