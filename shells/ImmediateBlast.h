#pragma once

#include "platform/core/Vector2.h"

#include <string>

namespace platform {
class Collider2D;
class GameObject;
} // namespace platform
class ShellKind;
class ShellScript;

// The explosion that some ground kinds make themselves in place of the plain one: the damage at once
// (no ground-deforming delay) at the projectile's position, with no tank handed in as the direct hit,
// the crater at once and recorded, a hit effect, and the projectile's plain removal. Unlike the plain
// explosion it causes no scenery reaction, does not lower the crater on a tank hit and leaves the
// projectile's tagged parts alone.
class ImmediateBlast {
public:
    struct Blast {
        std::string bulletId;
        float kindFactor = 1;
        platform::Vector2 stampSize;
        // The hit effect and its life (kept when 0 or less); none when empty.
        std::string hitVfx;
        float hitVfxTime = 0;
        // False keeps the projectile (a slam that hops on).
        bool removeProjectile = true;
    };

    static void explode(ShellKind& kind, ShellScript& createdShell, platform::GameObject* collision,
                        platform::Collider2D* collider2D, const Blast& blast);
};
