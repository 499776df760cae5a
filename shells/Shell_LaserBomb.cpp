/*
 * Explodes the shell at once and leaves the delayed impacts to a routine on the battle, which
 * needs just the kind and a copied position and so does not depend on the shell.
 */
#include "shells/Shell_LaserBomb.h"

#include "shells/ShellBattle.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void Shell_LaserBomb::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                    platform::Collider2D* collider2D) {
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    const platform::Vector2 p = createdShell.transform().position();
    explodeShell(createdShell, collision, collider2D, true);
    ShellKindKit::runOnBattle(createLasersIE(createdShell.shell, p));
}

platform::Routine Shell_LaserBomb::createLasersIE(std::shared_ptr<ShellKind> self, platform::Vector2 p) {
    auto& kind = static_cast<Shell_LaserBomb&>(*self);
    co_await platform::seconds(impactDelay);
    // The battle may have ended during the wait.
    if (!ShellBattle::instance) co_return;
    for (ShellTank* tank : ShellBattle::instance->allTanks()) {
        if (!tank->isActiveAndEnabled()) continue;
        // Positions are read after the delay, so a tank that has moved out of reach by then is
        // spared. A distance of exactly 2.8 is already outside.
        const platform::Vector2 at = tank->position();
        if (!inReach(at, p)) continue;
        kind.shakeCamera(1, shakeTime);
        ShellKindKit::effect(kind.impact, at, impactLifetime);
        tank->playShellExplosionSound(kind.impactSfx);
    }
}
