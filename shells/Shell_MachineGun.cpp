/*
 * Hands the whole volley to the shared muzzle code, with sideways pushes.
 */
#include "shells/Shell_MachineGun.h"

#include "shells/MuzzleVolley.h"

void Shell_MachineGun::onInstantiated(ShellScript& createdShell) {
    MuzzleVolley::replace(createdShell, subShell, producingShellsCount, spacing, false, subShellsForceValues);
}
