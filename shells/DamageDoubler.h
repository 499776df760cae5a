#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

// The damage-doubler pickup's contact behaviour (on its trigger): a passing projectile is doubled
// once (the undoubled kind keeps its factor); the local player's first pass in a battle reports the
// daily mission. The pickup is not used up.
class DamageDoubler : public platform::Component, public platform::CollisionHandler2D {
public:
    static constexpr float effectLife = 3;
    static constexpr float shrinkScale = 0.02f;
    static constexpr float shrinkTime = 0.1f;

    void onTriggerEnter2D(platform::Collider2D& other) override;
    // The pickup's parent shrinks away and is destroyed.
    void destroyIt();
};
