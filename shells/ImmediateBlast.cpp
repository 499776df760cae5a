/*
 * Carries out a whole explosion within one call: damage, crater, hit effect, then the optional
 * removal of the projectile.
 */
#include "shells/ImmediateBlast.h"

#include "platform/core/GameObject.h"
#include "shells/ShellKind.h"
#include "shells/ShellScript.h"
#include "shells/SubShells.h"

void ImmediateBlast::explode(ShellKind& kind, ShellScript& createdShell, platform::GameObject* collision,
                             platform::Collider2D* collider2D, const Blast& blast) {
    const platform::Vector2 position = createdShell.position();
    kind.damageTank(createdShell.tankWhichMadeShot.get(), blast.bulletId, nullptr, collision, position,
                    createdShell.damageFactor, collider2D, blast.kindFactor);
    // stampGround lowers the centre by the kind's stampingYOffset, so the crater can sit below the
    // point used for damage and effect.
    kind.stampGround(position, blast.stampSize);
    SubShells::effect(blast.hitVfx, position, blast.hitVfxTime);
    if (blast.removeProjectile) platform::destroy(&createdShell.gameObject());
}
