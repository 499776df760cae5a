/*
 * Records tank, muzzle and rotation at start-up and fires the lasers from a routine on the battle,
 * so the row goes on after the projectile is gone. Turning the cannon later does not change where
 * the lasers start or point.
 */
#include "shells/Shell_LaserMachinegun.h"

#include "shells/MuzzleVolley.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"

void Shell_LaserMachinegun::onInstantiated(ShellScript& createdShell) {
    const MuzzleVolley shot = MuzzleVolley::of(createdShell);
    ShellKindKit::runOnBattle(createSubShellsIE(createdShell.shell, shot.tank, shot.muzzle, shot.rotation));
}

platform::Routine Shell_LaserMachinegun::createSubShellsIE(std::shared_ptr<ShellKind> self,
                                                           platform::Ref<ShellTank> tank, platform::Vector2 muzzle,
                                                           float rotation) {
    auto& kind = static_cast<Shell_LaserMachinegun&>(*self);
    co_await platform::seconds(firstDelay);
    const std::shared_ptr<AbsShell> laserKind = ShellKindKit::asset(kind.subShell);
    if (!laserKind) co_return;
    kind.setUpSubShellDamage(*laserKind, DamageType::DAMAGE);
    for (int i = 0; i < kind.producingShellsCount; ++i) {
        // The tank may be destroyed between two lasers, which ends the row.
        if (!tank) co_return;
        ShellScript::create(laserKind, muzzle, rotation, tank.get());
        // No wait follows the last laser: three of them leave at 2, 2.6 and 3.2 s.
        if (i + 1 < kind.producingShellsCount) co_await platform::seconds(spacing);
    }
}
