/*
 * Turns a grenade's first contact into a delayed split. onHitAnything marks the shell and starts
 * explodeGrenadeIE on it, which switches on the fuse child, waits, throws the sub-shells and then
 * explodes the grenade. Along the way doNotChangeTurnOnDestroy hands on the duty of ending the
 * shot, so the writes to it must keep their order.
 */
#include "shells/Shell_Multinade.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"
#include "shells/SubShellSpread.h"
#include "shells/SubShells.h"

void Shell_Multinade::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

void Shell_Multinade::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                    platform::Collider2D* collider2D) {
    // Comes before the hitSomething test, so contacts during the fuse still sound although they
    // start no second split.
    if (ShellTank* shooter = createdShell.tankWhichMadeShot.get()) shooter->playTankShotSound(hitTerrainSfx);
    if (createdShell.hitSomething) return;
    // Destroyed before the split, the grenade itself ends the shot.
    createdShell.doNotChangeTurnOnDestroy = false;
    createdShell.hitSomething = true;
    createdShell.startRoutine(explodeGrenadeIE(&createdShell, collision, collider2D, createdShell.tankWhichMadeShot,
                                               createdShell.turnThatShotHappened));
}

platform::Routine Shell_Multinade::explodeGrenadeIE(platform::Ref<ShellScript> createdShell,
                                                    platform::Ref<platform::GameObject> collision,
                                                    platform::Ref<platform::Collider2D> collider2D,
                                                    platform::Ref<ShellTank> tankWhichMadeShot,
                                                    int turnThatShotHappened) {
    const std::shared_ptr<AbsShell> kind = SubShells::find(subShell);
    if (kind) setUpSubShellDamage(*kind, DamageType::CHILD_DAMAGE);
    if (platform::Transform* fuse = createdShell->transform().getChild(0)) fuse->gameObject().setActive(true);
    co_await platform::seconds(fuseTime);

    platform::Ref<ShellScript> last;
    for (int i = 0; i < subShellCount; ++i) {
        // Index i picks the push from the two force tables. A failed spawn also overwrites `last`,
        // which therefore stands for the final index and not for the last success.
        ShellScript* sub = SubShells::spawn(createdShell.get(), kind, createdShell->position(), 0, tankWhichMadeShot.get(),
                                            SubShellSpread::tablePush(i, xForces, yForces));
        if (sub) setSubShellsDamageDoubler(*createdShell, sub);
        last = sub;
    }
    co_await platform::nextFrame(); // the last sub-shell's start-up has copied its kind's flag
    if (!last)
        setTankShotIsFinished(tankWhichMadeShot.get(), turnThatShotHappened);
    else
        last->doNotChangeTurnOnDestroy = false;
    // Set before the explosion because the duty has just passed to the last sub-shell or been
    // settled by the direct call; otherwise the grenade's removal would end the shot a second
    // time.
    createdShell->doNotChangeTurnOnDestroy = true;
    explodeShell(*createdShell, collision.get(), collider2D.get(), true);
}
