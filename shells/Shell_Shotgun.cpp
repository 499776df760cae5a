/*
 * Swaps the fired shell for a fan of pellets at start-up. onInstantiated reads the muzzle force
 * and starts createSubShellsIE, which spawns the pellets, waits a frame, settles who ends the shot
 * and removes the shell.
 */
#include "shells/Shell_Shotgun.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "shells/ShellScript.h"
#include "shells/SubShellSpread.h"
#include "shells/SubShells.h"

void Shell_Shotgun::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

void Shell_Shotgun::onInstantiated(ShellScript& createdShell) {
    // Without a muzzle record the spread is built around a zero force.
    const platform::Vector2 force = createdShell.shellHelper ? createdShell.shellHelper->forceVector : platform::Vector2{};
    createdShell.startRoutine(createSubShellsIE(&createdShell, force));
}

platform::Routine Shell_Shotgun::createSubShellsIE(platform::Ref<ShellScript> createdShell, platform::Vector2 force) {
    const std::shared_ptr<AbsShell> kind = SubShells::find(subShell);
    if (kind) setUpSubShellDamage(*kind, DamageType::DAMAGE);
    // Destroyed before its pellets take over, the shell itself ends the shot.
    createdShell->doNotChangeTurnOnDestroy = false;

    platform::Ref<ShellScript> first;
    for (int i = 0; i < subShellsC; ++i) {
        ShellScript* pellet = SubShells::spawn(createdShell.get(), kind, createdShell->position(), 0, createdShell->tankWhichMadeShot.get(),
                                               SubShellSpread::shotgunForce(i, subShellsC, force));
        if (!pellet) continue;
        pellet->gameObject().name = pelletNamePrefix + std::to_string(i);
        // Pellet 0 alone can take over the shot. If its spawn fails, `first` stays empty and the
        // duty remains with the shell, even when other pellets exist.
        if (i == 0) first = pellet;
    }
    // Gives the pellets a frame for their start-up, which copies the flag from their kind and
    // would overwrite a value set earlier.
    co_await platform::nextFrame();
    if (first) {
        // Both flags change together, so that exactly one of the two objects ends the shot. They
        // must be set before destroyShell below.
        createdShell->doNotChangeTurnOnDestroy = true;
        first->doNotChangeTurnOnDestroy = false;
    }
    destroyShell(*createdShell, 0);
}
