/*
 * Explodes on first contact, then erupts from the same spot after a delay. The contact handler
 * sets the shell's hitSomething flag and hands the rest to a routine, which prepares the sub-shell
 * kind, explodes the shell, waits, throws the sub-shells and finally clears the smoke once they
 * are gone. Whatever the later steps need from the shell is copied before the explosion.
 */
#include "shells/Shell_Volcano.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "shells/ShellBattle.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"
#include "shells/SubShellSpread.h"
#include "shells/SubShells.h"

void Shell_Volcano::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

float Shell_Volcano::subShellDamage() const {
    // A volcano that is itself a sub-shell takes its damage from the grandparent kind; if that
    // asset is not found, the lookup is made with id -1.
    if (isSubshell) {
        const std::shared_ptr<AbsShell> grandParent = SubShells::find(grandParentShell);
        return getShellDamage(grandParent ? grandParent->id : -1, DamageType::GRAND_CHILD_DAMAGE);
    }
    return getShellDamage(DamageType::CHILD_DAMAGE);
}

void Shell_Volcano::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                  platform::Collider2D* collider2D) {
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    // The battle runs the routine because the eruption has to outlast the shell, which explodes
    // before the wait.
    if (ShellBattle* battle = ShellBattle::instance.get())
        battle->startRoutine(createSubShells(&createdShell, collision, collider2D));
}

platform::Routine Shell_Volcano::createSubShells(platform::Ref<ShellScript> createdShell,
                                                 platform::Ref<platform::GameObject> collision,
                                                 platform::Ref<platform::Collider2D> collider2D) {
    if (!createdShell) co_return;
    const platform::Ref<ShellTank> shooter = createdShell->tankWhichMadeShot;
    if (shooter && !outBurst.empty()) shooter->playTankShotSound(outBurst);
    const float factor = createdShell->damageFactor;
    const std::shared_ptr<AbsShell> kind = SubShells::find(subShell);
    if (kind) {
        setUpSubShellDamage(*kind, DamageType::CHILD_DAMAGE);
        // Comes after the common set-up so that the grandparent's damage is the value that stays.
        if (isSubshell) kind->damage = subShellDamage();
    }
    const platform::Vector2 position = createdShell->position();
    explodeShell(*createdShell, collision.get(), collider2D.get(), true);
    // A time of 0 sets no timed removal; the end of this routine takes the smoke away.
    const platform::Ref<platform::GameObject> smoke = SubShells::effect(afterExplosionVfx, position, 0);

    co_await platform::seconds(eruptionDelay);
    std::vector<platform::Ref<ShellScript>> eruption;
    for (int i = 0; i < subShellCount; ++i) {
        // The parent is null because the shell has already exploded; the saved position and
        // shooter stand in for it.
        ShellScript* sub =
            SubShells::spawn(nullptr, kind, position, 0, shooter.get(), SubShellSpread::tablePush(i, xForces, yForces));
        if (!sub) continue;
        // With the option off, sub-shells 0, 2, 4 and so on lose their hit effect and the odd ones
        // keep it.
        if (!showAllHitVfxS && i % 2 == 0) sub->showHitVfx = false;
        setSubShellsDamageDoubler(factor, &sub->gameObject());
        eruption.push_back(sub);
    }
    const std::vector<platform::Ref<ShellScript>>* subs = &eruption;
    // The list lives in the coroutine's frame, so the pointer stays valid while suspended. A Ref
    // tests false once its sub-shell is gone; an empty eruption ends the wait at once.
    co_await platform::until([subs] {
        for (const auto& sub : *subs)
            if (sub) return false;
        return true;
    });
    if (smoke) {
        // Stopping first and destroying 5 s later leaves particles already in the air time to
        // fade.
        if (auto* particles = smoke->getComponent<platform::ParticleSystem>()) particles->stop();
        platform::destroy(smoke.get(), smokeLife);
    }
}
