/*
 * Turns the landed shell into a marker and calls an aircraft onto it. The first contact freezes
 * the shell and starts a routine on it, which instantiates the sub-shell kind's prefab at the
 * marker, makes the aircraft inside a shell of the same shooter, and then takes the marker down.
 * The aircraft's root has its own removal timer, independent of the marker's.
 */
#include "shells/Shell_FighterStrike.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void Shell_FighterStrike::onHitAnything(ShellScript& createdShell, platform::GameObject*, platform::Collider2D*) {
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    // The shell is kept rather than exploded, because the routine runs on it and reads its
    // position, shooter and damage factor.
    ShellKindKit::freeze(createdShell.gameObject());
    ShellKindKit::showChild(createdShell.gameObject(), 0);
    createdShell.startRoutine(createPlane(createdShell.shell, &createdShell));
}

platform::Routine Shell_FighterStrike::createPlane(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> marker) {
    // Run by the marker: it exists at every step.
    auto& kind = static_cast<Shell_FighterStrike&>(*self);
    ShellTank* tank = marker->tankWhichMadeShot.get();
    if (tank) tank->playTankShotSound(kind.explodeSfx);
    // Without the asset no aircraft comes, but the marker is still cleaned up below.
    if (const std::shared_ptr<AbsShell> kamikazeKind = ShellKindKit::asset(kind.subShell)) {
        kind.setUpSubShellDamage(*kamikazeKind, DamageType::CHILD_DAMAGE);
        if (platform::GameObject* root =
                platform::Resources::instantiate(kamikazeKind->prefab, marker->transform().position())) {
            // Removed with whatever is left of it, also when the marker goes early.
            platform::destroy(root, kamikazeLifetime);
            // The aircraft is the prefab's first child; the root only holds it and is what the
            // timer removes.
            if (platform::Transform* plane = root->transform().getChild(0)) {
                ShellScript* kamikaze = plane->gameObject().getComponent<ShellScript>();
                // A script already on the prefab is reused. The kind and the shooter are set after
                // this in either case, since a reused script has not been given them here.
                if (!kamikaze) kamikaze = ShellScript::attach(plane->gameObject(), kamikazeKind, tank);
                kamikaze->setShell(kamikazeKind);
                kamikaze->tankWhichMadeShot = tank;
                kind.setSubShellsDamageDoubler(*marker, kamikaze);
            }
        }
    }
    co_await platform::seconds(markerEffects);
    ShellKindKit::stopMarkerEffects(marker->gameObject());
    platform::destroy(&marker->gameObject(), markerAfterEffects);
}
