#include "battle/InGameLootbox.h"

#include "battle/BattleConnection.h"
#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

InGameLootbox::ShooterOf InGameLootbox::shooterOf;

namespace {

// The projectile's object: the collider's own when it is on the shell layer, else its body's.
platform::GameObject* projectileOf(platform::Collider2D& other) {
    if (other.gameObject().layer == InGameLootbox::shellLayer) return &other.gameObject();
    platform::Rigidbody2D* body = other.attachedRigidbody();
    if (body && body->gameObject().layer == InGameLootbox::shellLayer) return &body->gameObject();
    return nullptr;
}

} // namespace

void InGameLootbox::onTriggerEnter2D(platform::Collider2D& other) {
    platform::GameObject* projectile = projectileOf(other);
    if (!projectile || isUsed) return;
    isUsed = true;
    TankController* shooter = shooterOf ? shooterOf(*projectile) : nullptr;
    if (!shooter) {
        platform::Log::warning("A projectile without a shooter touched the loot box of turn " +
                               std::to_string(inGameLootbox.Turn));
        return;
    }
    BattleConnection* link = GameplayManager::connection;
    Holmgate::NewNetworkService* service = link ? link->networkService() : nullptr;
    if (service) service->SendInGameLootboxTaken(inGameLootbox.Turn, shooter->tankModel.playerId);
}
