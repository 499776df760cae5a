#pragma once

#include <string>

namespace platform {
class GameObject;
}

// The builder of the tank templates ("InGameplayTankPrefabs/Tank" + id, builder "Tank"). Children, in
// the order the battle relies on: 0 cannon (its child 0 the muzzle), 1 body, 2 and 3 wheels,
// 4 smokes (its children the rear and the front damage smoke, hidden), 5 driving dust, 6 wreck
// (hidden), 7 "HitCollider" and 8 "CriticalHitCollider", both triggers on the tank hit layer, 9 the
// head and, on templates that name one, 10 the plate armour. The presentation finds them by name. The tank itself carries a kinematic body, a circle collider (its
// radius sets the muzzle distance), the box collider and the TankController.
class TankTemplate {
public:
    static constexpr const char* builderName = "Tank";
    static constexpr const char* hitColliderName = "HitCollider";
    static constexpr const char* criticalHitColliderName = "CriticalHitCollider";
    static constexpr const char* cannonName = "Cannon";
    static constexpr const char* bodyName = "Body";
    static constexpr const char* wheelLeftName = "WheelLeft";
    static constexpr const char* wheelRightName = "WheelRight";
    static constexpr const char* smokesName = "Smokes";
    static constexpr const char* smokeBackName = "SmokeBack";
    static constexpr const char* smokeFrontName = "SmokeFront";
    static constexpr const char* wreckName = "Wreck";
    static constexpr const char* headName = "Head";
    static constexpr const char* plateArmorName = "PlateArmor";

    // Registers the builder once.
    static void registerBuilder();
    // Tags the tank and its two hit colliders with the side's tag.
    static void tagTank(platform::GameObject& tank, const std::string& tag);
};
