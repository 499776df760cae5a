#pragma once

#include "platform/core/Vector2.h"

// The muzzle record of a fired projectile: where it left the cannon, the shooting angle (z rotation,
// degrees) and the push it was given. Sub-shells have none.
struct ShellHelper {
    ShellHelper() = default;
    ShellHelper(platform::Vector2 createdShellPosition, float createdShellRotation, platform::Vector2 forceVector)
        : createdShellPosition(createdShellPosition), createdShellRotation(createdShellRotation),
          forceVector(forceVector) {}

    platform::Vector2 createdShellPosition;
    float createdShellRotation = 0;
    platform::Vector2 forceVector;
};
