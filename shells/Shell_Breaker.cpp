/*
 * Scatters sub-shells at a projectile's first contact and then explodes it; `hitSomething` keeps
 * later contacts from repeating this.
 */
#include "platform/physics/Collider2D.h"
#include "shells/Shell_Breaker.h"

#include "data/Utility.h"
#include "shells/ShellScript.h"
#include "shells/SubShellSpread.h"
#include "shells/SubShells.h"

void Shell_Breaker::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

void Shell_Breaker::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                  platform::Collider2D* collider2D) {
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    const std::shared_ptr<AbsShell> kind = SubShells::find(subShell);
    // Done once before the loop, as all the sub-shells are spawned from this one kind.
    if (kind) setUpSubShellDamage(*kind, DamageType::CHILD_DAMAGE);
    Utility::printInDebugText("Breaker " + std::to_string(subShellCount));
    for (int i = 0; i < subShellCount; ++i)
        if (ShellScript* sub = SubShells::spawn(&createdShell, kind, createdShell.position(), 0, createdShell.tankWhichMadeShot.get(),
                                                SubShellSpread::tablePush(i, xForces, yForces)))
            setSubShellsDamageDoubler(createdShell, sub);
    // Comes last, because the spawns above still read the projectile's position and shooter, and
    // the damage doubler is passed on from it.
    explodeShell(createdShell, collision, collider2D, true);
}
