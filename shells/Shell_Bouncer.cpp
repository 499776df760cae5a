/*
 * Lets a projectile bounce off whatever is not a tank until its count runs out, then blasts; a
 * tank sets off the blast at once. The progress lives in the projectile's helper fields, which
 * `onInstantiated` must fill before the first contact: `intHelper1` counts, `vector2Helper1` holds
 * the last velocity, `vector2Helper2` the stamp size and `boolHelper` marks the blast as done.
 */
#include "shells/Shell_Bouncer.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweening.h"
#include "shells/ImmediateBlast.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"
#include "shells/SubShells.h"
#include "shells/TankTags.h"

void Shell_Bouncer::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

void Shell_Bouncer::onInstantiated(ShellScript& createdShell) {
    createdShell.vector2Helper2 = deformerSize;
    createdShell.vector2Helper1 = noVelocity;
    createdShell.intHelper1 = 1;
}

void Shell_Bouncer::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                  platform::Collider2D* collider2D) {
    if (createdShell.boolHelper) return; // already exploded
    if (!TankTags::isTank(collision)) {
        platform::Rigidbody2D* body = createdShell.body();
        const platform::Vector2 velocity = body ? body->velocity() : platform::Vector2{};
        // One impact can be reported by several colliders with the same velocity; only the first
        // report counts.
        if (velocity == createdShell.vector2Helper1) return;
        createdShell.vector2Helper1 = velocity;
        const int n = createdShell.intHelper1;
        ShellTank* shooter = createdShell.tankWhichMadeShot.get();
        // The count starts at 1. With `bounces` 4, contacts at 1 and 2 bounce and the one at 3
        // blasts, with a kind factor of 3 if `grow` is set.
        if (n < bounces - 1) {
            if (shooter) shooter->playTankShotSound(hitTerrainSfx);
            if (body) body->addForce(velocity * bounceForceFactor, platform::ForceMode2D::Force);
            createdShell.intHelper1 = n + 1;
            if (grow) {
                const float size = createdShell.transform().localScale().x + growStep;
                platform::Tweening::scale(createdShell.transform(), {size, size}, growTime);
                // From scale 1 the new size is 1.6 and the stamp is multiplied by 0.7 * 1.6 =
                // 1.12. Sizes below about 1.43 make the stamp smaller.
                createdShell.vector2Helper2 = createdShell.vector2Helper2 * (craterGrowth * size);
            }
            return;
        }
        if (shooter) shooter->playShellExplosionSound(explodeSfx);
    }
    blast(createdShell, collision, collider2D);
}

void Shell_Bouncer::blast(ShellScript& createdShell, platform::GameObject* collision,
                          platform::Collider2D* collider2D) {
    // Set before the blast, so any further contact returns early.
    createdShell.boolHelper = true;
    createAndDestroyHitVfx(createdShell);
    ImmediateBlast::explode(*this, createdShell, collision, collider2D,
                            {.bulletId = createdShell.id,
                             .kindFactor = grow ? static_cast<float>(createdShell.intHelper1) : 1.0f,
                             .stampSize = createdShell.vector2Helper2,
                             .hitVfx = std::string(),
                             .hitVfxTime = 0,
                             .removeProjectile = true});
}

void Shell_Bouncer::createAndDestroyHitVfx(ShellScript& createdShell) {
    shakeCamera();
    SubShells::effect(hitVfx, createdShell.position(), hitVfxTime);
}
