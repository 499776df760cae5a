/*
 * Tells the server when a fired projectile touches a loot box, tracing the collider to its
 * projectile, then to the shooting tank and that tank's player id.
 */
#include "battle/InGameLootbox.h"

#include "battle/BattleConnection.h"
#include "battle/GameplayManager.h"
#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

namespace {

// The projectile's behaviour: on the collider's object, or on the object that carries its body.
ShellScript* projectileOf(platform::Collider2D& other) {
    // The collider may sit on a child of the projectile, so the object carrying the rigidbody is
    // tried second; a collider without a body counts as no projectile.
    if (auto* script = other.gameObject().getComponent<ShellScript>()) return script;
    platform::Rigidbody2D* body = other.attachedRigidbody();
    return body ? body->gameObject().getComponent<ShellScript>() : nullptr;
}

} // namespace

void InGameLootbox::onTriggerEnter2D(platform::Collider2D& other) {
    ShellScript* projectile = projectileOf(other);
    if (!projectile || isUsed) return;
    // Set before the shooter is looked up, so even a projectile without a shooter uses up the box
    // and a later one sends nothing.
    isUsed = true;
    ShellTank* shooter = projectile->tankWhichMadeShot.get();
    if (!shooter) {
        platform::Log::warning("A projectile without a shooter touched the loot box of turn " +
                               std::to_string(inGameLootbox.Turn));
        return;
    }
    BattleConnection* link = GameplayManager::connection;
    Holmgate::NewNetworkService* service = link ? link->networkService() : nullptr;
    if (service) service->SendInGameLootboxTaken(inGameLootbox.Turn, shooter->playerId());
}
