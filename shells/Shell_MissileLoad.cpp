/*
 * Hands the volley to the shared muzzle code without sideways pushes.
 */
#include "shells/Shell_MissileLoad.h"

#include "shells/MuzzleVolley.h"

void Shell_MissileLoad::onInstantiated(ShellScript& createdShell) {
    MuzzleVolley::replace(createdShell, subShell, subShellCount, spacing, true);
}
