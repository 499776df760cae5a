#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "protocol/game/BattleRecords.h"

#include <functional>

class TankController;

// On the first child of a loot box lying on the ground: the server's record of the box, and whether
// a projectile has touched it on this client. The first projectile that enters its trigger reports
// the box for the tank that fired it, at once; later ones report nothing.
class InGameLootbox : public platform::Component, public platform::CollisionHandler2D {
public:
    // The physics layer of every projectile.
    static constexpr int shellLayer = 10;

    common::duneforge::InGameLootbox inGameLootbox;
    bool isUsed = false;

    // The tank that fired a projectile (the object that entered the trigger or the one carrying its
    // body); set by the shells' side. Null when unknown.
    using ShooterOf = std::function<TankController*(platform::GameObject& projectile)>;
    static ShooterOf shooterOf;

    void onTriggerEnter2D(platform::Collider2D& other) override;
};
