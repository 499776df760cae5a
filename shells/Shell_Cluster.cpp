/*
 * Splits one flying shell into a fan of sub-shells after a short delay. Instantiation starts a
 * routine on the shell, which looks up the sub-shell kind, waits, spawns the fan from the shell's
 * current motion and then explodes the shell itself. The flag doNotChangeTurnOnDestroy passes from
 * the shell to its first sub-shell, so that one of them reports the end of the shot.
 */
#include "shells/Shell_Cluster.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"
#include "shells/SubShellSpread.h"
#include "shells/SubShells.h"

void Shell_Cluster::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

void Shell_Cluster::onInstantiated(ShellScript& createdShell) {
    createdShell.startRoutine(createSubShellsIE(&createdShell));
}

platform::Routine Shell_Cluster::createSubShellsIE(platform::Ref<ShellScript> createdShell) {
    const std::shared_ptr<AbsShell> kind = SubShells::find(subShell);
    if (kind) setUpSubShellDamage(*kind, DamageType::CHILD_DAMAGE);
    // Destroyed before the burst, the shell itself ends the shot.
    createdShell->doNotChangeTurnOnDestroy = false;
    co_await platform::seconds(burstDelay);

    platform::Ref<ShellScript> first;
    // Position, rotation and velocity are read afresh for each sub-shell, so the shell must still
    // exist at each pass.
    for (int i = 0; i < producingShellsCount && createdShell; ++i) {
        platform::Rigidbody2D* body = createdShell->body();
        const platform::Vector2 velocity = body ? body->velocity() : platform::Vector2{};
        ShellScript* sub = SubShells::spawnWithVelocity(createdShell.get(), kind, createdShell->position(),
                                                        createdShell->transform().rotation(),
                                                        createdShell->tankWhichMadeShot.get(),
                                                        SubShellSpread::clusterVelocity(i, producingShellsCount, velocity));
        // A failed spawn leaves a gap in the fan, as the others keep their index. If index 0
        // fails, the shell itself keeps the report.
        if (!sub) continue;
        sub->gameObject().name = kind->shellName + std::to_string(i);
        setSubShellsDamageDoubler(*createdShell, sub);
        if (i == 0) first = sub;
    }
    // A first sub-shell destroyed as soon as it appears has left its Ref empty by the next frame,
    // and the report is then not handed to it.
    co_await platform::nextFrame();
    if (first) {
        // Must come before explodeShell below, or the shell's own removal would report the end of
        // the shot too.
        createdShell->doNotChangeTurnOnDestroy = true;
        first->doNotChangeTurnOnDestroy = false;
    }
    if (ShellTank* shooter = createdShell->tankWhichMadeShot.get()) shooter->playShellExplosionSound(inAirExplosionSfx);
    explodeShell(*createdShell, nullptr, nullptr, false);
}
