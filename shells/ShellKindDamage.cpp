/*
 * Works out what an explosion costs each tank. A shot lands as one direct hit on the touched tank,
 * followed by a splash pass over enemies, teammates and the player, so a tank struck directly can
 * be charged twice. Splash strength comes from a ray cast against one tank at a time, with the
 * other tanks' hit boxes switched off for that moment. Tutorial factors and the critical factor
 * are multiplied in here, while base damage comes from the kind's own fields, which sub-shells
 * receive before they are spawned.
 */
#include "shells/ShellKind.h"

#include "data/Formulas.h"
#include "data/GameDetails.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "shells/ShellBattle.h"
#include "shells/ShellTank.h"

#include <fmt/format.h>

// Both conditions must hold: in a tutorial with 16 turns left the factor is 3, with 17 left it is
// still 1. Without a battle it is 1.
float ShellKind::enemyFactor() {
    const ShellBattle* battle = ShellBattle::instance.get();
    return battle && battle->isTutorial() && battle->getRemainingTurnsCount() <= tutorialEnemyFactorTurn
               ? tutorialEnemyFactor
               : 1.0f;
}

float ShellKind::playerFactor() {
    const ShellBattle* battle = ShellBattle::instance.get();
    return battle && battle->isTutorial() ? tutorialPlayerFactor : 1.0f;
}

void ShellKind::damageTank(ShellTank* tankWhichMadeShot, const std::string& bulletId,
                           ShellTank* collidingTankController, platform::GameObject* collision,
                           platform::Vector2 createdShellPosition, float damageFactorOfDamageDoubler,
                           platform::Collider2D* collider2D, float damageFactor) {
    // No touched object means no damage at all, splash included.
    if (!collision) return;
    if (damageFactor != 1) platform::Log::info(fmt::format("factor: {}", damageFactor));
    ShellBattle* battle = ShellBattle::instance.get();
    // The kind's flag decides who counts as hit: the tank the caller passed in, or the one found
    // from the touched object. Null is allowed and leaves only the splash.
    ShellTank* hit = needsToCheckCollidingGameObjectWhenExploding ? collidingTankController
                                                                   : ShellTank::ofOrParent(*collision);
    const float enemy = enemyFactor();
    const float own = playerFactor();
    const float base = damage;
    if (hit) {
        hit->playTankHitSound();
        const float side = hit->tankTag() == "Player" ? own : hit->tankTag() == "Enemy" ? enemy : 1.0f;
        const bool critical = collider2D && collider2D->gameObject().name == criticalHitColliderName;
        const float criticalFactor = critical ? gameDetails().criticalHitFactor : 1.0f;
        if (critical && battle) {
            battle->showCriticalHitVfx(createdShellPosition, criticalHitVfxTime);
            // The latch is set before the report is queued, so a second critical hit during the
            // wait does not queue another one. Only the local player's shots outside the tutorial
            // count.
            if (tankWhichMadeShot && tankWhichMadeShot->isLocalPlayer() && !battle->isTutorial() &&
                !battle->takenCriticalHit) {
                battle->takenCriticalHit = true;
                platform::Log::info(sendCriticalHitLog);
                // Through the connection's wait, so a report made while reconnecting is not lost.
                platform::Ref<ShellBattle> target = battle;
                battle->doSomeThingAfterConnected([target] {
                    if (target) target->sendTakenDailyMissionCriticalHit();
                });
            }
        }
        // With base 20, damageFactor 1, a doubler of 2, a side factor of 3 and a critical factor
        // of 1.5, the tank takes 180; the text below is built without the side factor and gets 60.
        hit->damage(base * damageFactor * damageFactorOfDamageDoubler * side * criticalFactor, false, bulletId);
        hit->createDamageText(base * damageFactor * damageFactorOfDamageDoubler * criticalFactor);
        hit->createDamageDoubler(bulletId, createdShellPosition, damageFactorOfDamageDoubler, base * damageFactor);
    }
    if (!battle) return;
    // damageTanks has no side parameter, so the side factor travels inside the doubler argument:
    // enemy factor 3 with a doubler of 2 arrives as 6.
    damageTanks(bulletId, battle->enemies(), createdShellPosition, enemy * damageFactorOfDamageDoubler);
    damageTanks(bulletId, battle->teammates(), createdShellPosition, enemy * damageFactorOfDamageDoubler);
    std::vector<ShellTank*> player;
    if (ShellTank* p = battle->player()) player.push_back(p);
    damageTanks(bulletId, player, createdShellPosition, own * damageFactorOfDamageDoubler);
}

float ShellKind::splashDistance(platform::Vector2 from, ShellTank& tank) const {
    ShellBattle* battle = ShellBattle::instance.get();
    std::vector<ShellTank*> others;
    if (battle)
        for (ShellTank* t : battle->allTanks())
            if (t != &tank && t->playerId() != tank.playerId()) others.push_back(t);
    // A tank standing in between would stop the ray and shield the measured one, so the others'
    // hit boxes go off for the cast. They must come back on before any return below.
    for (ShellTank* t : others) t->enableHitColliders(false);
    const platform::Vector2 to = tank.position();
    platform::Vector2 direction{to.x - from.x, to.y - from.y};
    const platform::RaycastHit2D ray =
        platform::Physics2D::raycast(from, direction, splashRayLength, tankHitBoxLayerMask);
    for (ShellTank* t : others) t->enableHitColliders(true);
    if (ray) {
        // The hit counts only if the collider's parent carries the tank's object name; any other
        // hit is treated as a miss, at distance 500.
        const platform::Transform* parent = ray.transform().parent();
        if (parent && parent->gameObject().name == tank.gameObject().name) return ray.distance;
    }
    return missedSplashDistance;
}

void ShellKind::damageTanks(const std::string& bulletId, const std::vector<ShellTank*>& tanks,
                            platform::Vector2 createdShellPosition, float damageFactorOfDamageDoubler) {
    // A tank's end may change the battle's lists: hold the tanks weakly.
    std::vector<platform::Ref<ShellTank>> held(tanks.begin(), tanks.end());
    for (const auto& ref : held) {
        ShellTank* tank = ref.get();
        if (!tank) continue;
        const float distance = splashDistance(createdShellPosition, *tank);
        // The range loses its fraction before it enters the formula: 2.9 counts as 2.
        const float amount = Formulas::getDamage(damage, static_cast<float>(static_cast<int>(damageRange)), distance,
                                                 false, gameDetails().damageRangeDivider);
        tank->damage(amount * damageFactorOfDamageDoubler, false, bulletId);
        tank->createDamageText(amount * damageFactorOfDamageDoubler);
        tank->createDamageDoubler(bulletId, createdShellPosition, damageFactorOfDamageDoubler, amount);
    }
}

// The first row with the id wins, and the damage type picks its column.
float ShellKind::getShellDamage(int id, DamageType damageType) {
    for (const auto& w : gameDetails().weapons) {
        if (w.id != id) continue;
        switch (damageType) {
        case DamageType::DAMAGE: return static_cast<float>(w.damage);
        case DamageType::CHILD_DAMAGE: return static_cast<float>(w.childDamage);
        case DamageType::GRAND_CHILD_DAMAGE: return static_cast<float>(w.grandChildDamage);
        }
    }
    return missingWeaponDamage;
}

// The damage is looked up under this kind's id, not the sub-shell's. The values stay in the
// sub-shell asset until the next write, so parents sharing one asset must each call this before
// spawning.
void ShellKind::setUpSubShellDamage(AbsShell& subShell, DamageType damageType) const {
    subShell.damage = getShellDamage(damageType);
    subShell.damageRange = damageRange;
}
