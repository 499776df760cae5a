#pragma once

#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}
class BaseInputHandler;
class MaxPowerHelperCircle;
class RedLineInputHandler;
class Trajectory;

// The aiming objects of the battle scene: the aim arrow at the player's cannon, the dots display,
// the red-line display and the circle that marks the red line's full length. Made before the tanks
// start, so the player's tank finds its display.
struct AimingAids {
    static constexpr float maxPowerCircleRadius = 3; // the red line's length at full power
    static constexpr const char* arrowSprite = "Battle/AimArrow";
    static constexpr const char* redLineSprite = "Battle/RedLine";
    static constexpr const char* circleSprite = "Battle/MaxPowerCircle";

    platform::Ref<BaseInputHandler> arrow;
    platform::Ref<Trajectory> trajectory;
    platform::Ref<RedLineInputHandler> redLine;
    platform::Ref<MaxPowerHelperCircle> maxPowerCircle;

    static AimingAids build();
};
