#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "protocol/game/BattleRecords.h"

// On the first child of a loot box lying on the ground: the server's record of the box, and whether
// a projectile has touched it on this client. The first projectile (an object with a ShellScript)
// that enters its trigger reports the box for the tank that fired it, at once; later ones report
// nothing.
class InGameLootbox : public platform::Component, public platform::CollisionHandler2D {
public:
    common::duneforge::InGameLootbox inGameLootbox;
    bool isUsed = false;

    void onTriggerEnter2D(platform::Collider2D& other) override;
};
