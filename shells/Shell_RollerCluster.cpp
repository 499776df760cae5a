/*
 * Replaces a flying shell by a forward and a reverse roller after a short delay. onInstantiated
 * hands the work to makeSubShellsIE, which prepares both roller kinds, waits, spawns them at the
 * shell's current position and explodes the shell. Whatever is needed if the shell vanishes
 * meanwhile is copied before the wait.
 */
#include "platform/physics/Collider2D.h"
#include "shells/Shell_RollerCluster.h"

#include "shells/ShellBattle.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"
#include "shells/Shell_Roller.h"
#include "shells/SubShellSpread.h"
#include "shells/SubShells.h"

void Shell_RollerCluster::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

void Shell_RollerCluster::onInstantiated(ShellScript& createdShell) {
    // Run by the battle and not by the shell, so that the routine outlives the shell and can still
    // close the shot. With no battle nothing is started.
    if (ShellBattle* battle = ShellBattle::instance.get()) battle->startRoutine(makeSubShellsIE(&createdShell));
}

platform::Routine Shell_RollerCluster::makeSubShellsIE(platform::Ref<ShellScript> createdShell) {
    const std::shared_ptr<AbsShell> roller = SubShells::find(rollerShell);
    const std::shared_ptr<AbsShell> revRoller = SubShells::find(revRollerShell);
    if (roller) setUpSubShellDamage(*roller, DamageType::CHILD_DAMAGE);
    if (revRoller) setUpSubShellDamage(*revRoller, DamageType::CHILD_DAMAGE);
    const platform::Ref<ShellTank> shooter = createdShell->tankWhichMadeShot;
    const int turnThatShotHappened = createdShell->turnThatShotHappened;
    const int side = Shell_Roller::shooterSide(*createdShell);
    co_await platform::seconds(burstDelay);

    // Nothing is left to burst, so the shot is ended from the shooter and turn saved earlier.
    if (!createdShell) {
        setTankShotIsFinished(shooter.get(), turnThatShotHappened);
        co_return;
    }
    const platform::Vector2 p = createdShell->position();
    // Read after the wait, so a damage factor changed during the flight still reaches both
    // rollers.
    const float factor = createdShell->damageFactor;
    if (ShellScript* sub = SubShells::spawn(createdShell.get(), roller, p, 0, shooter.get(), SubShellSpread::rollerForce(side)))
        setSubShellsDamageDoubler(factor, &sub->gameObject());
    if (ShellScript* sub = SubShells::spawn(createdShell.get(), revRoller, p, 0, shooter.get(), SubShellSpread::revRollerForce(side)))
        setSubShellsDamageDoubler(factor, &sub->gameObject());
    // The burst comes from the timer, hence no collision object or collider to pass on.
    explodeShell(*createdShell, nullptr, nullptr, true);
}
