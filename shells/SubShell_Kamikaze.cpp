/*
 * Explodes a projectile once: boolHelper is cleared when the projectile is made and set at the
 * first contact, so later contacts return early. The off-screen margin is written to the kind at
 * creation.
 */
#include "shells/SubShell_Kamikaze.h"

#include "shells/ShellScript.h"

void SubShell_Kamikaze::onInstantiated(ShellScript& createdShell) {
    xOffsetForOutOfScreenDestroy = offScreenMargin;
    createdShell.boolHelper = false;
}

void SubShell_Kamikaze::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                      platform::Collider2D* collider2D) {
    if (createdShell.boolHelper) return;
    createdShell.boolHelper = true;
    createdShell.hitSomething = true;
    explodeShell(createdShell, collision, collider2D, true);
}
